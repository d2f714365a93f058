/*
 * Tests how a drill ends: the attempt is appended to the results file, compared with the best
 * times and then shown on the result screen. The code under test works on state shared across the
 * program, so init writes the data files, loads them and sets the student and level, and each case
 * then adds its results and the finished time. Some cases go through finishDrill or recordAttempt,
 * while others set the outcome by hand and open the screen directly. The screen works in two
 * steps, first the texts and sounds and then, on a timer tick, the buttons; the cases trigger that
 * tick themselves.
 */
#include "core/config.h"
#include "core/cover_form.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "drill/drill_form.h"
#include "drill/drill_session.h"
#include "drill/result_form.h"
#include "menu/level_menu_form.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/random.h"
#include "platform/wait.h"
#include "records/results_store.h"
#include "records/summaries.h"
#include "school/installation_results.h"
#include "school/question_file.h"
#include "school/roster.h"
#include "tests/forms/form_test_environment.h"
#include "tests/support/form_controls.h"
#include "tests/support/installation.h"
#include "tests/support/recording_sound_backend.h"
#include "tests/support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using platform::FormManager;

namespace {

// The seven seconds matter: the stored time of day is compared to the second.
const QDateTime Now(QDate(2026, 12, 15), QTime(10, 0, 7));
constexpr qint16 Student = 7;
constexpr qint16 TestLevel = 23; // レベル８－１
constexpr qint16 FinalLevel = 24;

// Every level: target 100 s, lowest passing time 150 s, cleared by 2 attempts and 10 points
// within 7 days (an attempt of 100 s earns 5 x 1.5 = 7), overdone by 5 attempts in one day.
QString criteriaText()
{
    QString text =
        QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\r\n");
    // In the order of the heading: target 100, lowest time 150, 10 points, 2 attempts, factor 1.5,
    // 5 attempts a day, 0, 7 days, 1. Two attempts of 100 s earn 7 + 7 = 14 points and clear a
    // level; one earns 7 and does not.
    for (int level = 1; level <= 24; ++level) text += QStringLiteral("100,150,10,2,1.5,5,0,7,1,,,\r\n");
    return text;
}

// Each group is a heading, its sound names and a closing "*". The group for personal records has
// two names, so the choice between them depends on the random number.
const char *const SoundsText = "正解音2\r\n正解1\r\n*\r\n間違い音2\r\n間違い1\r\n*\r\n"
                               "自己最高音2\r\n自己1\r\n自己2\r\n*\r\n不合格音1\r\n惜しい1\r\n*\r\n";

// Two proverbs a group, so that the drill form finds its questions when "もう一度" opens it.
QString questionText()
{
    QStringList lines;
    // The same two proverbs serve each of the eight groups, 16 lines in all.
    for (int group = 1; group <= 8; ++group) {
        lines << QStringLiteral("%1,い,ぼ,犬も歩けば,棒に当たる,出歩くと思わぬことにあう。").arg(group);
        lines << QStringLiteral("%1,さ,お,猿も木から,落ちる,名人でも失敗することがある。").arg(group);
    }
    return encodeQuestionText(lines, QStringLiteral("test"));
}

QLabel *label(QWidget *form, const char *name)
{
    return control<QLabel>(form, name);
}

} // namespace

class ResultScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        beginFormCase(Now);
        installation = std::make_unique<TempInstallation>();
        installation->write(u"data/kotowaza/タイム回数データ.txt"_qs, criteriaText());
        installation->write(u"data/音フォルダ/新音ファイル.txt"_qs, QString::fromUtf8(SoundsText));
        installation->write(u"data/新名簿.txt"_qs, u"7,2016,0,0,\"青木 陽翔\",0,\"\",\"\"\r\n"_qs);
        installation->write(u"kotowaza/ことわざ２vv.ccc"_qs, questionText());
        // Comes after the files are written, so that they are in place when the configuration is
        // read.
        loadConfiguration(installation->programFolder());
        applyProfileStep2(programProfile());
        // 0.6 lies in the upper half, so of the two sounds for a personal record the second, 自己2,
        // is played.
        platform::setRandomForTesting([] { return 0.6; });

        SharedState &h = sharedState();
        // No case signs in, so the student and the level are set directly. The name is padded to
        // 20 characters, and the screen has to take the padding off again.
        h.CurrentBangou = Student;
        h.CurrentStudentName = u"青木 陽翔"_qs.leftJustified(20);
        h.LevelIndex = TestLevel;
    }
    void cleanup()
    {
        endFormCase();
        installation.reset();
    }

    // --- The finish ---

    void finishRecordsTheAttemptOnceAndOpensTheResultScreen()
    {
        // The student's own best is 150 and the other student's is 90, so 120 beats the first but
        // not the second.
        writeResults({attempt(Student, TestLevel, 150, -1), attempt(8, TestLevel, 90, -1)});
        QVERIFY(computeSummaries()); // as the level menu left them
        drillSession().ElapsedSeconds = 120;
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;

        int paused = 0;
        QString coverDuringPause;
        std::array<bool, 2> flagsDuringPause{};
        qint64 sizeAfterSecondRequest = 0;
        // Takes the place of the pause and looks at the state in the middle of finishDrill. The
        // cover is gone and the flags are cleared once the method returns, so they are copied
        // here. The nested finishDrill must come back without adding a record.
        platform::setWaitForTesting([&](int milliseconds) {
            paused = milliseconds;
            coverDuringPause = forms.current() ? forms.current()->objectName() : QString();
            flagsDuringPause = sharedState().RecordFlags;
            finishDrill(); // the drill's clock asking again during the pause
            sizeAfterSecondRequest = resultsSize();
        });
        finishDrill();

        QCOMPARE(paused, 1000);
        QCOMPARE(coverDuringPause, u"BASEFRM"_qs);
        QCOMPARE(flagsDuringPause, (std::array<bool, 2>{true, false})); // 120 beats 150, not the class's 90
        // A record takes 44 bytes: two were written beforehand and one was added. The size is the
        // same during the pause and after it, so the second request stored nothing.
        QCOMPARE(sizeAfterSecondRequest, 3 * 44);
        QCOMPARE(resultsSize(), 3 * 44);
        QCOMPARE(sharedState().ResultTime, 120);

        // Records are counted from 1, so the new one is number 3.
        const std::optional<ResultRecord> stored = readResult(resultsPath(), 3);
        QVERIFY(stored);
        // Dates are stored as days since 30 December 1899, and 15 December 2026 is day 46371. The
        // time of day is a fraction of a day kept in a field of its own, which is why it has to be
        // below 1.
        QCOMPARE(stored->date, 46371.0); // 2026-12-15, no time of day
        QCOMPARE(timeFromOle(stored->time), QTime(10, 0, 7));
        QVERIFY(stored->time < 1);
        QCOMPARE(stored->Bangou, Student);
        QCOMPARE(stored->level, TestLevel);
        QCOMPARE(stored->resultTime, 120);
        const QByteArray bytes = stored->encode();
        // These 15 characters are the text part of the record, padded with spaces. The last 5
        // bytes are zero and bring it to 39 + 5 = 44.
        QCOMPARE(bytes.mid(24, 15), QByteArray("01234     0    "));
        QCOMPARE(bytes.mid(39, 5), QByteArray(5, '\0'));

        ResultForm *screen = forms.find<ResultForm>();
        QVERIFY(screen);
        QCOMPARE(forms.current(), screen);
        QVERIFY(!forms.find<CoverForm>());
        QCOMPARE(label(screen, "Label18")->text(), u"今の成績：120秒"_qs);
        QCOMPARE(label(screen, "Label20")->text(), u"新記録おめでとう"_qs);
        // 120 s is also within the lowest passing time of 150 s, but the record sound takes the
        // place of the passing sound, so one file is played.
        QCOMPARE(sounds.played, QStringList{installation->soundFolder() + u"自己2.wav"_qs});
        // The screen clears the flags once it has announced them, so a record is not announced
        // twice.
        QCOMPARE(sharedState().RecordFlags, (std::array<bool, 2>{false, false}));

        finishDrill(); // after the result screen opened: still nothing
        QCOMPARE(resultsSize(), 3 * 44);
        QVERIFY(messages.shown.isEmpty());
    }

    void aFailedAppendClaimsNoRecordAndEndsTheProgram()
    {
        QVERIFY(computeSummaries());  // no results yet: any time would be a record
        // A file cannot be opened for writing where a folder of that name stands, so the append
        // fails.
        QDir().mkpath(resultsPath()); // a folder where the results file belongs
        drillSession().ElapsedSeconds = 120;
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;

        finishDrill();

        QVERIFY(messages.ended);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown.first().text.startsWith(u"成績ランダムファイル記録"_qs));
        QVERIFY(messages.shown.first().text.contains(u"この結果は記録されませんでした。"_qs));
        // 120 would beat 99999, the value for no time yet, but neither the flags nor the tables
        // may change when the attempt was not stored.
        QCOMPARE(sharedState().RecordFlags, (std::array<bool, 2>{false, false}));
        QCOMPARE(resultTables().bestTime[TestLevel][Student], 99999);
        QCOMPARE(resultTables().levelRecord[TestLevel], 99999);
        QVERIFY(!forms.find<CoverForm>());
        QVERIFY(!forms.find<ResultForm>());
        QVERIFY(sounds.played.isEmpty());
        // The ending is state of the whole program and would otherwise carry over into the cases
        // that follow.
        platform::clearProgramEnding();
    }

    void recordFlagsCompareWithTheStoredBestTimes_data()
    {
        QTest::addColumn<qint32>("ownBest"); // 0: no attempt yet
        QTest::addColumn<qint32>("classBest");
        QTest::addColumn<qint32>("result");
        QTest::addColumn<bool>("personal");
        QTest::addColumn<bool>("levelRecord");
        // A time must be strictly lower to count. 120 against 120 gives no record and 119 gives
        // both, since the student's best is then also the best of the level. A time-out is stored
        // as 99999 and so cannot beat the empty table.
        QTest::newRow("first attempt beats 99999") << 0 << 0 << 120 << true << true;
        QTest::newRow("the class was faster") << 0 << 90 << 120 << true << false;
        QTest::newRow("equal to the best") << 120 << 0 << 120 << false << false;
        QTest::newRow("one second faster") << 120 << 0 << 119 << true << true;
        QTest::newRow("time-out on a fresh level") << 0 << 0 << 99999 << false << false;
    }
    void recordFlagsCompareWithTheStoredBestTimes()
    {
        QFETCH(qint32, ownBest);
        QFETCH(qint32, classBest);
        QFETCH(qint32, result);
        QList<ResultRecord> records;
        // A 0 leaves the record out, so the table keeps its starting value for that student.
        if (ownBest) records << attempt(Student, TestLevel, ownBest, -3);
        if (classBest) records << attempt(8, TestLevel, classBest, -3);
        writeResults(records);
        QVERIFY(computeSummaries());
        ScriptedMessages messages;
        sharedState().ResultTime = result;

        // Called directly, which leaves out the cover, the pause and the result screen.
        recordAttempt(TestLevel);

        QTEST(sharedState().RecordFlags[0], "personal");
        QTEST(sharedState().RecordFlags[1], "levelRecord");
        QCOMPARE(resultsSize(), (records.size() + 1) * 44);
        QCOMPARE(readResult(resultsPath(), records.size() + 1)->resultTime, result);
        // The next attempt compares with this one although the file is not read again.
        QCOMPARE(resultTables().bestTime[TestLevel][Student], std::min(result, ownBest ? ownBest : 99999));
    }

    void clearedBeforeCountsAllHistoryNotTheRecentWindow_data()
    {
        QTest::addColumn<int>("earlierAttempts");
        QTest::addColumn<bool>("clearedBefore");
        QTest::newRow("one attempt, 7 points") << 1 << false;
        QTest::newRow("two attempts, 14 points") << 2 << true;
    }
    void clearedBeforeCountsAllHistoryNotTheRecentWindow()
    {
        QFETCH(int, earlierAttempts);
        QList<ResultRecord> records;
        // Thirty days back lies well outside the 7 days of the criteria.
        for (int i = 0; i < earlierAttempts; ++i) records << attempt(Student, TestLevel, 100, -30);
        writeResults(records);
        QVERIFY(computeSummaries());
        ScriptedMessages messages;
        sharedState().ResultTime = 100;

        recordAttempt(TestLevel);
        // Today's attempt does not count towards the flag. With one earlier attempt the total
        // would be 2 attempts and 14 points, enough to clear the level, yet the flag stays false.
        QTEST(sharedState().ClearedBefore, "clearedBefore");

        // A month ago is outside the recent window: the result screen judges the level
        // on today's attempt alone.
        RecordingSoundBackend sounds;
        FormManager forms;
        ResultForm *screen = showResultScreen(forms);
        QVERIFY(!label(screen, "Label2")->isVisible());
    }

    // --- The result screen ---

    void showsTheAttemptAndTodaysNumbers()
    {
        // Today holds two completed attempts on this level, one time-out and one attempt on level
        // 2. That makes 2 for the level and 3 for the day; the attempt of yesterday counts for
        // neither.
        writeResults({attempt(Student, TestLevel, 100, 0), attempt(Student, 2, 40, 0),
                      attempt(Student, TestLevel, 99999, 0), attempt(Student, TestLevel, 100, -1),
                      attempt(Student, TestLevel, 100, 0)});
        sharedState().ResultTime = 100;
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        ResultForm *screen = showResultScreen(forms);

        QCOMPARE(screen->windowTitle(), u"終了"_qs);
        QCOMPARE(label(screen, "Label15")->text(), u"ことわざ"_qs);
        QCOMPARE(label(screen, "Label16")->text(), u"レベル８－１"_qs);
        QCOMPARE(label(screen, "Label17")->text(), u"青木 陽翔"_qs);
        // Today's completed attempts: the time-out and yesterday's do not count.
        QCOMPARE(label(screen, "Label13")->text(), u" (このレベル　2回目)"_qs);
        QCOMPARE(label(screen, "Label14")->text(), u"（3回目)"_qs);
        QCOMPARE(label(screen, "Label18")->text(), u"今の成績：100秒"_qs);
        // 5 x 1.5 = 7.5, and the fraction is dropped.
        QCOMPARE(label(screen, "Label19")->text(), u"獲得ポイント：5点×1.5→7点"_qs);
        QVERIFY(label(screen, "Label2")->isVisible());
        QCOMPARE(label(screen, "Label2")->text(), u"このレベルクリア"_qs);
        QVERIFY(!label(screen, "Label20")->isVisible());

        // Sizes are compared after the scaling of the forms, so the check does not depend on the
        // screen.
        const int pixels48 = forms.scale().fontPixels(48);
        QCOMPARE(label(screen, "Label15")->font().pixelSize(), pixels48);
        QCOMPARE(label(screen, "Label17")->font().pixelSize(), pixels48);
        QCOMPARE(label(screen, "Label18")->font().pixelSize(), forms.scale().fontPixels(36));
        QVERIFY(label(screen, "Label14")->font().bold() && label(screen, "Label14")->font().italic());
        QCOMPARE(control<QWidget>(screen, "Image1")->geometry(), screen->rect());

        // The buttons wait for the half-second tick.
        auto *timer = control<QTimer>(screen, "Timer1");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 500);
        QVERIFY(!control<QPushButton>(screen, "Command4")->isVisible());
        QVERIFY(!control<QPushButton>(screen, "Command5")->isVisible());
        // Runs the handler at once instead of waiting half a second. The handler also stops the
        // timer, so it fires a single time.
        tick(screen);
        QVERIFY(!timer->isActive());
        QVERIFY(control<QPushButton>(screen, "Command4")->isVisible());
        QVERIFY(control<QPushButton>(screen, "Command5")->isVisible());
        QVERIFY(messages.shown.isEmpty());
    }

    void theNameLosesItsHalfWidthSpacesOnly()
    {
        writeResults({attempt(Student, TestLevel, 100, 0)});
        SharedState &h = sharedState();
        h.ResultTime = 100;
        // One half-width space leads, followed by a full-width one, and the padding adds more
        // half-width ones. QString::trimmed would take the full-width spaces too, because Qt
        // counts them as spaces.
        h.CurrentStudentName = u" 　ゆう　"_qs.leftJustified(20);
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        ResultForm *screen = showResultScreen(forms);
        QCOMPARE(label(screen, "Label17")->text(), u"　ゆう　"_qs);
    }

    void aTimeOutShowsNoRecordAndPlaysNothing()
    {
        writeResults({attempt(Student, TestLevel, 99999, 0)});
        SharedState &h = sharedState();
        // The flag and the time of 99999 belong together, as a time-out leaves them.
        h.TimeOver = true;
        h.ResultTime = 99999;
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        ResultForm *screen = showResultScreen(forms);

        QVERIFY(label(screen, "Label20")->isVisible());
        QCOMPARE(label(screen, "Label20")->text(), u"時間切れ"_qs);
        QCOMPARE(label(screen, "Label18")->text(), u"記録なし"_qs);
        QCOMPARE(label(screen, "Label19")->text(), u"獲得ポイント：0点×1.5→0点"_qs);
        QCOMPARE(label(screen, "Label13")->text(), u" (このレベル　0回目)"_qs);
        QVERIFY(!label(screen, "Label2")->isVisible());
        QVERIFY(sounds.played.isEmpty());
    }

    void announcesRecordsWithTheirSounds_data()
    {
        QTest::addColumn<bool>("personal");
        QTest::addColumn<bool>("levelRecord");
        QTest::addColumn<qint32>("result");
        QTest::addColumn<QString>("announced"); // empty: Label20 stays hidden
        QTest::addColumn<QString>("sound");     // empty: nothing played
        // The record rows use 160 s, which is above the passing time of 150, so the passing sound
        // cannot get mixed in. A record of the level outranks a personal one: its text and sound
        // are used whether or not both are set.
        QTest::newRow("both records")
            << true << true << 160 << u"！！！最高新記録！！！"_qs << u"最高1"_qs;
        QTest::newRow("personal record")
            << true << false << 160 << u"新記録おめでとう"_qs << u"自己2"_qs;
        QTest::newRow("record of the level")
            << false << true << 160 << u"！！！最高新記録！！！"_qs << u"最高1"_qs;
        // The limit itself still passes: 150 plays the sound and 151 does not.
        QTest::newRow("at the lowest passing time")
            << false << false << 150 << QString() << u"惜しい1"_qs;
        QTest::newRow("one second slower") << false << false << 151 << QString() << QString();
    }
    void announcesRecordsWithTheirSounds()
    {
        QFETCH(bool, personal);
        QFETCH(bool, levelRecord);
        QFETCH(qint32, result);
        QFETCH(QString, announced);
        QFETCH(QString, sound);
        writeResults({attempt(Student, TestLevel, result, 0)});
        SharedState &h = sharedState();
        h.ResultTime = result;
        h.RecordFlags = {personal, levelRecord};
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        ResultForm *screen = showResultScreen(forms);

        QCOMPARE(label(screen, "Label20")->isVisible(), !announced.isEmpty());
        if (!announced.isEmpty()) QCOMPARE(label(screen, "Label20")->text(), announced);
        const QStringList expected =
            sound.isEmpty() ? QStringList() : QStringList{installation->soundFolder() + sound + u".wav"_qs};
        QCOMPARE(sounds.played, expected);
        QCOMPARE(h.RecordFlags, (std::array<bool, 2>{false, false}));
    }

    void clearingTheFinalLevelShowsTheGoal_data()
    {
        QTest::addColumn<bool>("clearedBefore");
        QTest::addColumn<bool>("unreachableLevel"); // a level asks for 9999 attempts
        QTest::addColumn<bool>("banner");
        QTest::addColumn<bool>("passSound");
        QTest::newRow("first time") << false << false << true << true;
        QTest::newRow("again") << true << false << true << false;
        QTest::newRow("a level asks for 9999") << false << true << false << true;
    }
    void clearingTheFinalLevelShowsTheGoal()
    {
        QFETCH(bool, clearedBefore);
        QFETCH(bool, unreachableLevel);
        // Two attempts within 7 days earn 14 points, which clears the final level.
        writeResults({attempt(Student, FinalLevel, 100, -2), attempt(Student, FinalLevel, 100, 0)});
        SharedState &h = sharedState();
        h.LevelIndex = FinalLevel;
        h.ResultTime = 100;
        h.ClearedBefore = clearedBefore;
        // Index 30 lies beyond the 24 levels of the criteria file, but its count still decides
        // about the banner. The sound for passing does not depend on it.
        if (unreachableLevel) h.Criteria[30].ClearCount = 9999;
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        ResultForm *screen = showResultScreen(forms);

        auto *banner = control<QWidget>(screen, "Picture1");
        QTEST(banner->isVisible(), "banner");
        QCOMPARE(label(screen, "Label1")->text(), u"目標レベルクリア。おめでとう！"_qs);
        QVERIFY(label(screen, "Label2")->isVisible());
        // The order matters: the sound for the passing time comes first, then the one for the
        // cleared final level.
        QStringList expected{installation->soundFolder() + u"惜しい1.wav"_qs}; // 100 s is within 150 s
        QFETCH(bool, passSound);
        if (passSound) expected << installation->soundFolder() + u"合格.wav"_qs;
        QCOMPARE(sounds.played, expected);

        // Half a second on, the buttons take the banner's place.
        tick(screen);
        QVERIFY(!banner->isVisible());
        auto *menu = control<QPushButton>(screen, "Command4");
        QVERIFY(menu->isVisible());
        // With the focus on the menu button, Enter leaves the screen straight away.
        QCOMPARE(QApplication::focusWidget(), menu);
        QVERIFY(control<QPushButton>(screen, "Command5")->isVisible());
    }

    void anOverdoneClearedLevelSendsTheStudentOn_data()
    {
        QTest::addColumn<qint16>("level");
        QTest::addColumn<bool>("goalReachedEarlier");
        QTest::addColumn<QString>("label2"); // empty: hidden
        QTest::addColumn<bool>("again");
        // Five attempts today reach the daily limit of the criteria. Below the final level the
        // student is sent on and cannot repeat. A goal reached earlier lifts this, and on the
        // final level the label goes but the button for another try stays.
        QTest::newRow("below the final level")
            << TestLevel << false << u"次のレベルへ進みましょう"_qs << false;
        QTest::newRow("goal reached earlier") << TestLevel << true << u"このレベルクリア"_qs << true;
        QTest::newRow("the final level") << FinalLevel << false << QString() << true;
    }
    void anOverdoneClearedLevelSendsTheStudentOn()
    {
        QFETCH(qint16, level);
        QFETCH(bool, goalReachedEarlier);
        QFETCH(QString, label2);
        QList<ResultRecord> today;
        for (int i = 0; i < 5; ++i) today << attempt(Student, level, 100, 0);
        writeResults(today);
        SharedState &h = sharedState();
        h.LevelIndex = level;
        h.ResultTime = 100;
        h.ClearedBefore = true;
        h.FinalLevelCleared = goalReachedEarlier;
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        ResultForm *screen = showResultScreen(forms);
        // Up to the tick the text is the same in all three rows; the tick decides what becomes of
        // it.
        QCOMPARE(label(screen, "Label2")->text(), u"このレベルクリア"_qs);

        tick(screen);
        QCOMPARE(label(screen, "Label2")->isVisible(), !label2.isEmpty());
        QCOMPARE(label(screen, "Label2")->text(), label2);
        QVERIFY(control<QPushButton>(screen, "Command4")->isVisible());
        QTEST(control<QPushButton>(screen, "Command5")->isVisible(), "again");
    }

    void againStartsTheSameLevel()
    {
        writeResults({attempt(Student, TestLevel, 120, 0)});
        sharedState().ResultTime = 120;
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        ResultForm *screen = showResultScreen(forms);
        tick(screen);
        // As the finish left them.
        drillSession().FinishingGuard = true;
        sharedState().TimeOver = true;

        // The click unloads the result screen, so the pointer to it must not be used from here on.
        QTest::mouseClick(control<QPushButton>(screen, "Command5"), Qt::LeftButton);

        QVERIFY(!forms.find<ResultForm>());
        QVERIFY(forms.find<DrillForm>());
        QCOMPARE(forms.current(), forms.find<DrillForm>());
        QCOMPARE(sharedState().LevelIndex, TestLevel);
        QVERIFY(!drillSession().FinishingGuard);
        QVERIFY(!sharedState().TimeOver);
    }

    void enterOnMenuLeavesForTheLevelMenu()
    {
        writeResults({attempt(Student, TestLevel, 120, 0)});
        sharedState().ResultTime = 120;
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        ResultForm *screen = showResultScreen(forms);
        tick(screen);

        // The key goes to the button itself and acts as a click. The screen is unloaded by it, as
        // above.
        QTest::keyClick(control<QPushButton>(screen, "Command4"), Qt::Key_Return);

        QVERIFY(!forms.find<ResultForm>());
        QVERIFY(forms.find<LevelMenuForm>());
        QCOMPARE(forms.current(), forms.find<LevelMenuForm>());
        QVERIFY(!forms.find<DrillForm>());
    }

    // The screen never shows a half-filled card: when it first paints, every line is there.
    void everyTextIsInPlaceWhenTheScreenFirstPaints()
    {
        writeResults({attempt(Student, TestLevel, 100, 0), attempt(Student, TestLevel, 100, -1)});
        sharedState().ResultTime = 100;
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        FirstPaint first;
        // A filter on the application object sees the events of each widget, so it can be in place
        // before the screen exists. It is taken off as soon as the screen has been shown.
        qApp->installEventFilter(&first);
        ResultForm *screen = showResultScreen(forms);
        qApp->removeEventFilter(&first);

        QVERIFY(first.seen);
        QCOMPARE(first.texts.value(u"Label2"_qs), u"このレベルクリア"_qs);
        for (const char *name :
             {"Label15", "Label16", "Label13", "Label17", "Label14", "Label18", "Label19"}) {
            const QString text = label(screen, name)->text();
            QVERIFY2(!text.isEmpty(), name);
            // The text at the first paint has to equal the final text. A label hidden at that
            // moment is missing from the table and would give an empty string.
            QCOMPARE(first.texts.value(QString::fromLatin1(name)), text);
        }
    }

