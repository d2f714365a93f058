/*
 * Sends print jobs to the default printer, or turns them into checked PDF files when there is no
 * printer or it will not start. A PrintRun takes beginJob, painter for the first page, newPage
 * between pages and endJob, repeated for further jobs; finish then reports on them in one message
 * box. PDF output, here and in writePdfFile, is painted into a scratch file, checked by
 * pdfIsComplete, and only then written to its destination. Jobs leave their results in lists of
 * pages sent, files saved, printer failures and errors, from which finish builds its text.
 */
#include "platform/printing.h"

#include "platform/atomic_write.h"
#include "platform/clock.h"
#include "platform/file_error.h"
#include "platform/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cctype>
#include <optional>

namespace platform {
namespace {

std::function<QString()> testDefaultPrinter;

const QMarginsF PdfMargins(5, 5, 5, 5);

// Something is at path, a link to nowhere included.
bool taken(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false when its target is missing, so the link itself has to
    // be asked about too.
    return info.exists() || info.isSymLink();
}

// A file name in the folder that nothing has yet.
QString freePdfPath(const QString &folder, const QString &what, const QDateTime &when)
{
    const QString stem = folder + what + u'_' + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = stem + QStringLiteral(".pdf");
    // A second print of the same name within one second gets "_2" before ".pdf", the next one
    // "_3".
    for (int n = 2; taken(path); ++n) path = stem + QStringLiteral("_%1.pdf").arg(n);
    return path;
}

const QString IncompletePdf =
    QStringLiteral("PDF を最後まで書けませんでした（一時フォルダー %1 が一杯かもしれません）。");

// The document painted into the scratch file, when the PDF writer finished it whole.
std::optional<QByteArray> finishedPdf(const ScratchFile &scratch, QString &error)
{
    QByteArray bytes = scratch.contents();
    if (pdfIsComplete(bytes)) return bytes;
    error = IncompletePdf.arg(QDir::toNativeSeparators(QDir::tempPath()));
    return std::nullopt;
}

std::unique_ptr<QPrinter> defaultPrinter(const QString &name, const PageSetup &setup)
{
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    printer->setPageSize(QPageSize(setup.paper));
    printer->setPageOrientation(setup.orientation);
    printer->setCopyCount(setup.copies);
    return printer;
}

} // namespace

std::unique_ptr<QPrinter> jobPrinter(const PageSetup &setup)
{
    const QString name = defaultPrinterName();
    if (!name.isEmpty()) return defaultPrinter(name, setup);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The path is empty because this printer serves for measuring a page, not for writing a file.
    setUpPdfPrinter(*printer, QString(), setup);
    return printer;
}

double dotsPerTwip(const QPrinter &printer)
{
    // At 600 dots an inch this is 600 / 1440, about 0.417, so an inch of 1440 twips covers 600
    // dots. TwipsPerInch is a double, which keeps the division from being cut to an integer.
    return printer.resolution() / TwipsPerInch;
}

void setUpPdfPrinter(QPrinter &printer, const QString &path, const PageSetup &setup)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(PdfResolution);
    // The 5 mm margins come to about 118 dots at 600 dots an inch. setup.copies plays no part in a
    // PDF.
    printer.setPageLayout(
        QPageLayout(QPageSize(setup.paper), setup.orientation, PdfMargins, QPageLayout::Millimeter));
    printer.setOutputFileName(path);
}

