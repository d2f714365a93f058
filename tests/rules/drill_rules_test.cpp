/*
 * Exercises the rules behind the drill without opening a window: choosing a level's proverbs,
 * listing their parts, judging answers, drawing questions and cards, and working out the time bar,
 * the clock and the status texts. Question sets come either from a table filled in memory or from
 * an encoded file in a temporary installation. Two things are shared beyond a single test, the
 * random source and the summary tables, and the tests that change them put them back.
 */
#include "core/shared_state.h"
#include "drill/drill_rules.h"
#include "platform/file_error.h"
#include "platform/random.h"
#include "school/question_file.h"
#include "tests/support/installation.h"

#include <deque>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The sort keys default to the same value for tests in which the order of the lists does not
// matter. Solved is not given and keeps its default.
ProverbEntry proverb(const QString &partA, const QString &partB, const QString &keyA = QStringLiteral("あ"),
                     const QString &keyB = QStringLiteral("あ"))
{
    return {partA, partB, QStringLiteral("問題"), keyA, keyB};
}

// Draws answer from a script, in order.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::deque<double> draws) : m_draws(std::move(draws))
    {
        // The hook captures this object, so it must stay in scope for as long as the code under
        // test draws.
        platform::setRandomForTesting([this] {
            // front() on an empty deque is undefined, so a script needs at least as many numbers
            // as the code will draw.
            const double r = m_draws.front();
            m_draws.pop_front();
            return r;
        });
    }
    // An empty function takes the hook out again; otherwise later draws would reach into the
    // destroyed script.
    ~ScriptedRandom() { platform::setRandomForTesting({}); }
    // Lets a test prove how many draws were made, not just what came of them.
    size_t left() const { return m_draws.size(); }

private:
    std::deque<double> m_draws;
};

QStringList texts(const std::vector<PartListRow> &rows)
{
    QStringList lines;
    for (const PartListRow &row : rows) lines << row.text;
    return lines;
}

QStringList parts(const std::vector<PartListRow> &rows)
{
    QStringList found;
    for (const PartListRow &row : rows) found << row.part;
    return found;
}

// The path is relative to the installation's root, while loadQuestionSet is given the program
// folder and adds the file name itself.
const QString StoredQuestionFile = QStringLiteral("kotowaza/ことわざ２vv.ccc");

} // namespace

TEST(DrillQuestionSet, TakesTheRowsOfTheLevelsGroupInFileOrder)
{
    QuestionTable table;
    // The cells are the group, the two sort keys, part A, part B and the question text, in that
    // order.
    table.fillRow(1, {"1", "い", "ぼ", "犬も歩けば", "棒に当たる", "出歩くと"});
    table.fillRow(2, {"2", "さ", "お", "猿も木から", "落ちる", "木登り"});
    table.fillRow(3, {"3", "は", "だ", "花より", "団子", "花"});
    // The group is written with a leading space and must still be read as 2.
    table.fillRow(4, {" 2", "い", "ま", "急がば", "回れ", "急ぐ"});
    table.QuestionRowCount = 4;

    // Levels 4, 5 and 6 share group 2, so all three must give the same two rows. Level 22 belongs
    // to a group with no rows here and gives an empty set, not an error.
    for (int level : {4, 5, 6}) {
        const std::vector<ProverbEntry> set = questionSet(table, level, "q");
        ASSERT_EQ(set.size(), 2u) << level;
        EXPECT_EQ(set[0].PartA, "猿も木から");
        EXPECT_EQ(set[0].PartB, "落ちる");
        EXPECT_EQ(set[0].QuestionText, "木登り");
        EXPECT_EQ(set[0].KeyA, "さ");
        EXPECT_EQ(set[0].KeyB, "お");
        EXPECT_EQ(set[1].PartA, "急がば");
        EXPECT_FALSE(set[0].Solved || set[1].Solved);
    }
    EXPECT_TRUE(questionSet(table, 22, "q").empty());
    // Rows after QuestionRowCount are left from an earlier, longer file.
    table.QuestionRowCount = 3;
    EXPECT_EQ(questionSet(table, 5, "q").size(), 1u);
}

