#include "print/worksheet_printing.h"

#include "print/print_canvas.h"
#include "print/table_layout.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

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
    // Written beside the target and renamed over it once complete.
    QTemporaryFile part(QFileInfo(path).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!part.open()) {
        error = part.errorString();
        return false;
    }
    part.close();
    QPrinter printer(QPrinter::HighResolution);
    platform::setUpPdfPrinter(printer, part.fileName(), worksheetPaper(sheet));
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("cannot write the PDF");
        return false;
    }
    PrintCanvas canvas;
    printWorksheetPage(canvas, sheet, painter, printer);
    if (!painter.end()) {
        error = QStringLiteral("cannot write the PDF");
        return false;
    }
    QFile::remove(path);
    if (!QFile::rename(part.fileName(), path)) {
        error = QStringLiteral("cannot rename the PDF to %1").arg(path);
        return false;
    }
    part.setAutoRemove(false);
    return true;
}
