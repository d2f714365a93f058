#include "platform/file_error.h"
#include "platform/instance_lock.h"
#include "tests/support/planted_targets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t AnotherAccount = 65534; // nobody

// The exit code of body run in a child process, as another account when asked; -1 when this
// process is not root and cannot become another account.
int inChildProcess(bool anotherAccount, const std::function<int()> &body)
{
    if (anotherAccount && ::geteuid() != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        if (anotherAccount && (::setresgid(AnotherAccount, AnotherAccount, AnotherAccount) != 0 ||
                               ::setresuid(AnotherAccount, AnotherAccount, AnotherAccount) != 0))
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

const char *const NotRoot = "only root can act as another account here";

// The environment of a station without a runtime folder whose temporary folder is a shared
// one (mode 1777, as /tmp) in a folder of the test; put back when the case ends.
class LockPlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(m_temp.path()).constData(), 01777), 0);
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        m_oldTemp = qgetenv("TMPDIR");
        m_hadTemp = qEnvironmentVariableIsSet("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    }
    void TearDown() override
    {
        if (m_hadRuntime)
            qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        if (m_hadTemp)
            qputenv("TMPDIR", m_oldTemp);
        else
            qunsetenv("TMPDIR");
    }

    QString privateFolder(uid_t account = ::geteuid()) const
    {
        return m_temp.path() + QStringLiteral("/kotowaza-%1").arg(account);
    }
    static mode_t modeOf(const QString &path)
    {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
    }

    QTemporaryDir m_temp;
    QTemporaryDir m_other; // beside the temporary folder: folders a runtime folder may be
    const QString program = QStringLiteral("/opt/kotowaza/kotowaza/kotowaza");

private:
    QByteArray m_oldRuntime, m_oldTemp;
    bool m_hadRuntime = false, m_hadTemp = false;
};

} // namespace

TEST_F(LockPlaces, TheLockLivesInAFolderOfThisAccountAlone)
{
    // Without a runtime folder: made in the temporary folder, for this account only.
    EXPECT_EQ(platform::instanceLockFolder(), privateFolder());
    EXPECT_EQ(modeOf(privateFolder()), S_IFDIR | 0700);
    EXPECT_EQ(platform::instanceLockFolder(), privateFolder()); // found again as made

    struct Case {
        const char *name;
        mode_t mode; // 0: a link to a private folder
        bool taken;
    };
    for (const Case c : {Case{"private", 0700, true}, Case{"readable by others", 0755, true},
                         Case{"writable by the group", 0770, false}, Case{"writable by all", 0777, false},
                         Case{"a link", 0, false}}) {
        const QString runtime = m_other.filePath(QString::fromLatin1(c.name));
        if (c.mode == 0) {
            ASSERT_TRUE(QDir().mkdir(runtime + QStringLiteral(" target")));
            ASSERT_EQ(::chmod(QFile::encodeName(runtime + QStringLiteral(" target")).constData(), 0700), 0);
            ASSERT_TRUE(QFile::link(runtime + QStringLiteral(" target"), runtime));
        } else {
            ASSERT_TRUE(QDir().mkdir(runtime));
            ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), c.mode), 0);
        }
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        EXPECT_EQ(platform::instanceLockFolder(), c.taken ? runtime : privateFolder()) << c.name;
    }
}

// What stands where the private folder should be was not made by this program for this
// account: the lock is not taken there, and it stays as it was.
TEST_F(LockPlaces, APrivateFolderThatIsNotPrivateIsRefused)
{
    const QString mine = privateFolder();
    const QByteArray name = QFile::encodeName(mine);
    const QString elsewhere = m_other.filePath(QStringLiteral("elsewhere"));
    ASSERT_EQ(::mkdir(QFile::encodeName(elsewhere).constData(), 0700), 0);
    struct Case {
        const char *name;
        std::function<bool()> plant;
        const char *problem;
    };
    const auto folder = [&](mode_t mode) {
        return ::mkdir(name.constData(), 0) == 0 && ::chmod(name.constData(), mode) == 0;
    };
    const Case cases[] = {
        {"a folder others can read", [&] { return folder(0755); }, "モードが 0755 です"},
        {"a folder others can write", [&] { return folder(0777); }, "モードが 0777 です"},
        {"a link to a private folder", [&] { return QFile::link(elsewhere, mine); }, "シンボリックリンク"},
        {"a file", [&] { return QFile(mine).open(QIODevice::WriteOnly); }, "フォルダーではありません"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.plant()) << c.name;
        const mode_t planted = modeOf(mine);
        try {
            platform::instanceLockFolder();
            ADD_FAILURE() << c.name << ": taken";
        } catch (const platform::FileError &e) {
            EXPECT_EQ(e.path(), mine) << c.name;
            EXPECT_TRUE(e.problem().contains(QString::fromUtf8(c.problem)))
                << c.name << ": " << e.problem().toStdString();
        }
        EXPECT_EQ(modeOf(mine), planted) << c.name;
        EXPECT_TRUE(QDir(elsewhere).isEmpty()) << c.name;
        if (::rmdir(name.constData()) != 0) {
            ASSERT_EQ(::unlink(name.constData()), 0) << c.name;
        }
    }

    // Another account made it first, under this account's name.
    const int made = inChildProcess(true, [&] { return ::mkdir(name.constData(), 0700) == 0 ? 0 : 1; });
    if (made < 0) GTEST_SKIP() << NotRoot;
    ASSERT_EQ(made, 0);
    try {
        platform::instanceLockFolder();
        ADD_FAILURE() << "another account's folder taken";
    } catch (const platform::FileError &e) {
        EXPECT_EQ(e.path(), mine);
        EXPECT_TRUE(e.problem().contains(QStringLiteral("ほかのアカウントのフォルダー")))
            << e.problem().toStdString();
    }
}

