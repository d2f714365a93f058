#include "print/worksheet_printing.h"

#include "print/print_canvas.h"
#include "print/table_layout.h"

#include <QPainter>
#include <QPrinter>

namespace {

constexpr int TableLayoutMode = 2;
constexpr double TwipsPerInch = 1440;

} // namespace

platform::PageSetup worksheetPaper(const WorksheetHandOff &sheet)
{
    return {QPageSize::A4, sheet.PortraitSwitch == 1 ? QPageLayout::Portrait : QPageLayout::Landscape,
            std::max(sheet.PrintCopies, 1)};
}

void layoutDispatch(PrintCanvas &canvas, const WorksheetHandOff &sheet)
{
    canvas.clear();
    if (sheet.LayoutMode == TableLayoutMode) tableLayout(canvas, sheet);
}

void printWorksheetPage(PrintCanvas &canvas, const WorksheetHandOff &sheet, QPainter &painter,
                        const QPrinter &printer)
{
    canvas.canvasSetup(CanvasKind::Printer, sheet.PortraitSwitch == 1, printer);
    layoutDispatch(canvas, sheet);
    paintCanvasPage(painter, canvas.page(), printer.resolution() / TwipsPerInch);
}

bool writeWorksheetPdf(const QString &path, const WorksheetHandOff &sheet, QString &error)
{
    return platform::writePdfFile(
        path, worksheetPaper(sheet),
        [&sheet](QPainter &painter, QPrinter &printer, QString &) {
            PrintCanvas canvas;
            printWorksheetPage(canvas, sheet, painter, printer);
            return true;
        },
        error);
}
