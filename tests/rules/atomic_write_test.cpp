/*
 * Makes writes fail for real and checks that the old file stays byte for byte, that no stray file
 * is left and that the error names the path and the system's reason. The failures come from a
 * small disk filled to a chosen point, a disk made read-only and targets planted at the file's
 * path. Other cases check mode bits, characters that can't be encoded, a stream that takes nothing
 * and the results file, which grows by appending instead of being replaced. Cases that need a
 * small disk are skipped where none can be mounted.
 */
#include "core/criteria.h"
#include "platform/atomic_write.h"
#include "platform/file_error.h"
#include "platform/messages.h"
#include "platform/text_file.h"
#include "records/result_record.h"
#include "records/results_store.h"
#include "teacher/key_gate.h"
#include "tests/support/planted_targets.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>

namespace {

// Ten items, one on each line. The fifth is the folder "A:\"; the cases store "B:\", so a write
// that got through would change the bytes.
const QString SiteText =
    QStringLiteral("4\r\n\"01234市立第一中学校\"\r\n0\r\n0\r\n\"A:\\\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");

// A file that can't be opened gives a marker text instead of an empty array, so a missing file is
// never taken for an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Every name in the folder, hidden ones too: a temporary file left behind shows here.
QStringList namesIn(const QString &folder)
{
    // Without Hidden and System, QDir leaves out dot files and broken links, and a leftover of
    // that kind would go unseen.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The title row and then one row of twelve cells for each of the 24 levels.
QList<QStringList> criteriaRows()
{
    QList<QStringList> rows{criteriaTitles()};
    for (int level = 1; level <= 24; ++level)
        rows << QStringList{"40", "60", "100", "3", "1.5", "10", "0", "7", "1", "", "", ""};
    return rows;
}

// One whole-file write of the program: the file it replaces, what was there, the write.
struct WritePath {
    const char *name;
    QString fileName;
    // Empty means that the case has no ready-made old file; the test then lets saveCriteria write
    // one while there is still room.
    QByteArray oldBytes;
    qint64 newSize; // about what the write puts out
    // Must throw platform::FileError when it fails; a plain return counts as success.
    std::function<void(const QString &path)> write;
};

std::vector<WritePath> writePaths()
{
    // The old file is 12000 times 'a' and the new one 20000 times 'b', so a mixture or a cut-off
    // file can't pass for the old one. The lambda captures big by value because it is called after
    // this function has returned.
    const QByteArray big(20000, 'b');
    return {
        {"a large file", QStringLiteral("large.dat"), QByteArray(12000, 'a'), big.size(),
         [big](const QString &path) { platform::writeFileAtomically(path, big); }},
        {"settings by the key gate", QStringLiteral("共通データ.txt"), platform::encodeCp932(SiteText, {}),
         100, [](const QString &path) { storeKeyFolder(path, QStringLiteral("B:\\")); }},
        // Its old file is saved by the editor first.
        {"criteria by the editor", QStringLiteral("タイム回数データ.txt"), QByteArray(), 800,
         [](const QString &path) {
             CriteriaTable table{};
             saveCriteria(path, criteriaRows(), table);
         }},
    };
}

} // namespace

TEST(AtomicWrite, OnAFullDiskTheOldFileStaysAndTheMessageGivesTheSystemsReason)
{
    for (const WritePath &write : writePaths()) {
        // Nothing free, a page free, and room for about half of what the write puts out (the
        // disk counts in pages).
        for (const qint64 free : {qint64(0), qint64(4096), write.newSize / 2 + 4096}) {
            // A new disk for each pair of write and free space, so one round's files don't use up
            // the room of the next.
            SmallDisk disk;
            if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
            const QString path = disk.root() + write.fileName;
            QByteArray old = write.oldBytes;
            // The old criteria are written by the same function and read back, so the later
            // comparison is with bytes it really puts out.
            if (old.isEmpty()) {
                CriteriaTable table{};
                saveCriteria(path, criteriaRows(), table);
                old = bytesOf(path);
            } else {
                disk.put(write.fileName, old);
            }
            disk.leaveFree(free);
            // Taken after leaveFree, so whatever that put on the disk to fill it counts as being
            // there before the write.
            const QStringList names = namesIn(disk.root());
            const std::string at = std::string(write.name) + ", " + std::to_string(free) + " bytes free";
            // With 4096 bytes free the settings, about 100 bytes, fit and the round is passed
            // over. The large file still runs with 20000 / 2 + 4096 = 14096 bytes free, which lets
            // it fail partway and not just at the start.
            if (disk.freeBytes() >= write.newSize) continue; // it fits: nothing to show

            try {
                write.write(path);
                // Records the failure and goes on, so the bytes and names below are compared in
                // this case too.
                ADD_FAILURE() << at << ": the write reported success";
            } catch (const platform::FileError &e) {
                EXPECT_TRUE(e.message().contains(path)) << at << ": " << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(noSpaceText())) << at << ": " << e.message().toStdString();
            }
            EXPECT_EQ(bytesOf(path), old) << at;
            EXPECT_EQ(namesIn(disk.root()), names) << at;
        }
    }
}

