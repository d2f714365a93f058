/*
 * Brings student reports onto paper or into a PDF file. Both ways hand drawStudentReport a canvas
 * whose target is the printable area in twips, and scale the painter to match. Printing makes one
 * job per student within the caller's run, while the PDF joins its students in a single document.
 */
#include "reports/report_printing.h"

#include "platform/printing.h"
#include "platform/twips.h"
#include "reports/report_painter.h"

#include <QPrinter>

namespace {

const platform::PageSetup ReportPaper{platform::PrintedPaper, QPageLayout::Portrait};

// The painter draws in twips on the printer's dots.
void scaleToTwips(QPainter &painter, const QPrinter &printer)
{
    const double dots = platform::dotsPerTwip(printer);
    // This replaces the transform instead of adding to it, so repeated calls do not shrink the
    // drawing further.
    painter.setWorldTransform(QTransform::fromScale(dots, dots));
}

// A job's pages, begun when the first block is drawn: a report without a block prints
// nothing.
class PrintJobCanvas : public ReportCanvas {
public:
    explicit PrintJobCanvas(platform::PrintRun &run) : m_run(run) {}

    ReportTarget target() const override { return printedPageTarget(m_run.printer()); }
    void newPage() override { m_run.newPage(); }
    void draw(const ReportBlock &block) override
    {
        QPainter *painter = m_run.painter();
        if (!painter) return; // the run tells why at its end
        // Scaled for each block, because newPage above leaves the painter's transform alone.
        scaleToTwips(*painter, m_run.printer());
        paintReportBlock(*painter, block, target());
    }

private:
    platform::PrintRun &m_run;
};

} // namespace

ReportTarget printedPageTarget(const QPrinter &printer)
{
    const QRectF area = printer.pageLayout().paintRectPoints();
    // At 600 dots per inch a dot is 1440 / 600 = 2.4 twips. smallestTextUnits is left at 0, so
    // paper sets no lower limit for text.
    return {ReportKind::Printer, area.width() * platform::TwipsPerPoint,
            area.height() * platform::TwipsPerPoint, platform::TwipsPerInch / printer.resolution()};
}

bool printStudentReport(platform::PrintRun &run, const ReportSources &sources, int student,
                        const std::vector<bool> &selectedLevels, int firstLevel, LevelFiguresBook &book,
                        const ReportProgress &progress)
{
    // The number is filled up to four digits: student 57 gives "成績表_0057".
    run.beginJob(QStringLiteral("成績表_%1").arg(student, 4, 10, QChar(u'0')), ReportPaper);
    PrintJobCanvas canvas(run);
    const bool read = drawStudentReport(sources, student, selectedLevels, firstLevel, canvas, book, progress);
    // The job is closed even when the results could not be read; the caller learns of that from
    // the return value.
    run.endJob();
    return read;
}

bool writeReportsPdf(const QString &path, const ReportSources &sources, const QList<int> &students,
                     const std::vector<bool> &selectedLevels, int firstLevel, QString &error)
{
    const auto paint = [&](QPainter &painter, QPrinter &printer, QString &paintError) {
        const ReportTarget target = printedPageTarget(printer);
        scaleToTwips(painter, printer);
        const auto newPage = [&] {
            printer.newPage();
            scaleToTwips(painter, printer);
        };
        PainterReportCanvas canvas(painter, target, newPage);
        // Shared by the students of the file, like the panel's own book.
        LevelFiguresBook book;
        bool first = true;
        for (int student : students) {
            // The break comes before each student but the first, so the file does not open with an
            // empty page.
            if (!first) newPage();
            first = false;
            if (!drawStudentReport(sources, student, selectedLevels, firstLevel, canvas, book)) {
                paintError = QStringLiteral("cannot read the results file");
                return false;
            }
        }
        return true;
    };
    return platform::writePdfFile(path, ReportPaper, paint, error);
}
