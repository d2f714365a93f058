#pragma once

#include "core/criteria.h"

#include <QString>
#include <QStringList>
#include <array>

// One sound slot: a name, up to 20 files (without ".wav", relative to the sound folder) and
// the count as stored text; an unloaded slot has an empty count, which counts as 0.
struct SoundSlot {
    QString name;
    std::array<QString, 21> files; // 1..20
    QString count;
};
using SoundTable = std::array<SoundSlot, 11>; // slots 1..10

// A proverb worksheet as its set-up hands it to the page layout: a table of cell texts with
// its column edges and how to print it.
constexpr int WorksheetMaxRows = 15;
constexpr int WorksheetMaxColumns = 6;
struct WorksheetHandOff {
    // Texts by column 1..6 and row 0..15: row 0 the headings, column 1 the question numbers.
    std::array<std::array<QString, WorksheetMaxRows + 1>, WorksheetMaxColumns + 1> WorksheetGrid;
    int WorksheetRows = 0;
    int WorksheetColumns = 0;
    // Entries 1..WorksheetColumns + 1: the left edge of each column as a fraction of the page
    // width; the last entry is the right edge of the table.
    std::array<double, WorksheetMaxColumns + 2> ColumnEdges{};
    int LayoutMode = 0; // 2: the table; anything else draws nothing
    int PortraitSwitch = 1;
    int PrintCopies = 1;
    int NoPreview = 0;
    int AutoPrint = 0;
    // 1: the answers go on a key page of their own after the student's page.
    int AnswerPage = 0;
    // The chosen groups, printed above the table.
    QString WorksheetTitle;
    // 1 on the key page, which is marked as the key where the student's page has the name line.
    int AnswerKey = 0;

    // Empty outside the grid.
    QString cell(int column, int row) const
    {
        if (column < 1 || column > WorksheetMaxColumns || row < 0 || row > WorksheetMaxRows) return QString();
        return WorksheetGrid[size_t(column)][size_t(row)];
    }
};

// The state every screen shares. Screens hand data to each other only through these.
struct SharedState {
    // Folders, each ending in a separator.
    QString ProgramFolder;
    QString ProgramFolderName;
    QString DataRoot;
    QString ProgramDataFolder;
    QString SoundFolder;

    // Site settings.
    double SchoolYearStartMonth = 0;
    QString SiteName;
    QString schoolCode;
    double ConditionalListing = 0;
    unsigned SeasonColour = 0; // 0xRRGGBB

    CriteriaTable criteria{};

    // The signed-in student and the current drill.
    qint16 CurrentBangou = 0;
    QString CurrentStudentName;
    QString CurrentGradeLabel;
    QString GradeFilter;
    int SignInTime = 0;
    qint16 LevelIndex = 0;
    qint32 ResultTime = 0;
    qint16 TimeOver = 0;
    std::array<qint16, 2> RecordFlags{}; // personal record; record of the level over all students
    int FinalLevelCleared = 0;
    int LevelMenuScroll = 0; // first level column the menu shows, kept for the run
    qint16 ClearedBefore = 0;

    // Sounds and the state of the multimedia command interface.
    SoundTable soundTable{};
    QString MciCommand;
    QString MciReturn;
    QString MciResult;
    int SoundErrorCount = 0;

    WorksheetHandOff worksheet;
};

SharedState &sharedState();

// Whole minutes since the sign-in (both seconds since midnight); a sign-in before midnight
// counts on past it.
int minutesSinceSignIn(double secondsSinceMidnight, int signInTime);
// Back to the state at program start (tests).
void resetSharedState();