// Works backwards from the end: the last "startxref" gives the offset of the cross-reference
// table, then the table is walked section by section up to "trailer". Damage to an object's
// contents that moves nothing is not noticed, as only positions and object headers are compared.
bool pdfIsComplete(const QByteArray &pdf)
{
    if (!pdf.startsWith("%PDF-")) return false;
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0) return false;
    // The 9 skips the word "startxref" itself. An ending of "startxref 1234 %%EOF" leaves exactly
    // two parts, and 1234 must point at "xref" somewhere before this place.
    const QList<QByteArray> end = pdf.mid(start + 9).simplified().split(' ');
    bool number = false;
    const qsizetype table = end.size() == 2 && end[1] == "%%EOF" ? end[0].toLongLong(&number) : -1;
    if (!number || table <= 0 || table >= start || pdf.mid(table, 4) != "xref") return false;
    // Every object the table names must begin where the writer counted it: a write lost
    // anywhere before it moves it.
    qsizetype pos = table + 4;
    for (;;) {
        while (pos < start && std::isspace(uchar(pdf[pos]))) ++pos;
        if (pdf.mid(pos, 7) == "trailer") return true;
        const qsizetype lineEnd = pdf.indexOf('\n', pos);
        if (lineEnd < 0 || lineEnd >= start) return false;
        // A section header such as "0 3" means that three entries follow, for objects 0, 1 and 2.
        const QList<QByteArray> section = pdf.mid(pos, lineEnd - pos).simplified().split(' ');
        bool firstOk = false, countOk = false;
        const qint64 first = section.value(0).toLongLong(&firstOk);
        const qint64 count = section.value(1).toLongLong(&countOk);
        if (section.size() != 2 || !firstOk || !countOk || count < 0) return false;
        pos = lineEnd + 1;
        // Entries are 20 bytes each, line end included, so after the last one pos stands at the
        // next section header or at "trailer".
        for (qint64 i = 0; i < count; ++i, pos += 20) {
            const QList<QByteArray> entry = pdf.mid(pos, 20).simplified().split(' ');
            if (pos + 20 > start || entry.size() != 3) return false;
            if (entry[2] != "n") continue;
            // In a section starting at 0, the third entry "0000000120 00000 n" requires the text
            // "2 0 obj" at byte 120. Entries not marked "n" are free and have no object to look
            // for.
            const QByteArray object =
                QByteArray::number(first + i) + ' ' + QByteArray::number(entry[1].toInt()) + " obj";
            bool offsetOk = false;
            const qint64 offset = entry[0].toLongLong(&offsetOk);
            // The writer lists a number it gave out but never used at offset 0.
            if (!offsetOk || offset < 0) return false;
            if (offset > 0 && pdf.mid(offset, object.size()) != object) return false;
        }
    }
}

bool writePdfFile(const QString &path, const PageSetup &setup,
                  const std::function<bool(QPainter &, QPrinter &, QString &error)> &paint, QString &error)
{
    const bool toStandardOutput = path == QStringLiteral("-");
    if (!toStandardOutput) {
        // Refusing the target first saves painting a document that could not be put there.
        // Standard output has no path to check.
        if (const QString refused = refusedTargetReason(path); !refused.isEmpty()) {
            error = FileError(path, refused).message();
            return false;
        }
    }
    // The PDF writer opens its file by name and keeps quiet about failed writes, so it
    // writes into a file only this process can reach, and the document is checked whole
    // before a checked write puts it in its place.
    const ScratchFile scratch;
    if (!scratch.isOpen()) {
        error = QStringLiteral("一時ファイルを作れません: %1").arg(scratch.errorText());
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUpPdfPrinter(printer, scratch.descriptorPath(), setup);
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("PDF を書き始められません。");
        return false;
    }
    // paint sets error itself when it returns false, so nothing is added here.
    if (!paint(painter, printer, error)) {
        painter.end();
        return false;
    }
    // The writer adds the cross-reference table and the trailer only when painting ends, so the
    // scratch file must not be read before this.
    painter.end();
    const std::optional<QByteArray> pdf = finishedPdf(scratch, error);
    if (!pdf) return false;
    if (toStandardOutput) {
        QString reason;
        if (writeToStream(stdout, *pdf, reason)) return true;
        error = QStringLiteral("標準出力に書き込めません: %1").arg(reason);
        return false;
    }
    try {
        writeFileAtomically(path, *pdf);
    } catch (const FileError &e) {
        error = e.message();
        return false;
    }
    return true;
}

