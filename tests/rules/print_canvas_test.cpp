/*
 * Draws worksheets and single cells on a canvas, as preview and as printer, and checks the texts
 * and lines that the canvas has recorded. A test calls canvasSetup to choose the target, then
 * draws with tableLayout, drawCellText or wrapAndDraw, and then reads canvas.page(). The recorded
 * points are in target coordinates, so the fixture's pageUnits turns them back into
 * ten-thousandths of the page, which lets one set of expected numbers serve both targets. Two
 * tests take their texts from the demo proverb file and need it to be readable.
 */
#include "platform/fonts.h"
#include "platform/printing.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "print/print_canvas.h"
#include "print/table_layout.h"
#include "print/worksheet.h"
#include "school/question_file.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

const QString LongMeaning = QStringLiteral(
    "木登りが上手な猿でも木から落ちることがある。どんな名人でも、ときには失敗することがあるという"
    "たとえ。得意なことでも油断してはいけないという戒めとしても使われる。");

// A sheet of four columns with the edges of mode 1.
WorksheetHandOff sheetOfFourColumns()
{
    WorksheetHandOff sheet;
    sheet.WorksheetRows = 15;
    sheet.WorksheetColumns = 4;
    sheet.LayoutMode = 2;
    // Fractions of the table's width, stored from slot 1 on: column j runs from ColumnEdges[j] to
    // ColumnEdges[j + 1]. Column 2 therefore runs from 0.05 to 0.6, which is 500 to 6000 in page
    // units.
    const double edges[] = {0, 0.05, 0.6, 0.8, 1};
    for (int k = 0; k < 5; ++k) sheet.ColumnEdges[size_t(k + 1)] = edges[k];
    const QStringList headings{"", "意味", "ことわざ１", "ことわざ２"};
    for (int j = 1; j <= 4; ++j) sheet.WorksheetGrid[size_t(j)][0] = headings[j - 1];
    for (int r = 1; r <= 15; ++r) {
        sheet.WorksheetGrid[1][size_t(r)] = QStringLiteral("①");
        sheet.WorksheetGrid[2][size_t(r)] = r == 1 ? LongMeaning : QStringLiteral("短い意味");
        sheet.WorksheetGrid[3][size_t(r)] = QStringLiteral("猿も木から");
        sheet.WorksheetGrid[4][size_t(r)] = QStringLiteral("落ちる");
    }
    return sheet;
}

// The demo's proverb set, as the question file holds it.
QuestionTable demoProverbs()
{
    QuestionTable table;
    QFile file(QStringLiteral(KOTOWAZA_PROVERBS_CSV));
    // A file that cannot be opened gives a table without rows. The tests that use it first assert
    // more than 100 rows, so they fail there instead of passing over an empty loop.
    if (!file.open(QIODevice::ReadOnly)) return table;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (int row = 1; row <= int(lines.size()); ++row) table.fillRow(row, lines[row - 1].split(u','));
    table.QuestionRowCount = int(lines.size());
    return table;
}

// gtest builds a new fixture, with its own printer and canvas, for each test, so no drawing
// carries over from one test to the next.
class PrintCanvasTest : public ::testing::Test {
protected:
    PrintCanvasTest() { platform::setUpPdfPrinter(printer, QString(), {}); }

    // A page position of a point the canvas drew, by the canvas's mapping turned around.
    QPointF pageUnits(const QPointF &target) const
    {
        const double k = canvas.kind() == CanvasKind::Printer ? 0.89 : 1.0;
        const QSizeF page = canvas.pageSize();
        // The drawn x is k * (0.005 * width + u * width / 10000), so k is divided out first and
        // the left margin of half a percent comes off after it. A preview point at 0.055 of the
        // width gives (0.055 - 0.005) * 10000 = 500, the left edge of column 2. The height has no
        // such margin.
        return {(target.x() / k - page.width() * 0.005) * 10000 / page.width(),
                target.y() / k * 10000 / page.height()};
    }

    // The texts the canvas drew with their first line at this page height.
    std::vector<CanvasText> textsAt(double v) const
    {
        std::vector<CanvasText> found;
        for (const CanvasText &text : canvas.page().texts)
            if (std::abs(pageUnits(text.at).y() - v) < 0.01) found.push_back(text);
        return found;
    }

    QStringList drawnTexts() const
    {
        QStringList texts;
        for (const CanvasText &text : canvas.page().texts) texts << text.text;
        return texts;
    }

