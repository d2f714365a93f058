/*
 * Checks how a worksheet is put together before it is printed. buildWorksheet takes the proverbs
 * of the chosen groups, shuffles them if asked, keeps up to fifteen and moves blanked parts to the
 * answer columns as the mode says; worksheetPages then splits the result into a pupil's page and a
 * key. Random draws come from one source shared by the whole program, so the tests either seed it
 * or replace it with a script. The helpers build a small question table and read rows back as
 * lists of cells.
 */
#include "menu/level_menu_rules.h"
#include "platform/random.h"
#include "print/worksheet.h"
#include "school/question_file.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

// Group 1 holds 18 proverbs, group 3 four; group 2 lies between them in the file.
QuestionTable questions()
{
    QuestionTable table;
    int row = 0;
    const auto add = [&](int group, int k) {
        const QString tag = QStringLiteral("%1-%2").arg(group).arg(k);
        // The counter is raised first, so rows are numbered from 1. The tag makes each text
        // unique: the eleventh proverb of group 1 has "前1-11", which tells a test exactly where a
        // cell came from.
        table.fillRow(++row,
                      {QString::number(group), QStringLiteral("あ"), QStringLiteral("い"),
                       QStringLiteral("前") + tag, QStringLiteral("後") + tag, QStringLiteral("意味") + tag});
    };
    for (int k = 1; k <= 10; ++k) add(1, k);
    for (int k = 1; k <= 2; ++k) add(2, k);
    // Group 1 continues after group 2, so a selection that stopped at the first foreign row would
    // find ten proverbs and not eighteen.
    for (int k = 11; k <= 18; ++k) add(1, k);
    for (int k = 1; k <= 4; ++k) add(3, k);
    // The count is set by hand to the 24 rows filled above.
    table.QuestionRowCount = row;
    return table;
}

GroupSelection groups(std::initializer_list<int> chosen)
{
    // The braces clear all flags; group n sits at index n - 1, so the numbers given must start at
    // 1. The order they are given in is lost.
    GroupSelection selected{};
    for (int group : chosen) selected[size_t(group - 1)] = true;
    return selected;
}

// Draws from a script, then the middle of the range.
class ScriptedDraws {
public:
    // Replaces the program's random source for as long as the object lives. The function it
    // installs holds this, so the object must stay where it is until the destructor takes the
    // function out again.
    explicit ScriptedDraws(std::deque<double> draws) : m_draws(std::move(draws))
    {
        platform::setRandomForTesting([this] {
            // Counted before the script is looked at, so draws beyond its end are included.
            ++taken;
            if (m_draws.empty()) return 0.5;
            const double r = m_draws.front();
            m_draws.pop_front();
            return r;
        });
    }
    // An empty function ends the replacement; without this the next test would call into a
    // destroyed object.
    ~ScriptedDraws() { platform::setRandomForTesting({}); }
    int taken = 0;

private:
    std::deque<double> m_draws;
};

QStringList row(const WorksheetHandOff &sheet, int r)
{
    QStringList cells;
    // Columns count from 1 but the list from 0, so cells[1] is column 2, the meaning. Row 0 holds
    // the headings.
    for (int column = 1; column <= WorksheetMaxColumns; ++column) cells << sheet.cell(column, r);
    return cells;
}

} // namespace

