/*
 * Checks that a PDF is either written whole or leaves the folder as it was, first through
 * writePdfFile and then through a print run on a machine without a printer. Full disks, planted
 * targets and links stand in the way of the writes. Folder listings and file bytes from before and
 * after a failed write are compared to find leftovers. The print tests share printWithoutPrinter,
 * which replaces the default printer and the clock for one run and takes both back afterwards.
 */
#include "platform/clock.h"
#include "platform/printing.h"
#include "tests/support/pdf_files.h"
#include "tests/support/planted_targets.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// An unreadable file gives the same empty array as an empty one, so a match with bytes that are
// not empty also proves that the file is there.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and System bring in dot files, FIFOs and device nodes, so a temporary file with a hidden
// name would show up as well.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Pages of text, enough to make a PDF of some size.
bool paintPages(QPainter &painter, QPrinter &printer, QString &)
{
    for (int page = 1; page <= 3; ++page) {
        // The first page is there when painting starts; a newPage before it would leave a blank
        // sheet in front.
        if (page > 1) printer.newPage();
        for (int line = 0; line < 40; ++line)
            painter.drawText(200, 200 + line * 120, QStringLiteral("ことわざ %1-%2").arg(page).arg(line));
    }
    return true;
}

bool writeTestPdf(const QString &path, QString &error)
{
    return platform::writePdfFile(path, {}, paintPages, error);
}

// Appears in the saved file names as 20261215-101500, which lets a test predict the next name.
const QDateTime Now(QDate(2026, 12, 15), QTime(10, 15));

// One print of one job on a machine without a printer: its PDF goes into 印刷 under the root.
QStringList printWithoutPrinter(const QString &dataRoot, ScriptedMessages &messages)
{
    platform::setDefaultPrinterForTesting([] { return QString(); });
    platform::setClockForTesting([] { return Now; });
    QStringList saved;
    {
        // The inner block destroys the run while the replaced printer and clock are still in
        // place.
        platform::PrintRun run(dataRoot, QStringLiteral("成績表"));
        run.beginJob(QStringLiteral("成績表_0012"), {});
        if (QPainter *painter = run.painter()) painter->drawText(300, 300, QStringLiteral("上田 蓮"));
        run.endJob();
        saved = run.savedFiles();
    }
    // Empty functions end the replacement, which would otherwise reach later tests in the same
    // process.
    platform::setDefaultPrinterForTesting({});
    platform::setClockForTesting({});
    // A failed job must give one message just like a saved one, so the tests can look at the first
    // entry for the result.
    EXPECT_EQ(messages.shown.size(), 1);
    return saved;
}

} // namespace

TEST(PdfCheck, OnlyAWholeDocumentPasses)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("whole.pdf"));
    QString error;
    ASSERT_TRUE(writeTestPdf(path, error)) << error.toStdString();
    const QByteArray whole = bytesOf(path);
    // Makes sure that the gap of 512 bytes cut out below lies well inside the document.
    ASSERT_GT(whole.size(), 2000);
    EXPECT_TRUE(platform::pdfIsComplete(whole));
    EXPECT_EQ(pdfPageCount(path), 3);

    // For a file of 3000 bytes the middle is 1500, and the last case leaves out bytes 1500 to
    // 2011. Its beginning and end are intact, so looking at those two alone would not find the
    // damage.
    const qsizetype middle = whole.size() / 2;
    const struct {
        const char *name;
        QByteArray bytes;
    } broken[] = {
        {"empty", QByteArray()},
        {"cut in the middle", whole.left(middle)},
        {"its last bytes missing", whole.chopped(8)},
        {"a write lost in the middle", whole.left(middle) + whole.mid(middle + 512)},
    };
    for (const auto &c : broken) EXPECT_FALSE(platform::pdfIsComplete(c.bytes)) << c.name;
}

TEST(PdfFile, OnAFullDiskTheOldPdfStaysAndTheErrorSaysWhy)
{
    QTemporaryDir scratch;
    QString error;
    ASSERT_TRUE(writeTestPdf(scratch.filePath(QStringLiteral("size.pdf")), error));
    // Measured where there is room, so that half of it is known to be too little for the same
    // document.
    const qint64 size = QFileInfo(scratch.filePath(QStringLiteral("size.pdf"))).size();
    for (const qint64 free : {qint64(0), qint64(4096), size / 2}) {
        SmallDisk disk;
        if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
        // The old content need not be a readable PDF; it only has to come back byte for byte.
        const QByteArray old = "%PDF-1.4 the report of last week\n";
        disk.put(QStringLiteral("out.pdf"), old);
        disk.leaveFree(free);
        // Listed after the disk was filled, so whatever the filling left there belongs to the
        // expected names.
        const QStringList names = namesIn(disk.root());
        const QString path = disk.root() + QStringLiteral("out.pdf");

        EXPECT_FALSE(writeTestPdf(path, error)) << free;
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(noSpaceText())) << error.toStdString();
        EXPECT_EQ(bytesOf(path), old) << free;
        EXPECT_EQ(namesIn(disk.root()), names) << free;
    }
}

