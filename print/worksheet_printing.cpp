/*
 * Carries a worksheet from its hand-off to paper or to a PDF file. Both ways go through
 * printWorksheetPages, which splits the sheet into pages, lays each out on the canvas and paints
 * it, so they differ only in the painter, the printer and the way a new page starts.
 */
#include "print/worksheet_printing.h"

#include "print/print_canvas.h"
#include "print/table_layout.h"
#include "print/worksheet.h"

#include <QPainter>
#include <QPrinter>

namespace {

constexpr int TableLayoutMode = 2;

} // namespace

platform::PageSetup worksheetPaper(const WorksheetHandOff &sheet)
{
    // A copy count of 0 or less still prints one.
    return {platform::PrintedPaper, sheet.PortraitSwitch ? QPageLayout::Portrait : QPageLayout::Landscape,
            std::max(sheet.PrintCopies, 1)};
}

void layoutDispatch(PrintCanvas &canvas, const WorksheetHandOff &sheet)
{
    // The canvas is reused from page to page, so what the last page drew has to go first.
    canvas.clear();
    if (sheet.LayoutMode == TableLayoutMode) tableLayout(canvas, sheet);
}

void printWorksheetPage(PrintCanvas &canvas, const WorksheetHandOff &page, QPainter &painter,
                        const QPrinter &printer)
{
    // Set up before the layout, which draws on the canvas as it finds it.
    canvas.canvasSetup(CanvasKind::Printer, page.PortraitSwitch, printer);
    layoutDispatch(canvas, page);
    paintCanvasPage(painter, canvas.page(), platform::dotsPerTwip(printer));
}

void printWorksheetPages(PrintCanvas &canvas, const WorksheetHandOff &sheet, QPainter &painter,
                         const QPrinter &printer, const std::function<void()> &newPage)
{
    const QList<WorksheetHandOff> pages = worksheetPages(sheet);
    for (qsizetype k = 0; k < pages.size(); ++k) {
        if (k > 0) newPage();
        printWorksheetPage(canvas, pages[k], painter, printer);
    }
}

bool writeWorksheetPdf(const QString &path, const WorksheetHandOff &sheet, QString &error)
{
    return platform::writePdfFile(
        path, worksheetPaper(sheet),
        [&sheet](QPainter &painter, QPrinter &printer, QString &) {
            PrintCanvas canvas;
            printWorksheetPages(canvas, sheet, painter, printer, [&printer] { printer.newPage(); });
            return true;
        },
        error);
}
