#pragma once

#include "print/worksheet_hand_off.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QuestionTable;

// Proverb worksheets: fifteen proverbs of the chosen groups in a ruled table, with some of
// their cells left blank for the students and the blanked texts moved to answer columns.

constexpr int WorksheetModeCount = 5;
constexpr int WorksheetGroupCount = 8;

// Which cells of a row a mode leaves blank.
enum class BlankRule {
    None,           // every cell printed
    OneOfThree,     // one of meaning, part A, part B
    KeepOneOfThree, // all but one of them
    OnePart,        // part A or part B
    BothParts,      // part A and part B
};

struct WorksheetMode {
    QString caption;
    BlankRule blanks;
    int columns;
    QList<double> edges;  // columns + 1 entries
    QStringList headings; // of columns 2, 3, ...
};

// Modes 1..5 at 0..4.
const std::array<WorksheetMode, WorksheetModeCount> &worksheetModes();

// Groups 1..8 at 0..7.
using GroupSelection = std::array<bool, WorksheetGroupCount>;

// The sheet of the selected groups' proverbs in the given mode (1..5). The rows are shuffled
// when asked; the shuffle and the blanks draw from the program's random generator. Rows
// after the last proverb stay empty but for their numbers. With answerPage the answers are
// printed on a key page of their own (worksheetPages).
WorksheetHandOff buildWorksheet(const QuestionTable &questions, const GroupSelection &groups, int mode,
                                bool shuffle, bool answerPage = false);

// What the top of the sheet names the groups by ("レベル１・レベル３").
QString worksheetTitle(const GroupSelection &groups);

// The pages the sheet prints on. Without a key page, or without answer columns, the sheet
// itself. With one, the student's page holds the question columns only, across the whole
// width, and the key page after it the sheet with its answer columns headed as the key.
QList<WorksheetHandOff> worksheetPages(const WorksheetHandOff &sheet);