QString printFolder(const QString &dataRoot)
{
    return dataRoot + QStringLiteral("印刷/");
}

QString defaultPrinterName()
{
    return testDefaultPrinter ? testDefaultPrinter() : QPrinterInfo::defaultPrinterName();
}

void setDefaultPrinterForTesting(std::function<QString()> defaultPrinter)
{
    testDefaultPrinter = std::move(defaultPrinter);
}

PrintRun::PrintRun(const QString &dataRoot, const QString &title) : m_dataRoot(dataRoot), m_title(title) {}

PrintRun::~PrintRun()
{
    finish();
}

void PrintRun::beginJob(const QString &what, const PageSetup &setup)
{
    // The previous job must be closed while its printer, scratch file and PDF path are still in
    // place; the lines below replace that state.
    endJob();
    m_what = what;
    m_setup = setup;
    m_toPdf = false;
    m_failed = false;
    m_printer.reset();
    m_scratch.reset();
    const QString name = defaultPrinterName();
    if (name.isEmpty()) {
        startFallback(QString());
        return;
    }
    m_printer = defaultPrinter(name, setup);
    m_printer->setDocName(what);
}

// Moves the current job to a PDF in the print folder. An empty reason means that there was no
// printer at all, which finish words differently from a printer that failed.
void PrintRun::startFallback(const QString &reason)
{
    if (!reason.isEmpty()) m_printerFailures << reason;
    // Copied now because m_printer is replaced below. Without a printer the layout is invalid and
    // the PDF keeps the one from m_setup.
    const QPageLayout layout = m_printer ? m_printer->pageLayout() : QPageLayout();
    m_toPdf = true;
    // Assumed failed until everything is ready: each early return below leaves this set, so
    // painter() gives nullptr for the job.
    m_failed = true;
    const QString folder = printFolder(m_dataRoot);
    // The message names this folder, so the files must be in it and nowhere else.
    if (QFileInfo(folder.chopped(1)).isSymLink()) {
        m_errors << QStringLiteral("フォルダー %1 はシンボリックリンクなので、そこには書き込みません。")
                        .arg(QDir::toNativeSeparators(folder));
        return;
    }
    if (!QDir().mkpath(folder)) {
        m_errors << QStringLiteral("フォルダー %1 を作れません。").arg(QDir::toNativeSeparators(folder));
        return;
    }
    m_pdfPath = freePdfPath(folder, m_what, now());
    m_scratch = std::make_unique<ScratchFile>();
    if (!m_scratch->isOpen()) {
        m_errors << QStringLiteral("%1: 一時ファイルを作れません: %2")
                        .arg(QDir::toNativeSeparators(m_pdfPath), m_scratch->errorText());
        return;
    }
    m_failed = false;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setUpPdfPrinter(*m_printer, m_scratch->descriptorPath(), m_setup);
    // A page laid out for a printer that failed keeps its place on the PDF.
    if (layout.isValid()) m_printer->setPageLayout(layout);
    m_printer->setDocName(m_what);
}

// Needs the painter to have ended, as the scratch file is incomplete until then. The path joins
// m_saved only once the commit has gone through without throwing.
void PrintRun::savePdf()
{
    QString error;
    const std::optional<QByteArray> pdf = finishedPdf(*m_scratch, error);
    m_scratch.reset();
    if (!pdf) {
        m_errors << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_pdfPath), error);
        return;
    }
    try {
        // The name was free; a file that has taken it meanwhile is not replaced.
        AtomicFileWrite file(m_pdfPath);
        file.write(*pdf);
        file.commit(false);
        m_saved << m_pdfPath;
    } catch (const FileError &e) {
        m_errors << e.message();
    }
}

