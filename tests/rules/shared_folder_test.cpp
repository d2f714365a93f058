/*
 * Checks what happens to a file's group, mode and contents when accounts sharing a folder replace
 * it, and which leftover temporary files a write clears away. In the first two tests root prepares
 * owners and modes, asAccount runs one step as a station or teacher, and the parent checks the
 * returned report before it inspects the file on disk. Those tests are skipped without root; the
 * one on leftovers changes no account and runs for any user.
 */
#include "platform/atomic_write.h"
#include "platform/file_error.h"
#include "tests/rules/child_process.h"
#include "tests/rules/result_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A classroom's accounts, by number: the stations' and the teacher's share the class group.
constexpr gid_t ClassGroup = 4000;
// Each account's own group differs from the class group, so a file that merely took its creator's
// group can be told from one that was given the class group.
const Account Station{4001, 4001, {ClassGroup}, 002};
const Account Teacher{4002, 4002, {ClassGroup}, 022};
// With no further groups, this account has no right to hand a file of its own to the class group.
const Account TeacherOutsideTheGroup{4003, 4003, {}, 022};

// lstat looks at a link itself, not its target. The zeroed structure means a missing file shows
// mode 0 and fails the mode checks.
struct stat statOf(const QString &path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// The mode comes last because chown may clear set-ID bits. A failed assertion leaves this function
// but not the calling test, which goes on with the failure recorded.
void setOwner(const QString &path, uid_t owner, gid_t group, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), owner, group), 0);
    ASSERT_EQ(::chmod(name.constData(), mode), 0);
}

// The shared data folder with the results file; the accounts are other users, which only
// root can become.
class SharedFolder : public ResultsFolder {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so no chown is attempted without the
        // right to do it.
        if (::geteuid() != 0) GTEST_SKIP() << "only root can run part of a test as another account";
    }
    // Pairs the outcome with the first message shown; value(0) yields an empty text when there was
    // none, which the successful deletion is checked for.
    std::pair<bool, QString> shown(bool asExpected) const
    {
        return {asExpected, messages.shown.value(0).text};
    }
};

} // namespace

