/*
 * Checks the rules of the level menu: which level buttons a student or teacher can press, how the
 * columns of levels are laid out and scrolled, which keys start a level, and what the column texts
 * say. The button tests set up a profile, criteria and one student's summary cells, then have
 * updateLevelButtons work out the buttons from them. Those cells live in the tables that
 * summaryTables() hands out by reference, so tests that use them clear them before and after. The
 * layout, key and text tests call functions with plain values and need no such setup.
 */
#include "menu/level_menu_rules.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The proverb drill's 24 levels; every level needs one attempt and 10 points to clear.
class LevelButtonsTest : public ::testing::Test {
protected:
    // The point limit for over-practice is "0", which switches it off, so in these tests a level
    // is overdone by its count of 5 alone unless a test changes the criteria. Levels count from 1,
    // which leaves entry 0 of the criteria unset.
    LevelButtonsTest()
    {
        applyProfileStep2(profile);
        for (int i = 1; i <= 24; ++i) {
            criteria[i].ClearPoints = 10;
            criteria[i].ClearCount = 1;
            criteria[i].OverCount.text = QStringLiteral("5");
            criteria[i].OverPoints.text = QStringLiteral("0");
        }
        s.clear();
    }
    ~LevelButtonsTest() override { s.clear(); }

    // Sets just the 10 points and one attempt the criteria ask for, so reaching the thresholds is
    // enough; both are needed.
    void clear(int level)
    {
        cell(level).recentPoints = 10;
        cell(level).recentCount = 1;
    }
    // Sets the count equal to the limit of 5, which already counts as overdone; 4 would not.
    void overdo(int level) { cell(level).limitCount = 5; }
    SummaryCell &cell(int level) { return s.cell(level, Student); }

    // Works the buttons out afresh on each call, so a test can change cells or criteria between
    // two calls and see the effect.
    std::set<int> open(bool teacher = false) const
    {
        const LevelButtons buttons = updateLevelButtons(profile, criteria, s, Student, teacher);
        std::set<int> levels;
        for (int i = 1; i <= 24; ++i)
            if (buttons.level[i].enabled) levels.insert(i);
        return levels;
    }
    // Collects the levels marked as overdone. A level missing from open() need not be here: it may
    // be closed just because the one before it is not cleared.
    std::set<int> shut(bool teacher = false) const
    {
        const LevelButtons buttons = updateLevelButtons(profile, criteria, s, Student, teacher);
        std::set<int> levels;
        for (int i = 1; i <= 24; ++i)
            if (buttons.level[i].overPractice) levels.insert(i);
        return levels;
    }

    static constexpr int Student = 7;
    ProgramProfile profile;
    CriteriaTable criteria{};
    // A reference to shared tables, not a copy: what a test writes here stays until clear() is
    // called.
    SummaryTables &s = summaryTables();
};

// Every third level from 1 to 22. These stay open to a student whatever has been cleared.
const std::set<int> PracticeLevels{1, 4, 7, 10, 13, 16, 19, 22};

// Takes the set by value, so PracticeLevels can be passed in and stays unchanged.
std::set<int> with(std::set<int> levels, std::initializer_list<int> more)
{
    levels.insert(more);
    return levels;
}

std::set<int> without(std::set<int> levels, int level)
{
    levels.erase(level);
    return levels;
}

std::set<int> upTo(int last)
{
    std::set<int> levels;
    for (int i = 1; i <= last; ++i) levels.insert(i);
    return levels;
}

} // namespace

TEST_F(LevelButtonsTest, ANewStudentHasLevelsOneAndTwoAndThenOnlyThePracticeLevels)
{
    EXPECT_EQ(open(), with(PracticeLevels, {2}));
    EXPECT_TRUE(shut().empty());
}

