#include "platform/printing.h"

#include "platform/clock.h"
#include "platform/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>

namespace platform {
namespace {

std::function<QString()> testDefaultPrinter;

const QMarginsF PdfMargins(5, 5, 5, 5);

// A file name in the folder that no file has yet.
QString freePdfPath(const QString &folder, const QString &what, const QDateTime &when)
{
    const QString stem = folder + what + u'_' + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = stem + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(path); ++n) path = stem + QStringLiteral("_%1.pdf").arg(n);
    return path;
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
    setUpPdfPrinter(*printer, QString(), setup);
    return printer;
}

void setUpPdfPrinter(QPrinter &printer, const QString &path, const PageSetup &setup)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(PdfResolution);
    printer.setPageLayout(
        QPageLayout(QPageSize(setup.paper), setup.orientation, PdfMargins, QPageLayout::Millimeter));
    printer.setOutputFileName(path);
}

bool writePdfFile(const QString &path, const PageSetup &setup,
                  const std::function<bool(QPainter &, QPrinter &, QString &error)> &paint, QString &error)
{
    QTemporaryFile part(QFileInfo(path).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!part.open()) {
        error = part.errorString();
        return false;
    }
    part.close();
    QPrinter printer(QPrinter::HighResolution);
    setUpPdfPrinter(printer, part.fileName(), setup);
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("cannot write the PDF");
        return false;
    }
    if (!paint(painter, printer, error)) {
        painter.end();
        return false;
    }
    if (!painter.end()) {
        error = QStringLiteral("cannot write the PDF");
        return false;
    }
    // A temporary file is private; the document is for whoever may read the folder.
    part.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    QFile::remove(path);
    if (!QFile::rename(part.fileName(), path)) {
        error = QStringLiteral("cannot rename the PDF to %1").arg(path);
        return false;
    }
    part.setAutoRemove(false);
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
    endJob();
    m_what = what;
    m_setup = setup;
    m_toPdf = false;
    m_failed = false;
    m_printer.reset();
    const QString name = defaultPrinterName();
    if (name.isEmpty()) {
        startFallback(QString());
        return;
    }
    m_printer = defaultPrinter(name, setup);
    m_printer->setDocName(what);
}

void PrintRun::startFallback(const QString &reason)
{
    if (!reason.isEmpty()) m_printerFailures << reason;
    const QPageLayout layout = m_printer ? m_printer->pageLayout() : QPageLayout();
    m_toPdf = true;
    const QString folder = printFolder(m_dataRoot);
    if (!QDir().mkpath(folder)) {
        m_errors << QStringLiteral("フォルダー %1 を作れません。").arg(QDir::toNativeSeparators(folder));
        m_failed = true;
        return;
    }
    m_pdfPath = freePdfPath(folder, m_what, now());
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setUpPdfPrinter(*m_printer, m_pdfPath, m_setup);
    // A page laid out for a printer that failed keeps its place on the PDF.
    if (layout.isValid()) m_printer->setPageLayout(layout);
    m_printer->setDocName(m_what);
}

const QPrinter &PrintRun::printer() const
{
    return *m_printer;
}

QPainter *PrintRun::painter()
{
    if (m_failed || !m_printer) return nullptr;
    if (m_painter.isActive()) return &m_painter;
    m_jobPages = 1;
    if (m_painter.begin(m_printer.get())) return &m_painter;
    if (!m_toPdf) {
        startFallback(
            QStringLiteral("プリンター「%1」で印刷を始められませんでした。").arg(m_printer->printerName()));
        if (!m_failed && m_painter.begin(m_printer.get())) return &m_painter;
    }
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
    if (!m_painter.isActive()) return;
    const bool done = m_painter.end();
    if (!m_toPdf) {
        if (done) {
            const QString name = m_printer->printerName();
            const auto sent = std::find_if(m_sent.begin(), m_sent.end(),
                                           [&](const auto &printer) { return printer.first == name; });
            if (sent == m_sent.end())
                m_sent.emplace_back(name, m_jobPages);
            else
                sent->second += m_jobPages;
        } else
            m_printerFailures
                << QStringLiteral("プリンター「%1」への印刷が失敗しました。").arg(m_printer->printerName());
    } else if (done && QFileInfo::exists(m_pdfPath)) {
        m_saved << m_pdfPath;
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
    if (!m_errors.isEmpty() || (!m_printerFailures.isEmpty() && m_saved.isEmpty())) {
        if (!text.isEmpty()) text << QString();
        text << QStringLiteral("印刷できなかったものがあります。") << m_printerFailures << m_errors;
    }
    if (text.isEmpty()) text << QStringLiteral("印刷するものがありません。");
    messageBox(text.join(u'\n'), m_title, MessageButtons::Ok,
               m_errors.isEmpty() ? MessageIcon::Information : MessageIcon::Warning);
}

} // namespace platform