TEST(DrillQuestionSet, MoreThanAHundredProverbsInAGroupIsAnErrorOfTheFile)
{
    QuestionTable table;
    for (int row = 1; row <= 101; ++row)
        table.fillRow(row, {"1", "あ", "い", QStringLiteral("前%1").arg(row), "後", "問"});
    // Row 101 is filled but not yet counted, which makes exactly one hundred the largest set that
    // is accepted. Raising the count by one then fails at that row.
    table.QuestionRowCount = 100;
    EXPECT_EQ(questionSet(table, 1, "q").size(), 100u);
    table.QuestionRowCount = 101;
    try {
        questionSet(table, 1, "ことわざ２vv.ccc");
        FAIL() << "no error";
    } catch (const platform::FileError &error) {
        EXPECT_EQ(error.path(), "ことわざ２vv.ccc");
        EXPECT_EQ(error.line(), 101);
    }
}

// The drill reads the stored file beside the program each time a level starts.
TEST(DrillQuestionSet, IsLoadedFromTheStoredQuestionFileOfTheProgramFolder)
{
    const TempInstallation installation;
    installation.write(StoredQuestionFile,
                       encodeQuestionText({"1,い,ぼ,犬も歩けば,棒に当たる,出歩くと",
                                           "2,さ,お,猿も木から,落ちる,木登り", "2,い,ま,急がば,回れ,急ぐ"},
                                          "fixture"));
    // Level 5 takes the two rows of group 2 and skips the first line, which belongs to group 1 and
    // is what level 1 gets.
    const std::vector<ProverbEntry> set = loadQuestionSet(installation.programFolder(), 5);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].PartA, "猿も木から");
    EXPECT_EQ(set[0].PartB, "落ちる");
    EXPECT_EQ(set[0].QuestionText, "木登り");
    EXPECT_EQ(set[0].KeyA, "さ");
    EXPECT_EQ(set[0].KeyB, "お");
    EXPECT_EQ(set[1].PartA, "急がば");
    EXPECT_EQ(loadQuestionSet(installation.programFolder(), 1).size(), 1u);
    EXPECT_TRUE(loadQuestionSet(installation.programFolder(), 22).empty());

    // A file written again since is read again.
    installation.write(StoredQuestionFile, encodeQuestionText({"2,は,だ,花より,団子,花"}, "fixture"));
    // The same call now returns the new text, so the set may not be cached between levels.
    const std::vector<ProverbEntry> again = loadQuestionSet(installation.programFolder(), 5);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].PartA, "花より");
}

// Each fault names the stored file, the one a teacher has to mend.
TEST(DrillQuestionSet, AFaultyQuestionFileIsAnErrorNamingTheStoredFile)
{
    const TempInstallation installation;
    const QString stored = installation.programFolder() + QStringLiteral("ことわざ２vv.ccc");
    // Turns the exception into a value, so that the path and line can be checked after the call;
    // no value means that the file loaded.
    const auto errorOf = [&](int level) -> std::optional<platform::FileError> {
        try {
            loadQuestionSet(installation.programFolder(), level);
        } catch (const platform::FileError &error) {
            return error;
        }
        return std::nullopt;
    };

    std::optional<platform::FileError> missing = errorOf(1);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->path(), stored);

    installation.writeBytes(StoredQuestionFile, "1,a,b,plain,text,left unscrambled\r\n");
    std::optional<platform::FileError> plain = errorOf(1);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->path(), stored);
    EXPECT_EQ(plain->line(), 1);

    QStringList lines{"2,は,だ,花より,団子,花"};
    for (int row = 1; row <= RoundSizeLimit + 1; ++row)
        lines << QStringLiteral("1,あ,い,前%1,後,問").arg(row);
    installation.write(StoredQuestionFile, encodeQuestionText(lines, "fixture"));
    std::optional<platform::FileError> tooMany = errorOf(2);
    ASSERT_TRUE(tooMany);
    EXPECT_EQ(tooMany->path(), stored);
    EXPECT_EQ(tooMany->line(), RoundSizeLimit + 2);
    // The other group of the same file still loads.
    EXPECT_EQ(loadQuestionSet(installation.programFolder(), 5).size(), 1u);
}