TEST_F(LevelButtonsTest, ClearingALevelOpensTheNextOne)
{
    clear(2);
    // Level 2 being cleared opens 3. Once 3 is cleared too, 5 opens, as the practice level 4
    // between them needs no clearing.
    EXPECT_EQ(open(), with(PracticeLevels, {2, 3}));
    clear(3);
    EXPECT_EQ(open(), with(PracticeLevels, {2, 3, 5})); // level 4 is a practice level, not cleared
    cell(2).recentCount = 0;                            // points alone do not clear
    // Level 3 still has its points and attempt, yet 5 closes along with 3: the run of cleared
    // levels has to be unbroken from level 2 on.
    EXPECT_EQ(open(), with(PracticeLevels, {2}));
}

TEST_F(LevelButtonsTest, ALevelAskingFor9999PointsIsOpenWhenTheOneBeforeIsNot)
{
    // Nothing is cleared here, so level 3 is open only because of the 9999. It does not pass the
    // opening on: 5 stays closed.
    criteria[3].ClearPoints = 9999;
    EXPECT_EQ(open(), with(PracticeLevels, {2, 3}));
}

TEST_F(LevelButtonsTest, TheTeacherHasEveryLevelOpenButOverPracticeStillShuts)
{
    EXPECT_EQ(open(true), upTo(24));
    overdo(5);
    overdo(24); // the last level is never tested
    overdo(4);  // nor are practice levels
    EXPECT_EQ(open(true), without(upTo(24), 5));
    EXPECT_EQ(shut(true), std::set<int>{5});
    // Having all levels open as a teacher does not count as having cleared the last one.
    EXPECT_FALSE(updateLevelButtons(profile, criteria, s, Student, true).FinalLevelCleared);
}

TEST_F(LevelButtonsTest, OnceTheFinalLevelIsClearedNothingIsOverdone)
{
    overdo(5);
    clear(24);
    EXPECT_EQ(open(true), upTo(24));
    EXPECT_TRUE(shut(true).empty());
    EXPECT_TRUE(updateLevelButtons(profile, criteria, s, Student, true).FinalLevelCleared);
}

TEST_F(LevelButtonsTest, AnOverPracticeLimitOfZeroNeverShuts)
{
    // Needed for the rows below to mean anything, since a level that is not cleared is not tested
    // for over-practice.
    clear(2);
    struct Case {
        const char *overCount, *overPoints;
        int limitCount, limitPoints;
        bool shut;
    };
    // Either limit shuts the level once its value is reached: a count of 5 against "5", or 30
    // points against "30", while 4 and 29 do not. A limit of "0", an empty one or "abc" never
    // shuts, even with 50 attempts and 500 points.
    for (const Case c :
         {Case{"0", "0", 50, 500, false}, Case{"", "abc", 50, 500, false}, Case{"5", "0", 4, 500, false},
          Case{"5", "0", 5, 0, true}, Case{"0", "30", 50, 29, false}, Case{"0", "30", 0, 30, true}}) {
        criteria[2].OverCount.text = QString::fromUtf8(c.overCount);
        criteria[2].OverPoints.text = QString::fromUtf8(c.overPoints);
        cell(2).limitCount = qint16(c.limitCount);
        cell(2).limitPoints = c.limitPoints;
        EXPECT_EQ(shut(), c.shut ? std::set<int>{2} : std::set<int>{}) << c.overCount << "/" << c.overPoints;
        EXPECT_EQ(open().contains(2), !c.shut) << c.overCount << "/" << c.overPoints;
        // Shutting level 2 does not take back the clearing that opened level 3.
        EXPECT_TRUE(open().contains(3)) << "the next level stays open";
    }
}

TEST_F(LevelButtonsTest, ALevelThatDoesNotPassOnIsNotTestedForOverPractice)
{
    // Level 2 is overdone but not cleared. It stays open, so the student can still clear it and go
    // on.
    overdo(2);
    EXPECT_TRUE(open().contains(2));
    EXPECT_TRUE(shut().empty());
}