const QPrinter &PrintRun::printer() const
{
    // Needs a beginJob that produced a printer; if there is no default printer and the fallback
    // gives up early, m_printer is null. The first painter() call may replace the printer, so a
    // reference taken before it must be fetched again.
    return *m_printer;
}

QPainter *PrintRun::painter()
{
    if (m_failed || !m_printer) return nullptr;
    if (m_painter.isActive()) return &m_painter;
    // Beginning the document opens its first page and newPage adds one for each further page, so
    // two newPage calls make 3.
    m_jobPages = 1;
    if (m_painter.begin(m_printer.get())) return &m_painter;
    if (!m_toPdf) {
        // The reason text is built from the old printer before startFallback replaces it. The
        // fallback is tried once, since it sets m_toPdf.
        startFallback(
            QStringLiteral("プリンター「%1」で印刷を始められませんでした。").arg(m_printer->printerName()));
        if (!m_failed && m_painter.begin(m_printer.get())) return &m_painter;
    }
    // If the fallback itself failed, it has already recorded an error; this one is for a PDF that
    // was ready but could not be begun.
    if (!m_failed)
        m_errors << QStringLiteral("%1 に書き込めません。").arg(QDir::toNativeSeparators(m_pdfPath));
    m_failed = true;
    return nullptr;
}

void PrintRun::newPage()
{
    if (!m_painter.isActive()) return;
    m_printer->newPage();
    ++m_jobPages;
}

void PrintRun::endJob()
{
    // A job whose painter was never obtained has no document, so it leaves neither pages nor a
    // file behind.
    if (!m_painter.isActive()) return;
    const bool done = m_painter.end();
    if (!m_toPdf) {
        if (done) {
            const QString name = m_printer->printerName();
            // Pages are added up by printer name, so several jobs on one printer make a single
            // line in the message.
            const auto sent = std::find_if(m_sent.begin(), m_sent.end(),
                                           [&](const auto &printer) { return printer.first == name; });
            if (sent == m_sent.end())
                m_sent.emplace_back(name, m_jobPages);
            else
                sent->second += m_jobPages;
        } else
            m_printerFailures
                << QStringLiteral("プリンター「%1」への印刷が失敗しました。").arg(m_printer->printerName());
    } else if (done) {
        savePdf();
    } else {
        m_errors << QStringLiteral("%1 に書き込めません。").arg(QDir::toNativeSeparators(m_pdfPath));
    }
}

void PrintRun::finish()
{
    if (m_finished) return;
    endJob();
    m_finished = true;
    QStringList text;
    for (const auto &[name, pages] : m_sent)
        text << QStringLiteral("%1ページを「%2」に送りました。").arg(pages).arg(name);
    if (!m_saved.isEmpty()) {
        if (!text.isEmpty()) text << QString();
        text << (m_printerFailures.isEmpty()
                     ? QStringLiteral("プリンターがないので、PDF ファイルに保存しました。")
                     : QStringLiteral("プリンターで印刷できなかったので、PDF ファイルに保存しました。"));
        text << QString()
             << QStringLiteral("保存先: %1").arg(QDir::toNativeSeparators(printFolder(m_dataRoot)));
        for (const QString &path : m_saved) text << QStringLiteral("　%1").arg(QFileInfo(path).fileName());
    }
    // A printer failure that ended in a saved PDF is covered by the sentence above; its reason is
    // listed only beside other errors or when no file was saved.
    if (!m_errors.isEmpty() || (!m_printerFailures.isEmpty() && m_saved.isEmpty())) {
        if (!text.isEmpty()) text << QString();
        text << QStringLiteral("印刷できなかったものがあります。") << m_printerFailures << m_errors;
    }
    if (text.isEmpty()) text << QStringLiteral("印刷するものがありません。");
    messageBox(text.join(u'\n'), m_title, MessageButtons::Ok,
               m_errors.isEmpty() ? MessageIcon::Information : MessageIcon::Warning);
}

} // namespace platform
