/*
 * Fills a program profile in its two steps and checks the level table that the second one adds,
 * then checks how a level number gives its group and kind.
 */
#include "core/program_profile.h"

#include <gtest/gtest.h>

TEST(Profile, StepTwoFillsTheLevelTableAsStored)
{
    ProgramProfile profile;
    applyProfileStep1(profile);
    EXPECT_EQ(profile.LevelCount, 0); // the level table comes with sign-in
    applyProfileStep2(profile);
    EXPECT_EQ(profile.LevelCount, 24);
    EXPECT_EQ(profile.FinalLevel, 24);
    EXPECT_EQ(profile.LevelNames[2], QStringLiteral("レベル１－1")); // half-width digit as stored
    EXPECT_EQ(profile.LevelNames[5], QStringLiteral("レベル２－１"));
    EXPECT_EQ(profile.LevelNames[24], QStringLiteral("レベル８－２"));
    EXPECT_TRUE(profile.LevelDefined[24]);
    // Levels fill slots 1 to 24, so slot 0 has no name and slot 25 is not defined.
    EXPECT_FALSE(profile.LevelDefined[25]);
    EXPECT_TRUE(profile.LevelNames[0].isEmpty());

    const ProgramProfile once = profile;
    // A second run must overwrite the names and not add to them.
    applyProfileStep2(profile);
    EXPECT_EQ(profile.LevelNames, once.LevelNames);
}

TEST(Profile, LevelsComeInGroupsOfThree)
{
    struct Case {
        int level, group;
        LevelKind kind;
    };
    // The cases agree with (level - 1) / 3 + 1 for the group and (level - 1) % 3 for the kind:
    // level 23 gives 22 / 3 + 1 = 8 and remainder 1, a HalfTest.
    for (auto c : {Case{1, 1, LevelKind::Practice}, Case{2, 1, LevelKind::HalfTest},
                   Case{3, 1, LevelKind::FullTest}, Case{22, 8, LevelKind::Practice},
                   Case{23, 8, LevelKind::HalfTest}, Case{24, 8, LevelKind::FullTest}}) {
        EXPECT_EQ(levelGroup(c.level), c.group) << c.level;
        EXPECT_EQ(levelKind(c.level), c.kind) << c.level;
    }
    ProgramProfile profile;
    applyProfileStep2(profile);
    for (int level = 1; level <= 24; ++level)
        EXPECT_EQ(levelKind(level) == LevelKind::Practice, profile.LevelNames[level].contains(u'練'))
            << level;
}