TEST(LevelMenu, PracticeLevelsRunWithSixHundredSecondsAndShowNoList)
{
    ProgramProfile profile;
    applyProfileStep2(profile);
    CriteriaTable criteria{};
    for (CriteriaRow &row : criteria) row.TargetTime = row.LowestTime = 40;
    applyPracticeCriteria(profile, criteria);
    for (int i = 1; i <= 24; ++i) {
        const bool practice = PracticeLevels.contains(i);
        EXPECT_EQ(isPracticeLevel(profile.LevelNames[i]), practice) << i;
        EXPECT_EQ(criteria[i].TargetTime, practice ? 600 : 40) << i;
        EXPECT_EQ(criteria[i].LowestTime, practice ? 600 : 40) << i;
    }
    // Row 25 lies beyond the 24 levels and keeps its 40 seconds.
    EXPECT_EQ(criteria[25].TargetTime, 40);
}

TEST(LevelMenu, ScrollPositionsRunFromOneToTwentyOne)
{
    // Four of the 24 columns fit, so the last position is 24 - 4 + 1 = 21, which shows levels 21
    // to 24.
    const LevelStrip fourByThree = levelStrip(24, 0, 15360);
    EXPECT_TRUE(fourByThree.scrollShown);
    EXPECT_EQ(fourByThree.scrollMaximum, 21);
    struct Case {
        int stored, active;
    };
    // A stored position outside 1 to 21 falls back to 1, not to the nearest end: 22 gives 1.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{21, 21}, Case{22, 1}, Case{30, 1}})
        EXPECT_EQ(activeLevelMenuScroll(c.stored, fourByThree.scrollMaximum), c.active) << c.stored;
    // The second argument here is the number of levels, not the highest position; 25 is past 24
    // and starts again at 1.
    EXPECT_EQ(scrolledLevelMenuScroll(21, 24), 21);
    EXPECT_EQ(scrolledLevelMenuScroll(25, 24), 1);
}

TEST(LevelMenu, TheStripShowsOnlyWholeColumnsAndWideScreensShowMore)
{
    struct Case {
        const char *screen;
        int levels, left, right;
        int width, visible, firstLeft, scrollMaximum;
        bool scrollShown;
    };
    // The visible columns are the whole widths that fit, at most the number of levels. For 16:9
    // the screen is 20480 wide, which holds 5 columns of 3456. Their 17280 leave 3200, half on
    // each side, so the first starts at -2560 + 1600 = -960. The 4:3 rows start at 307 instead,
    // and four levels there get wider columns and no scrolling.
    for (const Case c : {
             Case{"4:3, four levels", 4, 0, 15360, 3648, 4, 307, 1, false},
             Case{"4:3, five levels", 5, 0, 15360, 3456, 4, 307, 2, true},
             Case{"4:3", 24, 0, 15360, 3456, 4, 307, 21, true},
             Case{"16:9", 24, -2560, 17920, 3456, 5, -960, 20, true},
             Case{"16:10", 24, -1536, 16896, 3456, 5, -960, 20, true},
             Case{"32:9", 24, -12800, 28160, 3456, 11, -11328, 14, true},
             Case{"32:9, six levels", 6, -12800, 28160, 3456, 6, -2688, 1, false},
         }) {
        const LevelStrip strip = levelStrip(c.levels, c.left, c.right);
        EXPECT_EQ(strip.columnWidth, c.width) << c.screen;
        EXPECT_EQ(strip.visibleColumns, c.visible) << c.screen;
        EXPECT_EQ(strip.firstLeft, c.firstLeft) << c.screen;
        EXPECT_EQ(strip.scrollMaximum, c.scrollMaximum) << c.screen;
        EXPECT_EQ(strip.scrollShown, c.scrollShown) << c.screen;
        // Every shown column lies whole on the screen.
        EXPECT_GE(strip.firstLeft, c.left) << c.screen;
        EXPECT_LE(strip.firstLeft + strip.visibleColumns * strip.columnWidth, c.right) << c.screen;
    }
}