    QPrinter printer{QPrinter::HighResolution};
    PrintCanvas canvas;
};

} // namespace

TEST_F(PrintCanvasTest, TheTableStandsWhereItsPageUnitsSayOnBothTargets)
{
    for (CanvasKind kind : {CanvasKind::Preview, CanvasKind::Printer}) {
        canvas.canvasSetup(kind, true, printer);
        tableLayout(canvas, sheetOfFourColumns());
        std::set<int> rules, verticals;
        for (const CanvasLine &line : canvas.page().lines) {
            const QPointF from = pageUnits(line.from), to = pageUnits(line.to);
            // A line with both ends at one height must be a rule across the whole table; whatever
            // is left must be a vertical from the top rule to the bottom one.
            if (std::abs(from.y() - to.y()) < 0.01) {
                EXPECT_NEAR(from.x(), 0, 0.01);
                EXPECT_NEAR(to.x(), 10000, 0.01);
                rules.insert(qRound(from.y()));
            } else {
                EXPECT_NEAR(from.x(), to.x(), 0.01);
                EXPECT_NEAR(from.y(), 300, 0.01);
                EXPECT_NEAR(to.y(), 9900, 0.01);
                verticals.insert(qRound(from.x()));
            }
            EXPECT_EQ(line.widthDots, kind == CanvasKind::Printer ? 4 : 1);
        }
        std::set<int> expectedRules;
        // One heading row and 15 rows of 600 units each have 17 rules: 300, 900, 1500 and so on to
        // 300 + 16 * 600 = 9900.
        for (int y = 300; y <= 9900; y += 600) expectedRules.insert(y);
        EXPECT_EQ(rules, expectedRules);
        EXPECT_EQ(verticals, (std::set<int>{0, 500, 6000, 8000, 10000}));

        // Headings at 400, row r at 1000 + 600 (r - 1); each column's text from its edge + 100.
        for (double top : {400.0, 1000.0, 9400.0}) {
            // The three heights are those of the headings, the first row and the last row, 1000 +
            // 600 * 14 = 9400. The heading of column 1 is empty and draws nothing, so 100 is
            // missing from the set at 400.
            std::set<int> lefts;
            for (const CanvasText &text : textsAt(top)) lefts.insert(qRound(pageUnits(text.at).x()));
            EXPECT_EQ(lefts,
                      (top == 400 ? std::set<int>{600, 6100, 8100} : std::set<int>{100, 600, 6100, 8100}))
                << top;
        }
    }
}

TEST_F(PrintCanvasTest, EveryTextStaysInsideItsCellClearOfItsRules)
{
    // The sheet of four columns, and one of six whose narrow answer columns hold meanings.
    WorksheetHandOff six = sheetOfFourColumns();
    six.WorksheetColumns = 6;
    const double sixEdges[] = {0, 0.05, 0.4, 0.6, 0.8, 0.9, 1};
    // Seven edges enclose six columns. Column 2 shrinks from 0.55 to 0.35 of the width, and
    // columns 5 and 6 get 0.1 each.
    for (int k = 0; k < 7; ++k) six.ColumnEdges[size_t(k + 1)] = sixEdges[k];
    for (int r = 1; r <= 15; ++r) {
        six.WorksheetGrid[5][size_t(r)] = LongMeaning.left(10 + 3 * r);
        six.WorksheetGrid[6][size_t(r)] = r % 2 ? QStringLiteral("文殊の知恵") : QStringLiteral("ぼたもち");
    }
    for (const WorksheetHandOff &sheet : {sheetOfFourColumns(), six})
        for (CanvasKind kind : {CanvasKind::Preview, CanvasKind::Printer}) {
            canvas.canvasSetup(kind, true, printer);
            tableLayout(canvas, sheet);
            QFont font;
            font.setFamilies(platform::fontFamilies(CanvasFont));
            font.setHintingPreference(QFont::PreferNoHinting);
            // Slot 0 is left out. The range has one edge more than there are columns, so a text in
            // the last column finds a rule on its right too. In the first sheet a text at 600
            // looks up 0.06 and finds 0.6, the rule at 6000.
            const auto edges = sheet.ColumnEdges.begin() + 1;
            const auto edgesEnd = edges + sheet.WorksheetColumns + 1;
            for (const CanvasText &text : canvas.page().texts) {
                const QPointF at = pageUnits(text.at);
                if (at.y() < 300) continue; // the line above the table
                // With the pixel size given in twips, one pixel of the metrics is one twip. The
                // points already contain the target's scale, which the two factors below divide
                // out again.
                font.setPixelSize(qRound(text.points * platform::TwipsPerPoint));
                const QFontMetricsF metrics(font);
                const double k = kind == CanvasKind::Printer ? 0.89 : 1.0;
                const double pageUnitsPerTwipX = 10000 / (k * canvas.pageSize().width());
                const double pageUnitsPerTwipY = 10000 / (k * canvas.pageSize().height());
                // Half the indent on its left at least between its end and the rule on its right.
                const double right = 10000 * *std::upper_bound(edges, edgesEnd, at.x() / 10000);
                EXPECT_LT(at.x() + metrics.horizontalAdvance(text.text) * pageUnitsPerTwipX, right - 50)
                    << text.text.toStdString() << " columns " << sheet.WorksheetColumns;
                // Under the rule above its row and over the rule below it.
                const double top = std::round(at.y());
                // A row begins 100 units above its first line of text. A wrapped line at 1250
                // gives 900 + 600 * floor(250 / 600) = 900, the same row as the line at 1000,
                // while 1600 gives 1500. The rounding before it keeps 999.9999 from counting as
                // the heading row.
                const double rowTop = top < 1000 ? 300 : 900 + 600 * std::floor((top - 1000) / 600);
                EXPECT_GT(at.y(), rowTop);
                EXPECT_LT(at.y() + metrics.height() * pageUnitsPerTwipY, rowTop + 600)
                    << text.text.toStdString();
            }
        }
}

