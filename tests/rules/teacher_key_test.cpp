// The teacher's key: a token on a stick, matched against the hash its data root keeps.
#include "platform/atomic_write.h"
#include "teacher/key_gate.h"
#include "teacher/key_secret.h"
#include "tests/support/planted_targets.h"
#include "tests/support/tool_run.h"
#include "tests/support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives each test its own temporary folder with a data root and a stick side by side. The tests
// arrange the two, then ask check() for a verdict, so nothing is shared from one test to the next.
class TeacherKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        QDir(dir.path()).mkpath(QStringLiteral("stick"));
    }
    // Ends in a slash because the tests append file names straight to it; stick() has none, so
    // keyFile() brings its own.
    QString dataRoot() const { return dir.path() + QStringLiteral("/data/"); }
    QString stick() const { return dir.path() + QStringLiteral("/stick"); }
    QString keyFile() const { return stick() + QStringLiteral("/keypass.txt"); }
    void writeKey(const QByteArray &bytes) const { platform::writeFileAtomically(keyFile(), bytes); }
    KeyCheck check() const { return checkKey(stick(), dir.path(), dataRoot()); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(TeacherKey, WithoutAStoredHashTheFilesPresenceOpens)
{
    // The stick folder exists but is empty here, so what keeps it shut is the missing key file.
    EXPECT_FALSE(check().opens);
    // With no hash stored there is nothing to compare, so even an empty file has to open.
    // protectedKey then stays false, which tells the caller that no token was asked for.
    writeKey("");
    const KeyCheck key = check();
    EXPECT_TRUE(key.opens);
    EXPECT_FALSE(key.protectedKey);
}

TEST_F(TeacherKey, OnlyTheTokenOfTheStoredHashOpens)
{
    const QByteArray token = newKeyToken();
    EXPECT_GE(token.size(), 32); // 128 bits at least, as hexadecimal digits
    // The hash is stored before the loop and stays the same; from here on only the bytes on the
    // stick change.
    storeKeyHash(dataRoot(), hashNewKeyToken(token));
    // Blanks and line ends around the token do not count: a stick edited on Windows gains a CR LF.
    struct Case {
        QByteArray bytes;
        bool opens;
    };
    // The refused rows cover an empty or blank file, another token, one digit too few, one digit
    // too many and a change of case. A comparison that accepted a prefix or ignored case would
    // pass the good rows and fail here.
    const Case cases[] = {{token, true},
                          {token + "\r\n", true},
                          {token + "\n", true},
                          {"  " + token + " \r\n", true},
                          {"", false},
                          {"\r\n", false},
                          {newKeyToken(), false},
                          {token.left(token.size() - 1), false},
                          {token + "0", false},
                          {token.toUpper(), false}};
    for (const Case &c : cases) {
        writeKey(c.bytes);
        const KeyCheck key = check();
        EXPECT_EQ(key.opens, c.opens) << c.bytes.toStdString();
        // protectedKey follows the stored hash and not the outcome, so it is true for a wrong or
        // empty key as well.
        EXPECT_TRUE(key.protectedKey);
        // A refusal has to carry a text and a success has to carry none: the two must change
        // together.
        EXPECT_EQ(key.problem.isEmpty(), c.opens) << key.problem.toStdString();
    }
    // The stored file holds no token, only its salted hash.
    QFile stored(dataRoot() + QString::fromUtf8(KeyHashFileName));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_FALSE(stored.readAll().contains(token));
}

TEST_F(TeacherKey, APlantedKeyFileIsAWrongKeyAtOnce)
{
    storeKeyHash(dataRoot(), hashNewKeyToken(newKeyToken()));
    for (const PlantedCase &planted : plantedReadCases()) {
        // Clears what the previous pass left, so that the next target can be planted at the same
        // path.
        QFile::remove(keyFile());
        const PlantedTarget target(planted.kind, keyFile());
        if (!target.made()) continue; // a device node needs root
        // Declared outside the inner block so that the result outlives the watchdog and can be
        // examined after it.
        KeyCheck key;
        {
            // The watchdog lives just as long as the braces, so it covers check() alone and not
            // the planting or the cleaning up.
            const Watchdog watchdog(std::string("key file: ") + planted.name);
            key = check();
        }
        EXPECT_FALSE(key.opens) << planted.name;
        // Besides refusing the key, check() must leave whatever was planted as it found it; an
        // empty text means no change.
        EXPECT_EQ(target.change(), QString()) << planted.name;
        // QFile::remove does not delete a directory, so one standing at the key path has to be
        // taken away here.
        QDir(keyFile()).removeRecursively();
    }
}

TEST_F(TeacherKey, ABrokenHashFileOpensNothingAndIsNamed)
{
    // An empty key file opens when no hash is stored. Using one here shows that a damaged hash
    // file is not taken for a missing one.
    writeKey("");
    for (const QByteArray &broken : {QByteArray(""), QByteArray("sha256:zz:00"), QByteArray("plain")}) {
        platform::writeFileAtomically(dataRoot() + QString::fromUtf8(KeyHashFileName), broken);
        const KeyCheck key = check();
        EXPECT_FALSE(key.opens) << broken.toStdString();
        EXPECT_TRUE(key.problem.contains(QString::fromUtf8(KeyHashFileName))) << key.problem.toStdString();
    }
}

TEST_F(TeacherKey, KeyNewMakesAKeyThatAloneOpens)
{
    // This file marks the folder as a data root for the tool. The folder named other, further
    // down, is made without it and is refused.
    platform::writeFileAtomically(dataRoot() + QStringLiteral("共通データ.txt"), "4\r\n");
    const auto keyNew = [&] {
        return runTool(QStringLiteral(KOTOWAZA_DATA), {QStringLiteral("key"), QStringLiteral("new"),
                                                       dataRoot(), QStringLiteral("--to"), stick()});
    };
    const ToolRun first = keyNew();
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(first.out).contains(keyFile()));
    EXPECT_TRUE(check().opens);
    QFile made(keyFile());
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    // Read before the second run, which overwrites the file; the bytes are needed again to show
    // that the old key has stopped working.
    const QByteArray firstKey = made.readAll();
    // The mask keeps the two read bits for group and others; both must be clear, since the file
    // holds the token itself.
    EXPECT_EQ(made.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    // A second run replaces both the hash and the file on the stick, so the new key opens and the
    // first one, written back, does not.
    ASSERT_EQ(keyNew().exitCode, 0);
    EXPECT_TRUE(check().opens);
    writeKey(firstKey);
    EXPECT_FALSE(check().opens);
    // Nothing but the two files: no temporary file is left behind.
    EXPECT_EQ(QDir(stick()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("keypass.txt")});

    // A folder that is no data root is refused and gets no key.
    QDir(dir.path()).mkpath(QStringLiteral("other"));
    const ToolRun refused =
        runTool(QStringLiteral(KOTOWAZA_DATA),
                {QStringLiteral("key"), QStringLiteral("new"), dir.path() + QStringLiteral("/other"),
                 QStringLiteral("--to"), dir.path() + QStringLiteral("/stick2")});
    EXPECT_EQ(refused.exitCode, 2);
    // The test does not create stick2, so its absence shows that the tool refused before it made
    // the target folder.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/stick2")));
}