TEST(PdfFile, APlantedTargetIsRefusedAndLeftAsItWas)
{
    for (const PlantedCase &planted : plantedCases()) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        PlantedTarget target(planted.kind, path);
        if (!target.made()) continue; // a device node needs root
        // Listed after planting, so the target itself is expected and only a leftover of the write
        // would differ.
        const QStringList names = namesIn(dir.path());
        QString error;
        EXPECT_FALSE(writeTestPdf(path, error)) << planted.name;
        EXPECT_TRUE(error.contains(path)) << planted.name << ": " << error.toStdString();
        EXPECT_EQ(target.change(), QString()) << planted.name;
        EXPECT_EQ(namesIn(dir.path()), names) << planted.name;
    }
}

TEST(PdfFile, APdfGetsTheUmask)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    // The umask belongs to the whole process, so it is put back right after the write, before an
    // assertion can leave the test. With 077 only the owner's bits remain, and 0666 becomes 0600.
    const mode_t previous = ::umask(077);
    QString error;
    const bool written = writeTestPdf(path, error);
    ::umask(previous);
    ASSERT_TRUE(written) << error.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(PrintWithoutPrinter, AFullDiskIsReportedAndLeavesNoFile)
{
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
    // The folder is made while there is still room, so that the run fails at the PDF and not at
    // creating its folder.
    QDir(disk.root()).mkdir(QStringLiteral("印刷"));
    disk.leaveFree(0);
    ScriptedMessages messages;
    EXPECT_TRUE(printWithoutPrinter(disk.root(), messages).isEmpty());
    // value(0) gives a default request when no message came, so the checks fail instead of reading
    // past the end of the list.
    const QString text = messages.shown.value(0).text;
    EXPECT_TRUE(text.contains(QStringLiteral("印刷できなかったものがあります"))) << text.toStdString();
    EXPECT_TRUE(text.contains(noSpaceText())) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("保存しました"))) << text.toStdString();
    EXPECT_EQ(namesIn(disk.root() + QStringLiteral("印刷")), QStringList());
}

TEST(PrintWithoutPrinter, APrintFolderThatIsALinkIsRefused)
{
    QTemporaryDir root, elsewhere;
    // The link leads to a folder that exists and can be written, so a run that followed it would
    // succeed and leave its PDF there.
    ASSERT_TRUE(QFile::link(elsewhere.path(), root.filePath(QStringLiteral("印刷"))));
    ScriptedMessages messages;
    // The root is passed with a slash at its end, which path() does not have.
    EXPECT_TRUE(printWithoutPrinter(root.path() + u'/', messages).isEmpty());
    EXPECT_TRUE(messages.shown.value(0).text.contains(QStringLiteral("シンボリックリンク")))
        << messages.shown.value(0).text.toStdString();
    EXPECT_EQ(namesIn(elsewhere.path()), QStringList());
}

TEST(PrintWithoutPrinter, ALinkWithTheNextNameIsPassedBy)
{
    QTemporaryDir root, elsewhere;
    QDir(root.path()).mkdir(QStringLiteral("印刷"));
    const QString folder = root.filePath(QStringLiteral("印刷/"));
    const QString linkTarget = elsewhere.filePath(QStringLiteral("taken.pdf"));
    // The link's target does not exist, so a plain check for existence, which follows links, would
    // call this name free. The run must take the name with _2 instead, and the target must still
    // be missing at the end, which shows that nothing was written through the link.
    ASSERT_TRUE(QFile::link(linkTarget, folder + QStringLiteral("成績表_0012_20261215-101500.pdf")));
    ScriptedMessages messages;
    const QStringList saved = printWithoutPrinter(root.path() + u'/', messages);
    EXPECT_EQ(saved, QStringList{folder + QStringLiteral("成績表_0012_20261215-101500_2.pdf")});
    EXPECT_TRUE(platform::pdfIsComplete(bytesOf(saved.value(0))));
    EXPECT_FALSE(QFileInfo::exists(linkTarget));
}
