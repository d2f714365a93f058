#pragma once

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPrinter;

namespace platform {

class ScratchFile;

// Pages are laid out in twips, 1440 an inch, on the screen and on paper.
constexpr double TwipsPerInch = 1440;

// The paper every report and worksheet is laid out for.
constexpr QPageSize::PageSizeId PrintedPaper = QPageSize::A4;

// The paper of a print job.
struct PageSetup {
    QPageSize::PageSizeId paper = PrintedPaper;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;
};

// PDF pages are laid out as a classroom laser printer prints: 600 dots an inch, a margin of
// 5 mm that it cannot print on.
constexpr int PdfResolution = 600;

// The printer's dots in a twip: pages are laid out in twips and painted in the printer's dots.
double dotsPerTwip(const QPrinter &printer);

// Sets the printer up to write the PDF file: the resolution, the paper and its margins.
void setUpPdfPrinter(QPrinter &printer, const QString &path, const PageSetup &setup);

// Writes a PDF document at path for a command-line tool ("-": to standard output): paint
// draws every page on the painter (the printer's dots) and says whether it could. The
// document replaces path only when it is complete and wholly written, so a failed run (a
// full disk included) leaves the old file as it was; a link, device or folder at path is
// refused. error names the file and the system's reason.
bool writePdfFile(const QString &path, const PageSetup &setup,
                  const std::function<bool(QPainter &, QPrinter &, QString &error)> &paint, QString &error);

// Whether the bytes are a whole PDF document: its end is there and every object its
// cross-reference table names begins where the table says.
bool pdfIsComplete(const QByteArray &pdf);

// The printer a job of this paper would go to, set up for it: the default printer, or the
// PDF printer of a machine without one. A preview measures its page by it.
std::unique_ptr<QPrinter> jobPrinter(const PageSetup &setup);

// The folder under the data root that takes the prints of a machine without a printer.
QString printFolder(const QString &dataRoot);

// One print the user asked for, of one or more jobs, each a document of its own, sent to
// the system's default printer. When the machine has no printer, or its printer cannot
// start a job, each job is written as a PDF into the print folder (created when missing),
// named by what it holds and when ("成績表_0012_20261215-101500.pdf"), and at the end of
// the print one message box tells the user where the files are. Pages sent to a printer
// are told in that message too ("3ページを「名前」に送りました。"). A print that gives
// nothing, or fails, says so in that message: a print never silently does nothing.
class PrintRun {
public:
    PrintRun(const QString &dataRoot, const QString &title);
    ~PrintRun(); // finishes
    PrintRun(const PrintRun &) = delete;
    PrintRun &operator=(const PrintRun &) = delete;

    // A new job; what names it ("成績表_0012"). The document begins with its first page.
    void beginJob(const QString &what, const PageSetup &setup);
    // The printer of the job, already set up for its paper.
    const QPrinter &printer() const;
    // The painter on the job's current page, in the printer's dots; the document begins on
    // the first call. Nothing when the job cannot be printed or saved.
    QPainter *painter();
    void newPage();
    void endJob();
    // The message box, once; later calls do nothing.
    void finish();

    // The PDF files written so far.
    QStringList savedFiles() const { return m_saved; }

private:
    void startFallback(const QString &reason);
    void savePdf();

    QString m_dataRoot;
    QString m_title;
    QString m_what;
    PageSetup m_setup;
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    bool m_toPdf = false;
    bool m_failed = false; // this job gives nothing
    QString m_pdfPath;
    std::unique_ptr<ScratchFile> m_scratch; // the PDF being drawn, until it is saved
    QStringList m_saved;
    QStringList m_printerFailures;               // why a printer could not print
    QStringList m_errors;                        // why a PDF could not be saved
    int m_jobPages = 0;                          // pages of the job under way
    std::vector<std::pair<QString, int>> m_sent; // pages sent, by printer
    bool m_finished = false;
};

// The name of the system's default printer, empty when there is none. Tests set the answer,
// so that no test ever prints on paper.
QString defaultPrinterName();
void setDefaultPrinterForTesting(std::function<QString()> defaultPrinter);

} // namespace platform