TEST(Worksheet, ModesSetTheirColumnsEdgesAndHeadings)
{
    struct Case {
        int mode;
        QString caption;
        int columns;
        QList<double> edges;
        QStringList headings; // columns 1..6
    };
    const QStringList three{"", "意味", "ことわざ１", "ことわざ２", "", ""};
    const QStringList answers{"", "意味", "ことわざ１", "ことわざ２", "答え", ""};
    for (const Case &c : {Case{1, "すべて印刷", 4, {0, 0.05, 0.6, 0.8, 1}, three},
                          Case{2, "問題一カ所", 5, {0, 0.05, 0.4, 0.6, 0.8, 1}, answers},
                          Case{3, "問題二カ所", 6, {0, 0.05, 0.4, 0.6, 0.8, 0.9, 1}, answers},
                          Case{4, "ことわざ部分を一つ消す", 5, {0, 0.05, 0.4, 0.6, 0.8, 1}, answers},
                          Case{5, "ことわざ部分を二つ消す", 6, {0, 0.05, 0.4, 0.6, 0.8, 0.9, 1}, answers}}) {
        EXPECT_EQ(worksheetModes()[size_t(c.mode - 1)].caption, c.caption);
        // Shuffling is off, and the layout has to depend on the mode alone.
        const WorksheetHandOff sheet = buildWorksheet(questions(), groups({1}), c.mode, false);
        EXPECT_EQ(sheet.WorksheetColumns, c.columns) << c.mode;
        EXPECT_EQ(sheet.WorksheetRows, 15);
        // ColumnEdges is used from index 1, hence k + 1. There is one edge more than there are
        // columns: mode 1 has four columns and five edges, from 0 to 1.
        for (qsizetype k = 0; k < c.edges.size(); ++k)
            EXPECT_DOUBLE_EQ(sheet.ColumnEdges[size_t(k + 1)], c.edges[k]) << c.mode << " edge " << k + 1;
        EXPECT_EQ(row(sheet, 0), c.headings) << c.mode;
        EXPECT_EQ(sheet.LayoutMode, 2);
        EXPECT_TRUE(sheet.PortraitSwitch);
        EXPECT_EQ(sheet.PrintCopies, 1);
        EXPECT_FALSE(sheet.NoPreview);
        EXPECT_FALSE(sheet.AutoPrint);
    }
}

TEST(Worksheet, ModeOneWithoutShuffleListsTheGroupsFirstFifteenInFileOrder)
{
    const WorksheetHandOff sheet = buildWorksheet(questions(), groups({1}), 1, false);
    const QString numbers = QStringLiteral("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮");
    // Rows 11 to 15 come from behind group 2 in the table, so this also shows that the two
    // stretches of group 1 are joined in order.
    for (int r = 1; r <= 15; ++r) {
        const QString tag = QStringLiteral("1-%1").arg(r);
        EXPECT_EQ(row(sheet, r),
                  QStringList({numbers.mid(r - 1, 1), "意味" + tag, "前" + tag, "後" + tag, "", ""}));
    }
}

TEST(Worksheet, BlanksMoveToTheAnswerColumnsAsTheModeSays)
{
    // Draws of 0, 0.5 and 0.9 pick the first, second and third of three, row after row.
    struct Case {
        int mode;
        QList<QStringList> rows; // columns 2..6 of rows 1..3
    };
    // Builds the expected cells of row k from short prefixes: "前" becomes "前1-2" for k = 2, and an
    // empty text stays an empty cell.
    const auto cells = [](int k, std::initializer_list<const char *> kept) {
        QStringList texts;
        for (const char *t : kept)
            texts << (QString::fromUtf8(t).isEmpty() ? QString()
                                                     : QString::fromUtf8(t) + QStringLiteral("1-%1").arg(k));
        return texts;
    };
    // In mode 2 the draw picks the part that moves to column 5: 0 takes the meaning out of row 1.
    // In mode 3 it picks the part that stays, and the other two move to columns 5 and 6. Mode 4
    // chooses between the two parts of the proverb, so 0.5 and 0.9 both take the second. Mode 5
    // blanks both whatever is drawn.
    for (const Case &c : {
             Case{2,
                  {cells(1, {"", "前", "後", "意味", ""}), cells(2, {"意味", "", "後", "前", ""}),
                   cells(3, {"意味", "前", "", "後", ""})}},
             Case{3,
                  {cells(1, {"意味", "", "", "前", "後"}), cells(2, {"", "前", "", "意味", "後"}),
                   cells(3, {"", "", "後", "意味", "前"})}},
             Case{4,
                  {cells(1, {"意味", "", "後", "前", ""}), cells(2, {"意味", "前", "", "後", ""}),
                   cells(3, {"意味", "前", "", "後", ""})}},
             Case{5,
                  {cells(1, {"意味", "", "", "前", "後"}), cells(2, {"意味", "", "", "前", "後"}),
                   cells(3, {"意味", "", "", "前", "後"})}},
         }) {
        // Made anew for each mode, so each starts at the first draw. With shuffling off, the first
        // three draws go to the first three rows; later rows get 0.5.
        ScriptedDraws draws({0.0, 0.5, 0.9});
        const WorksheetHandOff sheet = buildWorksheet(questions(), groups({1}), c.mode, false);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(row(sheet, r).mid(1), c.rows[r - 1]) << "mode " << c.mode << " row " << r;
    }
}

