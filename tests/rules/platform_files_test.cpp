/*
 * Checks the shared record file, the program launcher and the instance lock against real files and
 * processes. Several SharedRecordFile objects or forked processes on one path play the stations;
 * each takes the lock, works out its place from the size, writes and releases. The launcher is
 * judged by the file that the started program creates, and the instance lock by what a second
 * object sees while the first one lives.
 */
#include "platform/instance_lock.h"
#include "platform/launcher.h"
#include "platform/record_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::SharedRecordFile;
using Status = SharedRecordFile::Status;

TEST(SharedRecordFile, OneStationAtATimeHoldsTheAppendLock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("成績累積データ.dat"));
    SharedRecordFile first(path), second(path);
    // The argument says whether a missing file may be created: false reports Missing, true creates
    // and locks it.
    EXPECT_EQ(first.lock(false), Status::Missing);
    ASSERT_EQ(first.lock(true), Status::Locked);
    // Both objects live in one process, so the lock must also hold between two objects of the same
    // process.
    EXPECT_EQ(second.lock(true), Status::Busy);
    ASSERT_TRUE(first.writeAt(0, QByteArray(44, 'a')));
    first.release();
    ASSERT_EQ(second.lock(false), Status::Locked);
    EXPECT_EQ(second.size(), 44);
    // The file has 44 bytes, so of the ten asked for from 40 only bytes 40 to 43 come back.
    EXPECT_EQ(second.readAt(40, 10), QByteArray(4, 'a')); // a read stops at the end
}

TEST(SharedRecordFile, LocksTheFileThatReplacedTheOneItOpened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("成績累積データ.dat"));
    SharedRecordFile deleter(path), appender(path);
    ASSERT_EQ(deleter.lock(true), Status::Locked);
    ASSERT_TRUE(deleter.writeAt(0, QByteArray(88, 'o')));
    // The deleter writes the new sequence beside the old one and renames it over the path
    // while it still holds the lock of the old file.
    QFile replacement(dir.filePath(QStringLiteral("new.dat")));
    ASSERT_TRUE(replacement.open(QIODevice::WriteOnly));
    replacement.write(QByteArray(44, 'n'));
    replacement.close();
    // The path still leads to the old file here, so the answer is Busy. After the rename, a file
    // kept open from this attempt would be the wrong one to lock.
    EXPECT_EQ(appender.lock(false), Status::Busy);
    ASSERT_EQ(
        ::rename(QFile::encodeName(replacement.fileName()).constData(), QFile::encodeName(path).constData()),
        0);
    deleter.release();

    ASSERT_EQ(appender.lock(false), Status::Locked);
    // The old file has 88 bytes of o and the new one 44 of n, so size and first byte show which
    // file was locked.
    EXPECT_EQ(appender.size(), 44);
    EXPECT_EQ(appender.readAt(0, 1), QByteArray("n"));
}

TEST(SharedRecordFile, ConcurrentProcessesLoseNoAppend)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("成績累積データ.dat"));
    // Makes 1000 records and a file of 8000 bytes.
    constexpr int processes = 4, appendsEach = 250, recordSize = 8;
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t pid = ::fork();
        // The child leaves through _exit on each path, as returning would run the rest of the
        // tests a second time. Code 2 stands for a failed lock and 3 for a failed write.
        if (pid == 0) {
            SharedRecordFile file(path);
            for (int i = 0; i < appendsEach; ++i) {
                Status status;
                while ((status = file.lock(true)) == Status::Busy) ::usleep(100);
                if (status != Status::Locked) ::_exit(2);
                // The record number is computed under the lock.
                const qint64 number = file.size() / recordSize + 1;
                // Record 12 becomes six spaces and 12, and starts at byte 88.
                QByteArray record = QByteArray::number(number).rightJustified(recordSize, ' ');
                if (!file.writeAt(file.size(), record)) ::_exit(3);
                file.release();
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    // The file is complete only when all children have ended, so they are waited for before it is
    // read.
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    ASSERT_EQ(all.size(), processes * appendsEach * recordSize);
    // Two stations that computed the same number would overwrite or repeat a record; finding each
    // n at byte (n - 1) * 8 rules out both.
    for (int n = 1; n <= processes * appendsEach; ++n)
        ASSERT_EQ(all.mid((n - 1) * recordSize, recordSize).trimmed().toInt(), n);
}

TEST(Launcher, PassesArgumentsWithoutAShell)
{
    QTemporaryDir dir;
    QString error;
    // The folder in this path was never created, so the start must fail and the error must name
    // the program.
    EXPECT_FALSE(
        platform::startProgram(dir.filePath(QStringLiteral("起動/プログラムメニューc")), {"001"}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("プログラムメニューc")));

    // Shell syntax in an argument reaches the program as plain text.
    const QString name = dir.filePath(QStringLiteral("a b;$(echo x)&`y`"));
    // A shell would split this name at the space and the semicolon and run the echo. Passed on
    // whole, it makes touch create one file with exactly this name.
    ASSERT_TRUE(platform::startProgram(QStringLiteral("/usr/bin/touch"), {name}, &error))
        << error.toStdString();
    // The started program runs on its own, so the test looks for its file for up to ten seconds.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(name) && waited.elapsed() < 10000) QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(InstanceLock, TheSecondInstanceOfAProgramSeesTheFirst)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("kotowaza"));
    {
        // Holds the lock until the block ends. The lock goes by the program's path, so another
        // name in the same folder is not held up.
        const platform::InstanceLock first(program);
        EXPECT_FALSE(first.previousInstanceRunning());
        EXPECT_TRUE(platform::InstanceLock(program).previousInstanceRunning());
        EXPECT_FALSE(platform::InstanceLock(dir.filePath(QStringLiteral("other"))).previousInstanceRunning());
    }
    // The first instance is gone with its block, so the same path counts as free again.
    EXPECT_FALSE(platform::InstanceLock(program).previousInstanceRunning());
}