TEST(LevelMenu, ColumnsOutsideTheShownRunAreNotPlaced)
{
    const LevelStrip strip = levelStrip(24, 0, 15360);
    struct Case {
        int level, scroll;
        std::optional<int> left;
    };
    // A column's left edge is 307 plus 3456 for each level after the scroll position: level 4 at
    // position 1 gives 307 + 3 * 3456 = 10675. Levels before the position or past the fourth
    // column have no place.
    for (const Case c :
         {Case{1, 1, 307}, Case{2, 1, 3763}, Case{4, 1, 10675}, Case{5, 1, std::nullopt}, Case{3, 3, 307},
          Case{6, 3, 10675}, Case{2, 3, std::nullopt}, Case{7, 3, std::nullopt}})
        EXPECT_EQ(levelColumnLeft(strip, c.level, c.scroll), c.left) << c.level << "/" << c.scroll;
}

TEST(LevelMenu, KeysStartLevelsOneToThirteen)
{
    struct Case {
        char16_t key;
        int levelCount, level;
    };
    // Digits give levels 1 to 9 and small letters a to d give 10 to 13. A result of 0 means no
    // level, also for a key whose level lies beyond the level count, as '5' with 4 levels.
    for (const Case c :
         {Case{u'1', 24, 1}, Case{u'9', 24, 9}, Case{u'a', 24, 10}, Case{u'd', 24, 13}, Case{u'e', 24, 0},
          Case{u'A', 24, 0}, Case{u'0', 24, 0}, Case{u'5', 4, 0}, Case{u'b', 11, 11}})
        EXPECT_EQ(levelForKey(QChar(c.key), c.levelCount), c.level) << char(c.key);
}

TEST(LevelMenu, ColumnTexts)
{
    CriteriaRow row;
    row.TargetTime = 60;
    row.ClearCount = 3;
    row.ClearPoints = 20;
    row.PointRate = 1.5f;
    row.RecentWindowDays.text = QStringLiteral("14");
    const SummaryCell none{};
    // The six values all differ, so a text built from the wrong field shows up.
    SummaryCell some{};
    some.todayPoints = 15;
    some.recentPoints = 10;
    some.totalPoints = 60;
    some.todayCount = 3;
    some.doneCount = 12;
    some.recentCount = 2;
    struct Case {
        QString actual;
        const char *expected;
    };
    CriteriaRow open = row;
    open.ClearPoints = 9999;
    // Minutes are cut, not rounded: 3659 - 3000 = 659 seconds give 10. A summary without attempts
    // and a level asking for 9999 points show dashes instead of numbers. The student's name loses
    // its outer blanks but keeps the full-width space inside.
    for (const Case &c :
         {Case{startButtonCaption(3), "ｽﾀｰﾄ(&3)"}, Case{todayCountsText(none), "-----"},
          Case{todayCountsText(some), "3回/15点"}, Case{totalCountsText(none), "------"},
          Case{totalCountsText(some), "12回/60点"}, Case{recentWindowText(row, some), "最近14日=2回 / 10点"},
          Case{criteriaText(row), "目標=60秒 3回/20点(×1.5)"}, Case{criteriaText(open), "目標=60秒 --------"},
          Case{minutesSinceSignInText(3600 + 59, 3600 - 600), "起動後10分"},
          Case{studentText(QStringLiteral("小３"), QStringLiteral(" 山田　花子  ")), "小３ 山田　花子"},
          Case{siteText(QStringLiteral("みどり塾"), 12), "みどり塾:12"}})
        EXPECT_EQ(c.actual.toStdString(), c.expected);
    EXPECT_EQ(subjectFontSize(QStringLiteral("ことわざ")), 24);
    EXPECT_EQ(subjectFontSize(QStringLiteral("ことわざことわざとか")), 20);
}

TEST(LevelMenu, TodaysTotalCountsEveryLevel)
{
    SummaryTables &s = summaryTables();
    s.clear();
    s.cell(1, 7).todayCount = 2;
    // Level 35 is beyond the 24 menu levels but still counts: 2 + 5 = 7. The 9 attempts belong to
    // student 8 and stay out.
    s.cell(35, 7).todayCount = 5;
    s.cell(2, 8).todayCount = 9;
    EXPECT_EQ(todayTotalText(s, 7).toStdString(), "本日総回数＝7回");
    s.clear();
}