TEST_F(PrintCanvasTest, FittingStartsAtTheStartSizeAndGoesDownAPointAtATime)
{
    canvas.canvasSetup(CanvasKind::Printer, true, printer);
    CanvasCell cell;
    cell.left = 0.06;
    cell.width = 0.5;
    cell.fitToRow = true;
    // A tall cell takes a short text at the start size.
    cell.rowHeight = 0.5;
    cell.startFontSize = 30;
    // The return value is the size before the target's scale, the recorded points are after it:
    // 0.89 * 30 = 26.7.
    EXPECT_EQ(canvas.drawCellText(cell, QStringLiteral("猿も木から")), 30);
    ASSERT_EQ(canvas.page().texts.size(), 1u);
    EXPECT_DOUBLE_EQ(canvas.page().texts[0].points, 0.89 * 30);

    // A row of 0.06: one line of 25 twips a point and the one below it must stay under
    // 0.06 of the page height, which first holds at 20 points.
    canvas.clear();
    cell.rowHeight = 0.06;
    cell.startFontSize = 50;
    const int drawnSize = canvas.drawCellText(cell, QStringLiteral("猿も木から"));
    ASSERT_EQ(canvas.page().texts.size(), 1u);
    const double paperHeight = printer.pageLayout().fullRectPoints().height() * platform::TwipsPerPoint;
    // For a page 842 points high this is 842 * 20 = 16840 twips, of which 0.06 is 1010.4, and
    // 1010.4 / 50 = 20.2 gives 20. The small amount taken off sends an exact quotient to the next
    // lower size, because the lines must stay under the limit and not reach it.
    const int expected = int(std::floor(paperHeight * 0.06 / (25 * 2) - 1e-9));
    EXPECT_EQ(drawnSize, expected);
    EXPECT_EQ(expected, 20);
}

TEST_F(PrintCanvasTest, ALongTextIsFittedSmallerThanAShortOneInTheSameRow)
{
    canvas.canvasSetup(CanvasKind::Printer, true, printer);
    tableLayout(canvas, sheetOfFourColumns());
    const std::vector<CanvasText> row = textsAt(1000);
    // Gives 0 when no text begins that way. A missing long text then fails the assertion that
    // follows, and a missing short one fails the comparison, whose right side becomes negative.
    auto sizeOf = [&](const QString &start) {
        for (const CanvasText &text : row)
            if (text.text.startsWith(start)) return text.points;
        return 0.0;
    };
    const double longSize = sizeOf(LongMeaning.left(4)), shortSize = sizeOf(QStringLiteral("猿も"));
    ASSERT_GT(longSize, 0);
    EXPECT_LT(longSize, shortSize - 0.89 * 3) << "several points smaller";
    // Every piece of the long text is drawn at its one size, one under the other in its cell.
    QString whole;
    // Row 1 lies between 900 and 1500, and column 2 starts its text at 500 + 100 = 600. Joining
    // the pieces in drawing order shows that no character is lost, doubled or out of place at a
    // break.
    for (const CanvasText &text : canvas.page().texts) {
        const QPointF at = pageUnits(text.at);
        if (qRound(at.x()) == 600 && at.y() > 999 && at.y() < 1500) {
            EXPECT_EQ(text.points, longSize);
            whole += text.text;
        }
    }
    EXPECT_EQ(whole, LongMeaning);
}