TEST(Worksheet, EveryRowKeepsWhatItsModeKeeps)
{
    // With the generator's own draws, over many sheets.
    platform::seedRandom(7);
    for (int sheetNumber = 0; sheetNumber < 40; ++sheetNumber)
        for (int mode : {3, 5}) {
            // Groups 1 and 3 have 22 proverbs together, enough to fill the fifteen rows, so no
            // empty row can upset the count of kept parts.
            const WorksheetHandOff sheet = buildWorksheet(questions(), groups({1, 3}), mode, true);
            for (int r = 1; r <= 15; ++r) {
                const QStringList cells = row(sheet, r);
                // Counts the filled cells among meaning, first part and second part. Both modes
                // blank two of the three, so one is left and both answer columns are filled.
                const int kept =
                    int(!cells[1].isEmpty()) + int(!cells[2].isEmpty()) + int(!cells[3].isEmpty());
                EXPECT_EQ(kept, 1) << "mode " << mode << " row " << r;
                EXPECT_FALSE(cells[4].isEmpty());
                EXPECT_FALSE(cells[5].isEmpty());
                // Mode 3 may keep any of the three; mode 5 blanks the proverb, so what remains
                // must be the meaning.
                if (mode == 5) {
                    EXPECT_FALSE(cells[1].isEmpty());
                }
            }
        }
}

