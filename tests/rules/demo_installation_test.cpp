#include "core/config.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "platform/items.h"
#include "school/roster.h"
#include "teacher/key_gate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// The installation the build produces is one a classroom could use as it is.
TEST(DemoInstallation, LoadsAsASiteWithTwentyFourLevels)
{
    resetSharedState();
    const QString programFolder = QStringLiteral(KOTOWAZA_DEMO_DIR "/kotowaza");
    loadConfiguration(programFolder);
    const SharedState &h = sharedState();
    EXPECT_EQ(h.DataRoot, QDir::cleanPath(QStringLiteral(KOTOWAZA_DEMO_DIR "/データ")) + u'/');
    EXPECT_EQ(h.SchoolCode, QStringLiteral("01234"));
    EXPECT_FALSE(h.SiteName.isEmpty());
    for (int level = 1; level <= 24; ++level) {
        EXPECT_GT(h.Criteria[level].TargetTime, 0) << level;
        EXPECT_GE(h.Criteria[level].LowestTime, h.Criteria[level].TargetTime) << level;
    }
    // Every assigned effect sound and the two fixed ones exist.
    for (int slot = 1; slot <= 10; ++slot) {
        const int count = h.SoundTable[slot].count.toInt();
        EXPECT_GT(count, 0) << slot;
        for (int j = 1; j <= count; ++j)
            EXPECT_TRUE(QFile::exists(h.SoundFolder + h.SoundTable[slot].files[j] + QStringLiteral(".wav")))
                << h.SoundTable[slot].files[j].toStdString();
    }
    EXPECT_TRUE(QFile::exists(h.SoundFolder + QStringLiteral("最高1.wav")));
    EXPECT_TRUE(QFile::exists(h.SoundFolder + QStringLiteral("合格.wav")));
}

TEST(DemoInstallation, HasARosterWithTheTeacherAndAKeyFolder)
{
    platform::ItemReader roster = platform::ItemReader::fromFile(
        QStringLiteral(KOTOWAZA_DEMO_DIR "/データ/新名簿.txt"), RosterFileLimit);
    int lines = 0;
    bool teacher = false;
    while (!roster.atEnd()) {
        const int number = roster.int16();
        roster.int16();
        roster.int16();
        roster.int16();
        const QString name = roster.text();
        roster.int16();
        roster.text();
        roster.text();
        EXPECT_TRUE(number >= 0 && number <= 5000);
        teacher = teacher || name == QStringLiteral("先生");
        ++lines;
    }
    EXPECT_GE(lines, 30);
    EXPECT_TRUE(teacher);
    // The demo's own key opens the gate as a made key does, against the hash of its data root.
    const KeyCheck key = checkKey(QStringLiteral("キー"), QStringLiteral(KOTOWAZA_DEMO_DIR),
                                  QStringLiteral(KOTOWAZA_DEMO_DIR "/データ/"));
    EXPECT_TRUE(key.opens) << key.problem.toStdString();
    EXPECT_TRUE(key.protectedKey);
}

// The drill's "0" starts the family's program menu beside the program folder, and the menu
// lists the drill.
TEST(DemoInstallation, HasTheProgramMenuBesideTheProgramFolder)
{
    const QFileInfo menu(QStringLiteral(KOTOWAZA_DEMO_DIR "/起動/プログラムメニューc.exe"));
    EXPECT_TRUE(menu.isFile() && menu.isExecutable());
}
