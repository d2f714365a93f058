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
using SoundSlots = std::array<SoundSlot, 11>; // slots 1..10

// The state every screen shares. Screens hand data to each other only through these.
// Members are named in PascalCase, as the installation's documents name them.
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
    QString SchoolCode;
    double ConditionalListing = 0;
    unsigned SeasonColour = 0; // 0xRRGGBB

    CriteriaTable Criteria{};

    // The signed-in student and the current drill.
    qint16 CurrentBangou = 0;
    QString CurrentStudentName;
    QString CurrentGradeLabel;
    QString GradeFilter;
    int SignInTime = 0;
    qint16 LevelIndex = 0;
    qint32 ResultTime = 0;
    bool TimeOver = false;
    std::array<bool, 2> RecordFlags{}; // personal record; record of the level over all students
    bool FinalLevelCleared = false;
    int LevelMenuScroll = 0; // first level column the menu shows, kept for the run
    bool ClearedBefore = false;

    // Sounds and the state of the multimedia command interface.
    SoundSlots SoundTable{};
    QString MciCommand;
    QString MciReturn;
    QString MciResult;
    int SoundErrorCount = 0;
};

SharedState &sharedState();

// Whole minutes since the sign-in (both seconds since midnight); a sign-in before midnight
// counts on past it.
int minutesSinceSignIn(double secondsSinceMidnight, int signInTime);
// Back to the state at program start (tests).
void resetSharedState();