// The teacher deletes a record; a station records afterwards. A teacher who cannot give the
// new file the class group is refused before anything changes, with one message saying why.
TEST_F(SharedFolder, ADeletionKeepsModeAndGroupOrIsRefusedSoStationsGoOnRecording)
{
    struct Case {
        const char *name;
        mode_t folderMode; // with set-group-ID, new files take the folder's group
        const Account &teacher;
        bool deleted;
    };
    for (const Case &c :
         {Case{"a teacher in the class group, folder as set up", 02775, Teacher, true},
          Case{"a teacher in the class group, folder without set-group-ID", 0777, Teacher, true},
          Case{"a teacher outside the file's group", 0777, TeacherOutsideTheGroup, false}}) {
        // In a 0777 folder without set-group-ID a new file normally gets its creator's group, so
        // the class group must be given explicitly. That mode also lets the outsider create files
        // there, so the refusal comes from the group and not from the folder's permissions.
        setOwner(dir.path(), 0, ClassGroup, c.folderMode);
        // The file of the previous case has to go, or the three records would be appended to it
        // and the expected bytes would not match.
        QFile::remove(path);
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(
                asAccount(Station, [&] { return shown(appendResult(path, attempt(n, 2, n))); }).exitedWith(0))
                << c.name;
        // The teacher's account made the file once, or a station did.
        setOwner(path, c.deleted ? Station.uid : c.teacher.uid, ClassGroup, 0664);
        const QByteArray before = fileBytes(path);
        // Replacing a file by renaming gives the path another inode, so an unchanged one shows
        // that the refused deletion left the original in place.
        const ino_t inode = statOf(path).st_ino;

        // Exit code 0 means the result was the expected one, Done or Failed; it does not by itself
        // mean that a record was deleted.
        const ChildReport deletion = asAccount(c.teacher, [&] {
            const RecordChange change = deleteResult(path, 1, attempt(1, 2, 1));
            return shown(change == (c.deleted ? RecordChange::Done : RecordChange::Failed));
        });
        ASSERT_TRUE(deletion.exitedWith(0))
            << c.name << ": " << deletion.status << " " << deletion.text.toStdString();
        const struct stat after = statOf(path);
        // The mask drops the file type bits and keeps the permissions together with the set-ID
        // bits.
        EXPECT_EQ(after.st_mode & 07777, 0664u) << c.name;
        EXPECT_EQ(after.st_gid, ClassGroup) << c.name;
        // The temporary file must be gone after a refusal as well as after a success.
        EXPECT_FALSE(QFile::exists(temp())) << c.name;
        if (c.deleted) {
            EXPECT_EQ(fileBytes(path), recordBytes({attempt(2, 2, 2), attempt(3, 2, 3)})) << c.name;
            EXPECT_TRUE(deletion.text.isEmpty()) << deletion.text.toStdString();
        } else {
            EXPECT_EQ(fileBytes(path), before) << c.name;
            EXPECT_EQ(after.st_ino, inode) << c.name;
            EXPECT_TRUE(deletion.text.startsWith(QStringLiteral("成績ランダムファイル消去\n")) &&
                        deletion.text.contains(QStringLiteral("グループ「4000」")) &&
                        deletion.text.contains(QStringLiteral("消去しませんでした")))
                << deletion.text.toStdString();
        }

        // The file may now belong to the teacher, in which case the station can write to it only
        // through the class group and its write permission. Losing either would stop the recording
        // here.
        ASSERT_TRUE(
            asAccount(Station, [&] { return shown(appendResult(path, attempt(9, 2, 9))); }).exitedWith(0))
            << c.name;
        EXPECT_TRUE(fileBytes(path).endsWith(attempt(9, 2, 9).encode())) << c.name;
    }
}

// Whole-file writes follow the same rule and go ahead where the group cannot be kept.
TEST_F(SharedFolder, AWholeFileWriteKeepsTheGroupWhereTheAccountMayGiveIt)
{
    // The folder has group 0 and no set-group-ID, so the class group cannot come from the folder;
    // the writer has to pass it on from the old file.
    setOwner(dir.path(), 0, 0, 0777);
    const QString settings = dir.filePath(QStringLiteral("共通データ.txt"));
    struct Case {
        const char *name;
        const Account &writer;
        gid_t group;
    };
    // The outsider's write succeeds too, but the file ends up with group 4003, where deleteResult
    // would have refused.
    for (const Case &c :
         {Case{"a member of the group", Teacher, ClassGroup},
          Case{"an account outside it", TeacherOutsideTheGroup, TeacherOutsideTheGroup.gid}}) {
        writeBytes(settings, "old");
        setOwner(settings, Station.uid, ClassGroup, 0664);
        const ChildReport write = asAccount(c.writer, [&] {
            try {
                platform::writeFileAtomically(settings, "new");
                return std::pair{true, QString()};
            } catch (const platform::FileError &e) {
                // The exception is turned into text inside the child, so that the parent can print
                // the reason when the exit code is wrong.
                return std::pair{false, e.message()};
            }
        });
        ASSERT_TRUE(write.exitedWith(0)) << c.name << ": " << write.text.toStdString();
        const struct stat after = statOf(settings);
        EXPECT_EQ(fileBytes(settings), "new") << c.name;
        // The old file belonged to the station; the new owner shows that the file was replaced and
        // not overwritten in place.
        EXPECT_EQ(after.st_uid, c.writer.uid) << c.name;
        EXPECT_EQ(after.st_gid, c.group) << c.name;
        EXPECT_EQ(after.st_mode & 07777, 0664u) << c.name;
    }
}

