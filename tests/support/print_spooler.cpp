/*
 * Brings up a private cupsd in stages: check what is installed and allowed, write its
 * configuration, start it, wait for its socket, then add the printer. Each stage that fails leaves
 * its reason in m_whyNot, and running() is true only while that is empty. The constructor stops a
 * daemon left over from a failed start. The destructor stops a running one and puts CUPS_SERVER
 * back. Jobs sent in between stay in the spool folder, where spooledDocuments() finds them.
 */
#include "tests/support/print_spooler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

namespace {

const QString PdfPrinterDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    // The count is of UTF-8 bytes, which can exceed the number of characters.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

// The old value is taken before start() can overwrite it.
PrivatePrintSpooler::PrivatePrintSpooler() : m_oldServer(qgetenv("CUPS_SERVER"))
{
    // start() can fail with the daemon already up, for instance when lpadmin is refused.
    // CUPS_SERVER may be changed by then and stays so until the destructor.
    if (!start() && m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        m_cupsd.waitForFinished(5000);
    }
}

PrivatePrintSpooler::~PrivatePrintSpooler()
{
    // The daemon must be gone before m_dir is destroyed, since its files live there. It gets ten
    // seconds to end by itself, then is killed; the last wait collects the killed process.
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
    // A null value means the variable was not set at all, which differs from being set to an empty
    // text.
    if (m_oldServer.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", m_oldServer);
}

bool PrivatePrintSpooler::start()
{
    // The sbin folders are given because they are often not in PATH. lpadmin is looked up in PATH,
    // as lpadmin() starts it by its bare name.
    const QString cupsd = QStandardPaths::findExecutable(
        QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty() ||
        !QFileInfo::exists(PdfPrinterDriver)) {
        m_whyNot = QStringLiteral("cupsd, lpadmin or the CUPS-PDF driver is not installed "
                                  "(tools/install-packages.sh installs them)");
        return false;
    }
    if (geteuid() != 0) {
        m_whyNot = QStringLiteral("cupsd needs root to run its filters as another user");
        return false;
    }
    if (!m_dir.isValid()) {
        m_whyNot = QStringLiteral("no temporary folder for the spooler");
        return false;
    }
    const QString root = m_dir.path();
    // The filters run as the spooler's own user and must reach the spool.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    // These are the folders that the configuration below names. mkpath makes the parents too, so
    // "spool/tmp" also yields the spool itself.
    for (const char *folder : {"etc/ppd", "spool/tmp", "cache", "run", "log"})
        QDir(root).mkpath(QString::fromLatin1(folder));
    const QString socket = root + QStringLiteral("/cups.sock");
    const QString files = QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                         "CacheDir %1/cache\nStateDir %1/run\nErrorLog %1/log/error_log\n"
                                         "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                                         "FileDevice Yes\n")
                              .arg(root);
    // Only this test reaches the socket, in a folder of root's: no authentication, every
    // operation allowed. Job files stay in the spool so that the test can read them.
    const QString daemon = QStringLiteral("Listen %1\nBrowsing Off\nBrowseLocalProtocols none\n"
                                          "DefaultShared No\nWebInterface No\nPreserveJobFiles Yes\n"
                                          "LogLevel warn\nDefaultAuthType None\nDefaultPolicy open\n"
                                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                          "<Policy open>\n  <Limit All>\n    Order allow,deny\n"
                                          "    Allow all\n  </Limit>\n</Policy>\n")
                               .arg(socket);
    if (!writeFile(root + QStringLiteral("/etc/cups-files.conf"), files) ||
        !writeFile(root + QStringLiteral("/etc/cupsd.conf"), daemon)) {
        m_whyNot = QStringLiteral("cannot write the spooler's configuration");
        return false;
    }
    m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With -f cupsd stays in the foreground, so m_cupsd is the daemon itself and can be stopped
    // through it. Without it the started process would fork and exit, leaving the daemon out of
    // reach.
    m_cupsd.start(cupsd,
                  {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/etc/cupsd.conf"),
                   QStringLiteral("-s"), root + QStringLiteral("/etc/cups-files.conf")});
    if (!m_cupsd.waitForStarted(10000)) {
        m_whyNot = QStringLiteral("cupsd did not start: %1").arg(m_cupsd.errorString());
        return false;
    }
    // waitForStarted() only tells that the program was launched. The socket file shows that it has
    // begun to listen, so the path is looked at every 50 ms for up to 20 seconds.
    const QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(socket) && m_cupsd.state() == QProcess::Running && !deadline.hasExpired())
        QThread::msleep(50);
    if (!QFileInfo::exists(socket)) {
        m_whyNot = QStringLiteral("cupsd did not open its socket; see %1/log/error_log").arg(root);
        return false;
    }
    // This has to come before the lpadmin calls: they inherit the environment and find the private
    // spooler by it. A value starting with "/" is taken as a socket path.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    // A user's or the environment's choice of printer would win over the spooler's default.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    // The place of -E matters: after -p it enables the printer and lets it accept jobs, before -p
    // it would ask for encryption. The printer must exist before the second call can make it the
    // default.
    if (!lpadmin({QStringLiteral("-p"), printerName(), QStringLiteral("-E"), QStringLiteral("-v"),
                  QStringLiteral("file://%1/printed.ps").arg(root), QStringLiteral("-P"),
                  PdfPrinterDriver}) ||
        !lpadmin({QStringLiteral("-d"), printerName()})) {
        m_whyNot = QStringLiteral("the spooler did not take its PDF printer");
        return false;
    }
    return true;
}

bool PrivatePrintSpooler::lpadmin(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("lpadmin"), arguments);
    // The exit code means something only after a normal exit, so a crash is ruled out first. A
    // program that could not start fails the wait.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QStringList PrivatePrintSpooler::spooledDocuments() const
{
    const QString spool = m_dir.path() + QStringLiteral("/spool/");
    QStringList documents;
    // Document files start with "d" and carry a zero-padded job number, so sorting by name puts
    // d00002-001 before d00010-001. Control files start with "c" and are left out.
    for (const QString &name : QDir(spool).entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name))
        documents << spool + name;
    return documents;
}