TEST(Worksheet, TheShuffleSwapsTwoDrawnRowsTwiceAsOftenAsThereAreProverbs)
{
    // Group 3: four proverbs, eight swaps, each of two draws; then the blanks of mode 1 draw nothing.
    ScriptedDraws draws({0.0, 0.75, 0.25, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    const WorksheetHandOff sheet = buildWorksheet(questions(), groups({3}), 1, true);
    // Four proverbs give 4 × 2 swaps with two draws each. The script is just as long, so a draw
    // for blanks in mode 1 would make this 17 or more.
    EXPECT_EQ(draws.taken, 16);
    // Swaps of rows 1 and 4, then 2 and 3; the others swap row 1 with itself.
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(sheet.cell(3, r), QStringLiteral("前3-%1").arg(QList<int>{4, 3, 2, 1}[r - 1]));
}

TEST(Worksheet, WithoutAGroupOrWithFewerThanFifteenTheRowsAfterTheLastAreEmpty)
{
    struct Case {
        GroupSelection chosen;
        int proverbs;
    };
    for (const Case &c : {Case{groups({}), 0}, Case{groups({3}), 4}, Case{groups({2, 3}), 6}})
        for (int mode = 1; mode <= 5; ++mode) {
            // Shuffling is on even where no proverb was chosen, so the swap step has to cope with
            // an empty list.
            const WorksheetHandOff sheet = buildWorksheet(questions(), c.chosen, mode, true);
            for (int r = 1; r <= 15; ++r) {
                const QStringList cells = row(sheet, r).mid(1);
                // Numbered all the same.
                EXPECT_EQ(sheet.cell(1, r).size(), 1);
                // Five cells follow the number. A used row needs at least one of them filled,
                // whichever the mode blanks; an unused row must have all five empty, with no stray
                // answer in the last two.
                if (r <= c.proverbs)
                    EXPECT_NE(cells, QStringList(5, QString())) << mode << "/" << r;
                else
                    EXPECT_EQ(cells, QStringList(5, QString())) << mode << "/" << r;
            }
        }
}

TEST(Worksheet, TheTopOfTheSheetNamesTheChosenGroups)
{
    struct Case {
        GroupSelection chosen;
        const char *title;
    };
    // The title follows the group numbers, not the order of choice: 8 and 2 give "レベル２・レベル８".
    // Group 8 has no proverbs in the table, so the names come from the selection and not from the
    // rows found.
    for (const Case &c : {Case{groups({1}), "レベル１"}, Case{groups({1, 3}), "レベル１・レベル３"},
                          Case{groups({8, 2}), "レベル２・レベル８"}, Case{groups({}), ""}})
        EXPECT_EQ(buildWorksheet(questions(), c.chosen, 2, true).WorksheetTitle, QString::fromUtf8(c.title))
            << c.title;
}

TEST(Worksheet, AKeyPageHoldsTheSheetsRowsAndTheStudentsPageOnlyTheQuestions)
{
    platform::seedRandom(11);
    for (int mode = 2; mode <= 5; ++mode) {
        // The last argument asks for the answer page. buildWorksheet merely records the wish; the
        // sheet becomes two pages in worksheetPages.
        const WorksheetHandOff sheet = buildWorksheet(questions(), groups({1, 3}), mode, true, true);
        EXPECT_TRUE(sheet.AnswerPage);
        const QList<WorksheetHandOff> pages = worksheetPages(sheet);
        ASSERT_EQ(pages.size(), 2) << mode;
        const WorksheetHandOff &student = pages[0], &key = pages[1];

        // The student's page: the question columns across the whole width, no answer in sight.
        EXPECT_EQ(student.WorksheetColumns, 4);
        const double wide[] = {0, 0.05, 0.6, 0.8, 1};
        for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(student.ColumnEdges[size_t(k + 1)], wide[k]);
        EXPECT_FALSE(student.AnswerKey);
        // The key: the sheet as designed, its first answer column headed as the key.
        EXPECT_EQ(key.WorksheetColumns, sheet.WorksheetColumns);
        EXPECT_TRUE(key.AnswerKey);
        // Only the heading differs from the sheet, where column 5 says "答え".
        EXPECT_EQ(row(key, 0), (QStringList{"", "意味", "ことわざ１", "ことわざ２", "解答", ""}));
        for (int r = 1; r <= 15; ++r) {
            // Both pages must come from the same finished sheet. If either were built again, new
            // draws would give other rows and the key would not fit.
            EXPECT_EQ(row(key, r), row(sheet, r)) << mode << "/" << r;
            // The first four columns are unchanged, blanks included, and the two answer columns
            // are cleared and not just hidden by the column count.
            EXPECT_EQ(row(student, r), row(sheet, r).mid(0, 4) + QStringList({"", ""})) << mode << "/" << r;
            EXPECT_FALSE(key.cell(5, r).isEmpty()) << "every row's answer on the key";
        }
        EXPECT_EQ(student.WorksheetTitle, sheet.WorksheetTitle);
        EXPECT_EQ(key.WorksheetTitle, sheet.WorksheetTitle);
    }
    // Nothing to answer in mode 1, and without the choice: one page, the sheet itself.
    for (const auto &[mode, answerPage] : {std::pair{1, true}, std::pair{3, false}}) {
        const WorksheetHandOff sheet = buildWorksheet(questions(), groups({1}), mode, false, answerPage);
        const QList<WorksheetHandOff> pages = worksheetPages(sheet);
        ASSERT_EQ(pages.size(), 1) << mode;
        // Starts at row 0, so the heading of the answer column must be unchanged as well.
        for (int r = 0; r <= 15; ++r) EXPECT_EQ(row(pages[0], r), row(sheet, r));
        EXPECT_EQ(pages[0].WorksheetColumns, sheet.WorksheetColumns);
    }
}

TEST(Worksheet, IsOfferedToATeacherWhenTheProgramPrintsWorksheets)
{
    struct Case {
        const char *name;
        int enabled;
        bool offered;
    };
    // The name has to contain "先生" and the setting has to be on. "山田先生  " shows that a family name
    // and trailing spaces do no harm, while "先" alone is too little. A teacher's name does not
    // help when the setting is 0.
    for (const Case &c : {Case{"先生", 1, true}, Case{"山田先生  ", 1, true}, Case{"先生", 0, false},
                          Case{"青木 陽翔", 1, false}, Case{"先", 1, false}})
        EXPECT_EQ(worksheetsOffered(QString::fromUtf8(c.name), c.enabled), c.offered) << c.name << c.enabled;
}
