/*
 * Turns the question rows of the selected groups into a worksheet ready for layout, and splits a
 * finished one into its student and key pages. Rows pass from the question table into a list of
 * entries, which is shuffled if asked, and up to fifteen go into the grid. There the mode's rule
 * moves texts from question cells to answer cells. The random draws follow the same order, first
 * the shuffle and then the blanks row by row.
 */
#include "print/worksheet.h"

#include "platform/random.h"
#include "school/question_file.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Question file columns.
constexpr int GroupColumn = 1;
constexpr int PartAColumn = 4;
constexpr int PartBColumn = 5;
constexpr int QuestionColumn = 6;

// Sheet columns.
constexpr int MeaningCell = 2;
constexpr int PartACell = 3;
constexpr int PartBCell = 4;
constexpr int FirstAnswerCell = 5;
constexpr int QuestionColumns = 4;

const QString KeyHeading = QStringLiteral("解答");

// Each mark is a single UTF-16 unit, so indexing by row - 1 gives a whole mark.
const QString Numbers = QStringLiteral("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳");

struct Entry {
    QString meaning, partA, partB;
};

// Text that is not a number selects nothing. The range test has to come before the index: "0"
// would otherwise read element -1 and "9" one past the end.
bool groupSelected(const QString &groupText, const GroupSelection &groups)
{
    bool number = false;
    const int group = groupText.trimmed().toInt(&number);
    return number && group >= 1 && group <= WorksheetGroupCount && groups[size_t(group - 1)];
}

// Empties the cells of the row in column order into the answer columns.
void moveToAnswers(WorksheetHandOff &sheet, int row, std::initializer_list<int> cells)
{
    // With cells 2 and 4, the text of column 2 goes to column 5 and that of column 4 to column 6.
    // Column 6 is the grid's last, so a row can give up two cells at most.
    int answer = FirstAnswerCell;
    for (int cell : cells)
        sheet.WorksheetGrid[size_t(answer++)][size_t(row)] =
            std::exchange(sheet.WorksheetGrid[size_t(cell)][size_t(row)], {});
}

void blankRow(WorksheetHandOff &sheet, int row, BlankRule rule)
{
    switch (rule) {
    case BlankRule::None:
        break;
    case BlankRule::OneOfThree:
        moveToAnswers(sheet, row, {platform::randomDraw(3) + 1});
        break;
    case BlankRule::KeepOneOfThree: {
        // This is the cell that stays. A draw of 2 makes it 3, so part A is kept while the meaning
        // and part B go to columns 5 and 6.
        const int kept = platform::randomDraw(3) + 1;
        if (kept == MeaningCell)
            moveToAnswers(sheet, row, {PartACell, PartBCell});
        else if (kept == PartACell)
            moveToAnswers(sheet, row, {MeaningCell, PartBCell});
        else
            moveToAnswers(sheet, row, {MeaningCell, PartACell});
        break;
    }
    case BlankRule::OnePart:
        moveToAnswers(sheet, row, {platform::randomDraw(2) + 2});
        break;
    case BlankRule::BothParts:
        moveToAnswers(sheet, row, {PartACell, PartBCell});
        break;
    }
}

} // namespace

const std::array<WorksheetMode, WorksheetModeCount> &worksheetModes()
{
    static const std::array<WorksheetMode, WorksheetModeCount> modes = [] {
        const QStringList three{QStringLiteral("意味"), QStringLiteral("ことわざ１"),
                                QStringLiteral("ことわざ２")};
        const QStringList withAnswer = three + QStringList{QStringLiteral("答え")};
        const QList<double> five{0, 0.05, 0.4, 0.6, 0.8, 1};
        const QList<double> six{0, 0.05, 0.4, 0.6, 0.8, 0.9, 1};
        // A mode stands at its number less one. withAnswer has four headings, for columns 2..5, so
        // the second answer column of the six-column modes gets none.
        return std::array<WorksheetMode, WorksheetModeCount>{
            WorksheetMode{QStringLiteral("すべて印刷"), BlankRule::None, 4, {0, 0.05, 0.6, 0.8, 1}, three},
            WorksheetMode{QStringLiteral("問題一カ所"), BlankRule::OneOfThree, 5, five, withAnswer},
            WorksheetMode{QStringLiteral("問題二カ所"), BlankRule::KeepOneOfThree, 6, six, withAnswer},
            WorksheetMode{QStringLiteral("ことわざ部分を一つ消す"), BlankRule::OnePart, 5, five, withAnswer},
            WorksheetMode{QStringLiteral("ことわざ部分を二つ消す"), BlankRule::BothParts, 6, six, withAnswer},
        };
    }();
    return modes;
}