TEST(DrillRules, QuestionTextsUpTo27CharactersAreCentred)
{
    EXPECT_EQ(questionAlignment(QString(27, u'あ')), Qt::AlignCenter);
    EXPECT_EQ(questionAlignment(QString(28, u'あ')), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(questionAlignment(QString()), Qt::AlignCenter);
}

TEST(DrillRules, PartListsAreGroupedByKeyInListOrderAndKeepEveryEntry)
{
    const std::vector<ProverbEntry> set{
        proverb("猿も木から", "落ちる", "さ", "お"), proverb("犬も歩けば", "棒に当たる", "い", "ぼ"),
        proverb("急がば", "回れ", "い", "ま"), proverb("急がば", "急げ", "い", "い")};
    // Rows with the same key do not follow the set: 犬も歩けば comes before 急がば there but after it
    // here. The two entries with the same part A both stay, since each has its own part B.
    EXPECT_EQ(texts(partAListRows(set)),
              (QStringList{"い 急がば", "い 急がば", "い 犬も歩けば", "さ 猿も木から"}));
    EXPECT_EQ(texts(partBListRows(set)), (QStringList{"い 急げ", "お 落ちる", "ぼ 棒に当たる", "ま 回れ"}));
    EXPECT_EQ(parts(partAListRows(set)), (QStringList{"急がば", "急がば", "犬も歩けば", "猿も木から"}));
    EXPECT_EQ(parts(partBListRows(set)), (QStringList{"急げ", "落ちる", "棒に当たる", "回れ"}));
}

// A row stands for its part whatever its line reads: a blank sort key shortens the line,
// and the part still comes whole.
TEST(DrillRules, APartListRowKeepsItsWholePartBesideItsLine)
{
    const std::vector<ProverbEntry> set{proverb("花より", "団子", "", "だんご")};
    const std::vector<PartListRow> partA = partAListRows(set);
    ASSERT_EQ(partA.size(), 1u);
    EXPECT_EQ(partA[0].text, " 花より");
    EXPECT_EQ(partA[0].part, "花より");
    const std::vector<PartListRow> partB = partBListRows(set);
    ASSERT_EQ(partB.size(), 1u);
    // The line shows just the first character of the key, だ from だんご. Cutting the part out of the
    // line by position would therefore depend on the key, which is why the row carries the part
    // separately.
    EXPECT_EQ(partB[0].text, "だ 団子");
    EXPECT_EQ(partB[0].part, "団子");
    EXPECT_TRUE(isRightAnswer(set[0], partA[0].part, partB[0].part));
}

TEST(DrillRules, AnAnswerIsRightWhenThePartsReadAsTheProverb)
{
    const ProverbEntry question = proverb("急がば", "回れ");
    struct Case {
        const char *partA;
        const char *partB;
        bool right;
    };
    // The two parts are joined and compared with the joined proverb, so 急が + ば回れ matches 急がば + 回れ.
    // A missing part leaves the text too short and the answer wrong.
    for (const Case &c : {Case{"急がば", "回れ", true},
                          // The same text from another entry, or split elsewhere, reads the same.
                          Case{"急が", "ば回れ", true}, Case{"急がば", "急げ", false},
                          // Only one of the two lists used.
                          Case{"急がば", "", false}, Case{"", "回れ", false}, Case{"", "", false}})
        EXPECT_EQ(isRightAnswer(question, c.partA, c.partB), c.right) << c.partA << "+" << c.partB;
}

TEST(DrillRules, QuestionsAreDrawnAgainWhileSolved)
{
    std::vector<ProverbEntry> set{proverb("一", "1"), proverb("二", "2"), proverb("三", "3"),
                                  proverb("四", "4")};
    set[0].Solved = set[2].Solved = true;
    {
        // With four questions, 0.1 falls on question 1 and 0.6 on question 3, both solved, and 0.3
        // on question 2, which is open. The result counts from 1, and no draws may be left over.
        ScriptedRandom random({0.1, 0.6, 0.3});
        EXPECT_EQ(drawQuestion(set), 2);
        EXPECT_EQ(random.left(), 0u);
    }
    EXPECT_EQ(solvedCount(set), 2);
    set[1].Solved = set[3].Solved = true;
    // With every question solved, 0 is returned; drawing again until an open one turned up would
    // never end.
    EXPECT_EQ(drawQuestion(set), 0);
}

TEST(DrillRules, AHalfTestGivesPartBUpToAnEvenDraw)
{
    EXPECT_EQ(partShownFirst(0.0), ShownPart::PartB);
    // Exactly 0.5 still belongs to part B.
    EXPECT_EQ(partShownFirst(0.5), ShownPart::PartB);
    EXPECT_EQ(partShownFirst(0.5001), ShownPart::PartA);
}

TEST(DrillRules, ProverbReadingsAreNamedByTheFirstThreeCharactersOfPartA)
{
    // The full-width １ or ２ at the end tells the two readings apart. A part A shorter than three
    // characters is used whole, and the path has no file extension.
    EXPECT_EQ(proverbSoundPath("/p/", "犬も歩けば", ProverbReading::Proverb), "/p/犬も歩１");
    EXPECT_EQ(proverbSoundPath("/p/", "犬も歩けば", ProverbReading::Question), "/p/犬も歩２");
    EXPECT_EQ(proverbSoundPath("/p/", "花", ProverbReading::Question), "/p/花２");
}

TEST(DrillRules, FlashCardsCycleOverTheCardsNotLearnt)
{
    std::vector<bool> learnt{false, true, false, false};
    // Card numbers count from 1, and the search starts after the given card, so 0 means the
    // beginning. From card 1 it skips the learnt card 2 and gives 3; from card 4 it wraps round to
    // 1.
    EXPECT_EQ(nextUnlearntCard(learnt, 0), 1);
    EXPECT_EQ(nextUnlearntCard(learnt, 1), 3);
    EXPECT_EQ(nextUnlearntCard(learnt, 4), 1);
    EXPECT_EQ(unlearntCount(learnt), 3);
    learnt = {true, true, false, true};
    EXPECT_EQ(nextUnlearntCard(learnt, 3), 3); // the last card left comes again
    learnt[2] = true;
    // 0 means that no card is left to show.
    EXPECT_EQ(nextUnlearntCard(learnt, 3), 0);
    EXPECT_EQ(unlearntCount(learnt), 0);
}

TEST(DrillTimeBar, TheLowestTimeMarksOneFifthOfTheTrack)
{
    // The arguments are the track width, the lowest time and the target time. The limit is 5 * 40
    // = 200 seconds, so the target mark lies at 15120 * 25 / 200 = 1890.
    const TimeBar bar(15120, 40, 25);
    EXPECT_EQ(bar.timeLimit(), 200);
    EXPECT_EQ(bar.lowestWidth(), 15120 / 5);
    EXPECT_EQ(bar.targetWidth(), 1890);
    EXPECT_EQ(bar.elapsedWidth(0), 0);
    EXPECT_EQ(bar.elapsedWidth(40), bar.lowestWidth());
    EXPECT_EQ(bar.elapsedWidth(25), bar.targetWidth());
    EXPECT_FALSE(bar.timedOut(199));
    // One second before the limit the bar is not yet full; from the limit on it stays at the
    // track's width however long the drill runs.
    EXPECT_LT(bar.elapsedWidth(199), 15120);
    EXPECT_TRUE(bar.timedOut(200));
    EXPECT_EQ(bar.elapsedWidth(200), 15120);
    EXPECT_EQ(bar.elapsedWidth(5000), 15120);
}

// The longest lowest time the criteria take times out below the result times that mean no
// result; a lowest time edited by hand beyond it cannot overflow the time limit either.
TEST(DrillTimeBar, TheTimeLimitOfAnyLowestTimeFitsItsType)
{
    const TimeBar longest(15120, qint32(LongestCriteriaTime), qint32(LongestCriteriaTime));
    // Five times 19999. The limit has to stay below NoPointsFrom, or a time-out could be taken for
    // a time without a result.
    EXPECT_EQ(longest.timeLimit(), 99995);
    EXPECT_LT(longest.timeLimit(), NoPointsFrom);
    EXPECT_EQ(longest.lowestWidth(), 15120 / 5);
    EXPECT_FALSE(longest.timedOut(99994));
    EXPECT_TRUE(longest.timedOut(99995));

    const TimeBar edited(15120, std::numeric_limits<qint32>::max(), 429496730);
    // The limit must be worked out in 64 bits, as five times the largest qint32 does not fit in
    // 32. At that scale 60 seconds come to less than one unit of the track, hence the width of 0.
    EXPECT_EQ(edited.timeLimit(), 5 * qint64(std::numeric_limits<qint32>::max()));
    EXPECT_FALSE(edited.timedOut(std::numeric_limits<qint32>::max()));
    EXPECT_EQ(edited.lowestWidth(), 15120 / 5);
    EXPECT_EQ(edited.elapsedWidth(60), 0);
}

TEST(DrillTimeBar, MarksStayOnTheTrackAndALevelWithoutALowestTimeHasNoScale)
{
    // The limit is 50 seconds, so a target of 60 would lie at 18144 and is held to the end of the
    // track.
    EXPECT_EQ(TimeBar(15120, 10, 60).targetWidth(), 15120);
    // A lowest time of 0 gives a limit of 0, which no width can be divided by. The level counts as
    // timed out from the start and the bar is full at once.
    const TimeBar none(15120, 0, 30);
    EXPECT_EQ(none.timeLimit(), 0);
    EXPECT_EQ(none.targetWidth(), 0);
    EXPECT_TRUE(none.timedOut(0));
    EXPECT_EQ(none.elapsedWidth(0), 15120);
}

TEST(DrillClock, ElapsedSecondsRoundHalvesToEvenAndRunPastMidnight)
{
    const QDateTime start(QDate(2026, 12, 15), QTime(10, 0, 0));
    struct Case {
        qint64 ms;
        qint32 seconds;
    };
    // A half goes to the even neighbour, so 1500 and 2500 ms both give 2 and 3500 gives 4. If the
    // clock is set back during a drill the result is negative, not 0.
    for (const Case &c : {Case{0, 0}, Case{499, 0}, Case{500, 0}, Case{501, 1}, Case{1500, 2}, Case{2500, 2},
                          Case{3500, 4}, Case{40'000, 40}, Case{-500, 0}, Case{-1500, -2}})
        EXPECT_EQ(elapsedSeconds(start, start.addMSecs(c.ms)), c.seconds) << c.ms;

    // Ten seconds remain before midnight and 70 follow, which gives 80 because the dates take part
    // in the difference.
    const QDateTime late(QDate(2026, 12, 15), QTime(23, 59, 50));
    EXPECT_EQ(elapsedSeconds(late, QDateTime(QDate(2026, 12, 16), QTime(0, 1, 10))), 80);
}

TEST(DrillClock, MinutesSinceSignInAreWholeAndCountOnPastMidnight)
{
    // Both times are seconds since midnight, 36000 being ten o'clock. Started minutes do not
    // count, so 59.9 seconds give 0.
    EXPECT_EQ(minutesSinceSignIn(36000 + 59.9, 36000), 0);
    EXPECT_EQ(minutesSinceSignIn(36000 + 60, 36000), 1);
    EXPECT_EQ(minutesSinceSignIn(36000 + 3599, 36000), 59);
    // Signed in at 23:55 and now 00:05: 300 - 86100 is negative, and adding a day of 86400 seconds
    // gives 600, or 10 minutes.
    EXPECT_EQ(minutesSinceSignIn(300, 86400 - 300), 10);
}

TEST(DrillStatus, SubjectTitlesLongerThanNineCharactersShrink)
{
    EXPECT_EQ(subjectFontPoints("ことわざ"), 16.8);
    EXPECT_EQ(subjectFontPoints(QString(9, u'あ')), 16.8);
    EXPECT_EQ(subjectFontPoints(QString(10, u'あ')), 14);
}

TEST(DrillStatus, TodaysAttemptNumbersCountCompletedAttemptsAndAreADashOnPractice)
{
    // The tables are shared by the whole program, so they are cleared before use and again at the
    // end to keep these counts out of other tests.
    SummaryTables &s = summaryTables();
    s.clear();
    const int student = 7;
    s.cell(2, student).todayCount = 3;
    s.cell(6, student).todayCount = 1;
    s.cell(MaxLevel, student).todayCount = 2;
    s.cell(6, student + 1).todayCount = 5;
    // The text names the attempt now under way: 3 + 1 + 2 completed ones over the levels, plus
    // one, make 7. The 5 of the next student must not be added.
    EXPECT_EQ(todayAttemptText(s, student, false), "7");
    EXPECT_EQ(levelAttemptText(s, 6, student, false), "2");
    // Nothing is completed on level 5 yet, so this is attempt 1.
    EXPECT_EQ(levelAttemptText(s, 5, student, false), "1");
    EXPECT_EQ(todayAttemptText(s, student, true), "－");
    EXPECT_EQ(levelAttemptText(s, 4, student, true), "－");
    s.clear();
}