TEST(AtomicWrite, OnAReadOnlyDriveTheMessageSaysSo)
{
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
    // The file has to be put there before the disk turns read-only.
    disk.put(QStringLiteral("共通データ.txt"), platform::encodeCp932(SiteText, {}));
    ASSERT_TRUE(disk.makeReadOnly());
    const QString path = disk.root() + QStringLiteral("共通データ.txt");
    try {
        storeKeyFolder(path, QStringLiteral("B:\\"));
        ADD_FAILURE() << "written";
    } catch (const platform::FileError &e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        // The expected text comes from the system itself, so the check holds in any locale.
        EXPECT_TRUE(e.message().contains(QString::fromLocal8Bit(std::strerror(EROFS))))
            << e.message().toStdString();
    }
    EXPECT_EQ(bytesOf(path), platform::encodeCp932(SiteText, {}));
}

TEST(AtomicWrite, APlantedTargetIsRefusedAndLeftAsItWas)
{
    for (const PlantedCase &planted : plantedCases()) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("共通データ.txt"));
        PlantedTarget target(planted.kind, path);
        if (!target.made()) {
            // GTEST_SKIP would end the whole test here. A printed line and continue let the
            // remaining kinds run on a machine that can't make this one.
            std::cout << "[ skipped  ] " << planted.name << ": " << target.skipReason().toStdString() << '\n';
            continue;
        }
        const QStringList names = namesIn(dir.path());
        try {
            platform::writeCp932FileAtomically(path, SiteText);
            ADD_FAILURE() << planted.name << ": written";
        } catch (const platform::FileError &e) {
            EXPECT_TRUE(e.message().contains(path)) << planted.name;
        }
        // An empty string means that the planted target is unchanged.
        EXPECT_EQ(target.change(), QString()) << planted.name;
        EXPECT_EQ(namesIn(dir.path()), names) << planted.name;
    }
}

TEST(AtomicWrite, ANewFileGetsTheUmaskAndAReplacedOneKeepsItsMode)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("new.txt"));
    const QString kept = dir.filePath(QStringLiteral("kept.txt"));
    platform::writeFileAtomically(kept, "old");
    // 0604 is a mode that the umask below can't produce, so keeping it can be told from making the
    // file anew.
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0604), 0);

    // The umask belongs to the whole process. It is put back before the first ASSERT that could
    // leave the function early.
    const mode_t previous = ::umask(027);
    platform::writeFileAtomically(fresh, "new");
    platform::writeFileAtomically(kept, "new");
    ::umask(previous);

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &info), 0);
    // A new file starts from 0666, and 027 takes away group write and all rights of others: 0640.
    // The mask 0777 drops the file type bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &info), 0);
    // With the umask applied, 0604 would have become 0600.
    EXPECT_EQ(info.st_mode & 0777, 0604u);
    EXPECT_EQ(bytesOf(kept), "new");
}

TEST(AtomicWrite, InvisibleCharactersAreRefusedNotDropped)
{
    for (const char16_t c : {u'\u200B', u'\u200D', u'\u2060', u'\uFEFF', u'\u00AD'}) {
        const QString text = QStringLiteral("先生") + QChar(c);
        EXPECT_THROW(platform::encodeCp932(text, QStringLiteral("名簿")), platform::FileError) << int(c);
    }
    // Two characters of two bytes, an ordinary blank and a digit make six bytes: a normal space is
    // not among the refused characters.
    EXPECT_EQ(platform::encodeCp932(QStringLiteral("先生 1"), {}).size(), 6);
}

TEST(AtomicWrite, AStreamThatCannotTakeTheBytesSaysWhy)
{
    std::FILE *full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full here";
    QString error;
    // A hundred bytes fit in the stream's buffer, so /dev/full refuses them only when they are
    // flushed. False here means that the write was followed through that far.
    EXPECT_FALSE(platform::writeToStream(full, QByteArray(100, 'x'), error));
    EXPECT_EQ(error, noSpaceText());
    std::fclose(full);
}

TEST(ResultsOnAFullDisk, AFailedAppendLeavesNoPartOfTheRecord)
{
    // 93 and 186 records end 4 and 8 bytes before a page boundary: the next record would get
    // part of itself into the page before the disk is found full.
    for (const int records : {93, 186}) {
        // The record counts fit records of 44 bytes: 93 * 44 = 4092, four short of 4096, and 186 *
        // 44 = 8184, eight short of 8192. With no page free, those few bytes can still be taken,
        // which is just what could leave a piece of a record.
        SmallDisk disk(64 * 1024);
        if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
        QByteArray old;
        for (int i = 1; i <= records; ++i)
            old += attemptRecord(QDateTime(QDate(2026, 12, 1), QTime(9, 0)), qint16(i), 1, 40,
                                 QStringLiteral("01234"))
                       .encode();
        const QString path = disk.root() + QString::fromUtf8(ResultsFileName);
        disk.put(QString::fromUtf8(ResultsFileName), old);
        disk.leaveFree(0);
        ScriptedMessages messages;

        // A failed append does not throw: it returns false and tells the user itself, so the
        // reason is looked for in the message.
        EXPECT_FALSE(appendResult(path, attemptRecord(QDateTime(QDate(2026, 12, 2), QTime(9, 0)), 5, 2, 50,
                                                      QStringLiteral("01234"))));

        EXPECT_EQ(bytesOf(path), old) << records;
        ASSERT_EQ(messages.shown.size(), 1);
        const QString text = messages.shown.first().text;
        EXPECT_TRUE(text.contains(noSpaceText())) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("この結果は記録されませんでした"))) << text.toStdString();
        EXPECT_TRUE(messages.ended);
        // The failure also asked the program to end. That state outlives the disk and the
        // messages, so it is cleared before the next round.
        platform::clearProgramEnding();
    }
}