TEST_F(PrintCanvasTest, ThePreviewBreaksEveryCellWhereThePrinterDoes)
{
    canvas.canvasSetup(CanvasKind::Printer, true, printer);
    tableLayout(canvas, sheetOfFourColumns());
    const QStringList printed = drawnTexts();
    // The sizes the cells were fitted at, from the points each target draws them at.
    const auto fittedSizes = [this](double pointsPerSize) {
        std::vector<long> sizes;
        for (const CanvasText &text : canvas.page().texts)
            sizes.push_back(std::lround(text.points / pointsPerSize));
        return sizes;
    };
    // Must be taken before the next canvasSetup, because the lambda reads whatever the canvas
    // holds at the time of the call.
    const std::vector<long> printedSizes = fittedSizes(0.89);
    canvas.canvasSetup(CanvasKind::Preview, true, printer);
    tableLayout(canvas, sheetOfFourColumns());
    EXPECT_EQ(drawnTexts(), printed);
    EXPECT_EQ(fittedSizes(0.9 * 0.63), printedSizes);
    EXPECT_GT(printed.size(), 3 + 15 * 4) << "the long meaning takes several lines";
    // Kinsoku: no line of the long text begins with a closing mark.
    for (const QString &piece : printed) EXPECT_FALSE(piece.startsWith(u'。') || piece.startsWith(u'、'));
}

TEST_F(PrintCanvasTest, ATextTooLongForTheRowStopsAtTheSmallestSizeAndShowsWhatFits)
{
    for (CanvasKind kind : {CanvasKind::Preview, CanvasKind::Printer}) {
        canvas.canvasSetup(kind, true, printer);
        WorksheetHandOff sheet = sheetOfFourColumns();
        sheet.WorksheetGrid[2][1] = LongMeaning.repeated(12);
        tableLayout(canvas, sheet);
        std::vector<CanvasText> pieces;
        for (const CanvasText &text : canvas.page().texts) {
            const QPointF at = pageUnits(text.at);
            if (at.y() > 999 && at.y() < 1500 && qRound(at.x()) == 600) pieces.push_back(text);
        }
        // Guards front() and back() below, and shows that the text is still wrapped at the
        // smallest size.
        ASSERT_GE(pieces.size(), 2u);
        const double scale = kind == CanvasKind::Printer ? 0.89 : 0.9 * 0.63;
        for (const CanvasText &piece : pieces) EXPECT_DOUBLE_EQ(piece.points, scale * SmallestFitSize);
        EXPECT_TRUE(pieces.back().text.endsWith(CutMark));
        EXPECT_TRUE(LongMeaning.repeated(12).startsWith(pieces.front().text));
    }
}

TEST_F(PrintCanvasTest, HalvingTheSizesFindsTheSizeThatGoingDownAPointAtATimeFinds)
{
    // Every text of the demo in every column width of the sheets, on both targets.
    const QuestionTable proverbs = demoProverbs();
    ASSERT_GT(proverbs.QuestionRowCount, 100);
    CanvasCell cell;
    cell.fitToRow = true;
    cell.startFontSize = 50;
    cell.rowHeight = 0.06;
    // The plain search to compare with. Size is lowered before the first try, so it begins at
    // startFontSize; it returns the first size that fits, or SmallestFitSize if none does. Each
    // try draws, so the page is cleared before it. The cell is captured by reference and has the
    // width set in the loops below.
    const auto oneAtATime = [&](const QString &text) {
        int size = cell.startFontSize + 1;
        bool fits = false;
        do {
            --size;
            canvas.clear();
            fits = canvas.wrapAndDraw(cell, text, size);
        } while (!fits && size > SmallestFitSize);
        return size;
    };
    // The preview breaks where the printer does (above).
    canvas.canvasSetup(CanvasKind::Printer, true, printer);
    // The widths of the meaning, the parts and the answers of the sheets, as the table layout
    // gives them.
    for (double width : {0.5225, 0.3325, 0.19, 0.0848})
        for (int row = 1; row <= proverbs.QuestionRowCount; row += 4)
            for (int column : {4, 5, 6}) {
                // Rows 1, 5, 9 and so on are sampled. Each text is tried at each width, not just
                // at that of its own column.
                const QString text = proverbs.cell(row, column);
                cell.width = width;
                // A search by halving is sure to give this size only if a text that fits at one
                // size also fits at the smaller ones. The walk from the top needs no such
                // assumption, so a difference may point to a text whose fit comes and goes.
                const int expected = oneAtATime(text);
                EXPECT_EQ(canvas.fittedFontSize(cell, text), expected)
                    << text.toStdString() << " at " << width;
            }
}