private:
    // Notes the texts of the result screen's labels at the first paint of any part of it.
    class FirstPaint : public QObject {
    public:
        bool seen = false;
        QHash<QString, QString> texts;

    protected:
        // Runs before the widget handles the event, so the texts are those about to be painted. It
        // returns false throughout, which lets each event go on to its widget.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (seen || event->type() != QEvent::Paint || !widget) return false;
            // The first paint may reach a child of the screen, so the parents are followed
            // upwards. Widgets of other forms end at null and are passed over.
            QWidget *screen = widget;
            while (screen && screen->objectName() != u"FrmSyuuryou") screen = screen->parentWidget();
            if (!screen) return false;
            seen = true;
            for (const QLabel *shown : screen->findChildren<QLabel *>())
                if (shown->isVisible()) texts[shown->objectName()] = shown->text();
            return false;
        }
    };

    // An attempt of the student on the level, dayOffset days from today, at 9:00.
    static ResultRecord attempt(qint16 bangou, qint16 level, qint32 resultTime, int dayOffset)
    {
        return attemptRecord(QDateTime(Now.date().addDays(dayOffset), QTime(9, 0)), bangou, level, resultTime,
                             u"01234"_qs);
    }
    // Replaces the whole file, with the records in the order of the list. That order gives them
    // their numbers for readResult.
    void writeResults(const QList<ResultRecord> &records) const
    {
        QByteArray bytes;
        for (const ResultRecord &record : records) bytes += record.encode();
        installation->writeBytes(u"data/kotowaza/成績累積データ.dat"_qs, bytes);
    }
    // A new QFileInfo is made for each call because one that is kept may answer with a remembered
    // size.
    qint64 resultsSize() const { return QFileInfo(resultsPath()).size(); }

    // As the finish opens it: behind the cover, which it then unloads.
    ResultForm *showResultScreen(FormManager &forms)
    {
        forms.show<CoverForm>();
        ResultForm *screen = forms.show<ResultForm>();
        // A failing QVERIFY returns without a value, which a method that returns a pointer cannot
        // do. The lambda gives it a void function to return from.
        [&] { QVERIFY(!forms.find<CoverForm>()); }();
        return screen;
    }
    // The signal is called by name because QTimer keeps timeout private, so that it cannot be
    // emitted from outside. The connected handler runs before this returns.
    static void tick(ResultForm *screen)
    {
        QMetaObject::invokeMethod(control<QTimer>(screen, "Timer1"), "timeout");
    }

    // Made again by init for each case, so results written by one case cannot reach the next.
    std::unique_ptr<TempInstallation> installation;
};

QTEST_MAIN(ResultScreenTest)
#include "result_screen_test.moc"