QString worksheetTitle(const GroupSelection &groups)
{
    QStringList names;
    // The digit is full-width, '０' + 3 giving '３'; one character is enough only while the groups
    // stay below ten.
    for (int group = 1; group <= WorksheetGroupCount; ++group)
        if (groups[size_t(group - 1)]) names << QStringLiteral("レベル") + QChar(u'０' + group);
    return names.join(u'・');
}

WorksheetHandOff buildWorksheet(const QuestionTable &questions, const GroupSelection &groups, int mode,
                                bool shuffle, bool answerPage)
{
    QList<Entry> entries;
    for (int row = 1; row <= questions.QuestionRowCount; ++row)
        if (groupSelected(questions.cell(row, GroupColumn), groups))
            entries.append({questions.cell(row, QuestionColumn), questions.cell(row, PartAColumn),
                            questions.cell(row, PartBColumn)});

    const qsizetype n = entries.size();
    // The swaps run over all entries, not just the printed fifteen, so they also change which
    // proverbs reach the sheet. Drawing the same place twice leaves the list as it is, and an
    // empty list draws nothing.
    if (shuffle)
        for (qsizetype k = 0; k < 2 * n; ++k) {
            const int a = platform::randomDraw(int(n)), b = platform::randomDraw(int(n));
            entries.swapItemsAt(a - 1, b - 1);
        }

    WorksheetHandOff sheet;
    // A mode outside 1..5 takes the nearest one, which keeps the index inside the array.
    const WorksheetMode &chosen = worksheetModes()[size_t(std::clamp(mode, 1, WorksheetModeCount) - 1)];
    // Only the first fifteen rows are printed: the blanks of the others are never seen.
    for (int row = 1; row <= std::min(int(n), WorksheetMaxRows); ++row) {
        const Entry &entry = entries[row - 1];
        sheet.WorksheetGrid[MeaningCell][size_t(row)] = entry.meaning;
        sheet.WorksheetGrid[PartACell][size_t(row)] = entry.partA;
        sheet.WorksheetGrid[PartBCell][size_t(row)] = entry.partB;
        // Has to follow the three assignments, since it moves those texts out of their cells.
        blankRow(sheet, row, chosen.blanks);
    }
    for (qsizetype k = 0; k < chosen.edges.size(); ++k) sheet.ColumnEdges[size_t(k + 1)] = chosen.edges[k];
    for (qsizetype k = 0; k < chosen.headings.size(); ++k)
        sheet.WorksheetGrid[size_t(k + 2)][0] = chosen.headings[k];
    sheet.WorksheetColumns = chosen.columns;
    sheet.WorksheetRows = WorksheetMaxRows;
    for (int row = 1; row <= WorksheetMaxRows; ++row) sheet.WorksheetGrid[1][size_t(row)] = Numbers[row - 1];
    sheet.LayoutMode = 2;
    sheet.PortraitSwitch = true;
    sheet.PrintCopies = 1;
    sheet.NoPreview = false;
    sheet.AutoPrint = false;
    sheet.AnswerPage = answerPage;
    sheet.WorksheetTitle = worksheetTitle(groups);
    return sheet;
}

QList<WorksheetHandOff> worksheetPages(const WorksheetHandOff &sheet)
{
    // Mode 1 has four columns and so no answers to separate: it stays one page even when a key
    // page is asked for.
    if (!sheet.AnswerPage || sheet.WorksheetColumns <= QuestionColumns) return {sheet};
    WorksheetHandOff questions = sheet;
    questions.WorksheetColumns = QuestionColumns;
    // The edges of the sheet that has no answer columns.
    const QList<double> &edges = worksheetModes()[0].edges;
    // Replaces edges 1..5; later entries keep the full sheet's values, beyond the four columns
    // left.
    for (qsizetype k = 0; k < edges.size(); ++k) questions.ColumnEdges[size_t(k + 1)] = edges[k];
    for (int column = FirstAnswerCell; column <= WorksheetMaxColumns; ++column)
        for (QString &cell : questions.WorksheetGrid[size_t(column)]) cell.clear();
    // Copied from the full sheet, because the student's copy has already lost its answers.
    WorksheetHandOff key = sheet;
    key.AnswerKey = true;
    key.WorksheetGrid[FirstAnswerCell][0] = KeyHeading;
    return {questions, key};
}