// A roster write killed midway left a full copy of the class list in the folder; the next
// write of the roster removes it once no station can still be writing it, and nothing else.
TEST(LeftoverTemporaries, TheNextWriteRemovesThoseOlderThanTheAgeAndOnlyThose)
{
    QTemporaryDir dir;
    const QString roster = dir.filePath(QStringLiteral("新名簿.txt"));
    // One minute beyond the limit, as the younger leftover is one minute short of it, so the time
    // the test itself takes does not tip a case over.
    const std::chrono::seconds Old = platform::LeftoverTemporaryAge + std::chrono::minutes(1);
    struct Leftover {
        const char *name;
        QString fileName;
        mode_t kind;
        std::chrono::seconds age;
        bool removed;
    };
    // A leftover's name is a dot, the target's file name, another dot and exactly eight letters or
    // digits. Each entry that stays breaks one condition: age, length, characters, target file or
    // kind. A date 30 minutes ahead counts as young, not old.
    const Leftover leftovers[] = {
        {"one from a killed write", QStringLiteral(".新名簿.txt.AbCdEf09"), S_IFREG, Old, true},
        {"one another station may be writing", QStringLiteral(".新名簿.txt.AbCdEf10"), S_IFREG,
         platform::LeftoverTemporaryAge - std::chrono::minutes(1), false},
        {"one dated ahead by another machine's clock", QStringLiteral(".新名簿.txt.AbCdEf11"), S_IFREG,
         -std::chrono::seconds(std::chrono::minutes(30)), false},
        {"seven letters", QStringLiteral(".新名簿.txt.AbCdEf1"), S_IFREG, Old, false},
        {"a character that is no letter", QStringLiteral(".新名簿.txt.AbCdEf-1"), S_IFREG, Old, false},
        {"another file's", QStringLiteral(".共通データ.txt.AbCdEf12"), S_IFREG, Old, false},
        {"a link", QStringLiteral(".新名簿.txt.AbCdEf13"), S_IFLNK, Old, false},
        {"a folder", QStringLiteral(".新名簿.txt.AbCdEf14"), S_IFDIR, Old, false},
    };
    // The link points to a real file, so a cleanup that followed it would show in that file.
    const QString linkTarget = dir.filePath(QStringLiteral("kept.txt"));
    writeBytes(linkTarget, "kept");
    const time_t now = ::time(nullptr);
    for (const Leftover &leftover : leftovers) {
        const QString path = dir.filePath(leftover.fileName);
        const QByteArray name = QFile::encodeName(path);
        if (leftover.kind == S_IFLNK)
            ASSERT_EQ(::symlink(QFile::encodeName(linkTarget).constData(), name.constData()), 0);
        else if (leftover.kind == S_IFDIR)
            ASSERT_EQ(::mkdir(name.constData(), 0755), 0);
        else
            writeBytes(path, "a class list");
        // Access and modification time are both set to now minus the age; the negative age gives a
        // time 1800 seconds ahead. Without AT_SYMLINK_NOFOLLOW the link's target would be dated
        // and the link would stay new, kept for the wrong reason.
        const struct timespec times[2] = {{now - leftover.age.count(), 0}, {now - leftover.age.count(), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, AT_SYMLINK_NOFOLLOW), 0) << leftover.name;
    }

    // This one call both writes the roster and clears the leftovers, so the files must be in place
    // and dated before it.
    platform::writeFileAtomically(roster, "new");

    for (const Leftover &leftover : leftovers) {
        struct stat info {};
        // lstat finds the link even if its target were gone, so the two are checked separately.
        const bool there =
            ::lstat(QFile::encodeName(dir.filePath(leftover.fileName)).constData(), &info) == 0;
        EXPECT_EQ(there, !leftover.removed) << leftover.name;
    }
    EXPECT_EQ(fileBytes(linkTarget), "kept");
    EXPECT_EQ(fileBytes(roster), "new");
}