// Whatever stands at the lock file's name other than a lock of this account is refused and
// left as it was: the program cannot tell from it whether another instance runs.
TEST_F(LockPlaces, ALockFilePlantedWhereTheLockLivesIsRefused)
{
    const QString folder = platform::instanceLockFolder();
    const QString lock = platform::instanceLockPath(program, folder);
    for (const PlantedCase &c : plantedCases()) {
        {
            const PlantedTarget planted(c.kind, lock);
            if (!planted.made()) {
                std::cout << c.name << ": " << planted.skipReason().toStdString() << '\n';
                continue;
            }
            try {
                platform::InstanceLock taken(program, folder);
                ADD_FAILURE() << c.name << ": taken";
            } catch (const platform::FileError &e) {
                EXPECT_EQ(e.path(), lock) << c.name;
            }
            EXPECT_EQ(planted.change(), QString()) << c.name;
        }
        if (::rmdir(QFile::encodeName(lock).constData()) != 0) ::unlink(QFile::encodeName(lock).constData());
    }

    // Another account's file: made by a child process as that account while the folder is
    // opened to it for a moment.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const int made = inChildProcess(true, [&] {
        const int fd = ::open(QFile::encodeName(lock).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        return fd >= 0 && ::write(fd, "1\n", 2) == 2 && ::close(fd) == 0 ? 0 : 1;
    });
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    if (made < 0) GTEST_SKIP() << NotRoot;
    ASSERT_EQ(made, 0);
    try {
        platform::InstanceLock taken(program, folder);
        ADD_FAILURE() << "another account's file taken";
    } catch (const platform::FileError &e) {
        EXPECT_EQ(e.path(), lock);
        EXPECT_TRUE(e.problem().contains(QStringLiteral("ほかのアカウントのファイル")))
            << e.problem().toStdString();
    }
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "1\n");
}

// An instance that runs for this account is seen; one that runs for another account on the
// same station has its own lock and stops nobody.
TEST_F(LockPlaces, OnlyAnInstanceOfThisAccountIsAPreviousInstance)
{
    for (const bool anotherAccount : {false, true}) {
        int started[2], finish[2];
        ASSERT_EQ(::pipe(started), 0);
        ASSERT_EQ(::pipe(finish), 0);
        // The child holds its lock until the parent closes its end of the pipe.
        const int exitCode = [&] {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(started[0]);
                ::close(finish[1]);
                if (anotherAccount &&
                    (::geteuid() != 0 || ::setresgid(AnotherAccount, AnotherAccount, AnotherAccount) != 0 ||
                     ::setresuid(AnotherAccount, AnotherAccount, AnotherAccount) != 0))
                    ::_exit(100);
                try {
                    const platform::InstanceLock lock(program);
                    const char held = lock.previousInstanceRunning() ? 'n' : 'y';
                    if (::write(started[1], &held, 1) != 1) ::_exit(1);
                    char end;
                    [[maybe_unused]] const ssize_t n = ::read(finish[0], &end, 1);
                } catch (const platform::FileError &) {
                    ::_exit(2);
                }
                ::_exit(0);
            }
            ::close(started[1]);
            ::close(finish[0]);
            char held = 0;
            const bool heard = ::read(started[0], &held, 1) == 1;
            if (heard && held == 'y') {
                EXPECT_EQ(platform::InstanceLock(program).previousInstanceRunning(), !anotherAccount)
                    << (anotherAccount ? "another account" : "this account");
            }
            ::close(finish[1]);
            ::close(started[0]);
            int status = 0;
            ::waitpid(child, &status, 0);
            return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
        }();
        if (exitCode == 100) GTEST_SKIP() << NotRoot;
        EXPECT_EQ(exitCode, 0) << anotherAccount;
    }
    // Once the instance has ended, its lock is free again.
    EXPECT_FALSE(platform::InstanceLock(program).previousInstanceRunning());
}