TEST_F(PrintCanvasTest, NoAnswerIsCutInModeThreeOverTheDemosGroups)
{
    const QuestionTable proverbs = demoProverbs();
    ASSERT_GT(proverbs.QuestionRowCount, 100);
    for (CanvasKind kind : {CanvasKind::Preview, CanvasKind::Printer}) {
        canvas.canvasSetup(kind, true, printer);
        for (unsigned seed : {1u, 7u, 42u, 2026u, 65535u})
            for (int group = 1; group <= WorksheetGroupCount; ++group) {
                // Seeded right before each sheet is built, so a failure can be repeated from the
                // seed and group in its message, whatever ran before.
                platform::seedRandom(seed);
                GroupSelection chosen{};
                chosen[size_t(group - 1)] = true;
                const WorksheetHandOff sheet = buildWorksheet(proverbs, chosen, 3, true);
                tableLayout(canvas, sheet);
                // The cells' texts, row by row, are drawn whole: none is cut.
                QString cells, drawn;
                // Row 0 is the headings. Both strings are joined row by row, so line breaks inside
                // a cell leave no trace, while a dropped character or an added cut mark makes them
                // differ.
                for (int r = 0; r <= 15; ++r)
                    for (int j = 1; j <= 6; ++j) cells += sheet.cell(j, r);
                for (const CanvasText &text : canvas.page().texts)
                    if (pageUnits(text.at).y() > 300) drawn += text.text; // not the line above the table
                EXPECT_EQ(drawn, cells) << "seed " << seed << " group " << group;
            }
    }
}

TEST_F(PrintCanvasTest, TheTopMarginNamesTheGroupsAndHasTheNameLineOrTheKeyMark)
{
    for (CanvasKind kind : {CanvasKind::Preview, CanvasKind::Printer})
        for (bool key : {false, true}) {
            canvas.canvasSetup(kind, true, printer);
            WorksheetHandOff sheet = sheetOfFourColumns();
            sheet.WorksheetTitle = QStringLiteral("レベル１・レベル３");
            sheet.AnswerKey = key;
            tableLayout(canvas, sheet);
            std::vector<CanvasText> above;
            for (const CanvasText &text : canvas.page().texts)
                if (pageUnits(text.at).y() < 300) above.push_back(text);
            ASSERT_EQ(above.size(), 2u);
            // Sorted by x, so that above[0] is the left text whichever was drawn first.
            std::sort(above.begin(), above.end(),
                      [](const CanvasText &a, const CanvasText &b) { return a.at.x() < b.at.x(); });
            EXPECT_EQ(above[0].text, QStringLiteral("レベル１・レベル３"));
            EXPECT_EQ(above[1].text,
                      key ? QStringLiteral("解答") : QStringLiteral("　　月　　日　名前＿＿＿＿＿＿＿＿"));
            EXPECT_NEAR(pageUnits(above[0].at).x(), 100, 0.5);
            // The right one ends at the table's right edge less the indent, clear of the rule.
            const double right = pageUnits(above[1].at).x() + canvas.textWidth(above[1].text, 12);
            EXPECT_NEAR(right, 9900, 1);
            QFont font;
            font.setFamilies(platform::fontFamilies(CanvasFont));
            font.setPixelSize(qRound(above[1].points * platform::TwipsPerPoint));
            // The same conversion as for the cells: font height in twips, divided by the scaled
            // page height. The result must be less than 300, where the table's top rule lies.
            const double k = kind == CanvasKind::Printer ? 0.89 : 1.0;
            const double bottom = pageUnits(above[1].at).y() +
                                  QFontMetricsF(font).height() * 10000 / (k * canvas.pageSize().height());
            EXPECT_GT(pageUnits(above[1].at).y(), 0);
            EXPECT_LT(bottom, 300) << "above the rule over the headings";
        }
}
