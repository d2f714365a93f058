#include "print/table_layout.h"

#include "print/print_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TableTop = 0.1;       // of the page
constexpr double TableHeight = 0.9;    // shared by the rows
constexpr double RuleOffset = 100;     // page units above a row's text
constexpr double CellIndent = 0.01;    // of the page width
constexpr double CellTextShare = 0.95; // of the column's width
constexpr int CellStartFontSize = 50;
// The line above the table, in the page's top margin.
constexpr double MarginLineTop = 50;
constexpr double MarginLineFontSize = 12;

const QString NameLine = QStringLiteral("　　月　　日　名前＿＿＿＿＿＿＿＿");
const QString KeyMark = QStringLiteral("解答");

// The nearest whole number, halves to the even one (the default rounding mode).
double nearest(double value)
{
    return std::nearbyint(value);
}

// The width a cell's text wraps at. The printer draws a text as wide as it was wrapped on
// the paper, on a page wider than the paper: in a column narrower than a fifth of the page
// 0.95 of its width would carry the text up to the rule on its right, so a text there keeps
// as much room to that rule as it has on its left.
double textWidth(double columnWidth)
{
    return std::min(CellTextShare * columnWidth, PrinterPageWidth * (columnWidth - 2 * CellIndent));
}

// The groups on the left; on the right the line a pupil writes the date and a name on, or on
// the key page the mark of the key.
void marginLine(PrintCanvas &canvas, const WorksheetHandOff &sheet)
{
    const double indent = PageUnits * CellIndent;
    if (!sheet.WorksheetTitle.isEmpty())
        canvas.drawText({indent, MarginLineTop}, sheet.WorksheetTitle, MarginLineFontSize);
    const QString right = sheet.AnswerKey ? KeyMark : NameLine;
    canvas.drawText({PageUnits - indent - canvas.textWidth(right, MarginLineFontSize), MarginLineTop}, right,
                    MarginLineFontSize);
}

} // namespace

void tableLayout(PrintCanvas &canvas, const WorksheetHandOff &sheet)
{
    const int rows = std::min(sheet.WorksheetRows, WorksheetMaxRows);
    const int columns = std::min(sheet.WorksheetColumns, WorksheetMaxColumns);
    if (rows < 1 || columns < 1) return;
    const auto &edges = sheet.ColumnEdges;
    const double h = TableHeight / rows;

    canvas.clear();
    CanvasCell cell;
    cell.startFontSize = CellStartFontSize;
    cell.fitToRow = true;
    cell.rowHeight = h;
    for (int r = 0; r <= rows; ++r) {
        cell.top = PageUnits * TableTop + PageUnits * (r - 1) * h;
        for (int j = 1; j <= columns; ++j) {
            cell.left = edges[size_t(j)] + CellIndent;
            cell.width = textWidth(edges[size_t(j + 1)] - edges[size_t(j)]);
            canvas.drawCellText(cell, sheet.cell(j, r));
        }
        const double rule = cell.top - RuleOffset;
        canvas.drawLine({0, rule, PageUnits, rule}, 1, Qt::black);
    }
    const double bottom = PageUnits * TableTop + PageUnits * rows * h - RuleOffset;
    canvas.drawLine({0, bottom, PageUnits, bottom}, 1, Qt::black);
    const double ruleTop = nearest(PageUnits * TableTop - RuleOffset - PageUnits * h);
    for (int k = 1; k <= columns + 1; ++k) {
        const double x = nearest(PageUnits * edges[size_t(k)]);
        canvas.drawLine({x, ruleTop, x, bottom}, 1, Qt::black);
    }
    marginLine(canvas, sheet);
}
