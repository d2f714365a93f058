/*
 * Drives the drill form with key presses, mouse clicks and hand-fired timers, and checks its
 * labels, lists, sounds, messages and shared state in practice, half-test and full-test levels.
 * init writes a small question file into a temporary installation and ties the clock and the
 * random source to members, so a case moves time by assigning now and picks questions by filling
 * draws. Each case then creates a FormManager and opens a level, mostly through start. watchFinish
 * has to be called before the tick that ends a drill, because it takes its snapshot while the
 * finish is running.
 */
#include "core/config.h"
#include "core/cover_form.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "drill/drill_form.h"
#include "drill/drill_session.h"
#include "menu/level_menu_form.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/random.h"
#include "platform/wait.h"
#include "records/results_store.h"
#include "records/summaries.h"
#include "school/installation_results.h"
#include "school/question_file.h"
#include "tests/forms/form_test_environment.h"
#include "tests/support/form_controls.h"
#include "tests/support/installation.h"
#include "tests/support/recording_sound_backend.h"
#include "tests/support/scripted_messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <deque>

using platform::FormManager;

namespace {

// One row of the table without its group and sort keys. All three strings empty means that no
// proverb was found.
struct Proverb {
    QString partA;
    QString partB;
    QString question;
};

// Group 1: levels 1-3; group 2 (two proverbs that begin alike): levels 4-6; group 3 (question
// texts of 27 and 28 characters): levels 7-9; group 4 (a proverb without sort keys): levels
// 10-12. Group 8 (levels 22-24) is empty.
const QList<QPair<int, QStringList>> Rows{
    {1, {"い", "ぼ", "犬も歩けば", "棒に当たる", "出歩くと思わぬ災難にあうことがある。"}},
    {1, {"さ", "お", "猿も木から", "落ちる", "どんな名人でも失敗することがある。"}},
    {1, {"い", "さ", "石の上にも", "三年", "がまんして続ければ報われる。"}},
    {2, {"い", "ま", "急がば", "回れ", "急ぐときこそ安全な道を選ぶ。"}},
    {2, {"い", "つ", "急がば", "つまずく", "あわてると足元がおろそかになる。"}},
    {2, {"は", "だ", "花より", "団子", "見た目より役に立つものを選ぶ。"}},
    {3, {"ね", "こ", "猫に", "小判", QString(27, u'あ')}},
    {3, {"ぶ", "し", "豚に", "真珠", QString(28, u'い')}},
    {4, {"", "", "花より", "団子", "見た目より役に立つもの。"}},
};

// Searches by question text because the first parts are not unique: 急がば stands twice in group 2,
// and 花より in groups 2 and 4. Columns 2 and 3 are the parts; 0 and 1 are the sort keys.
Proverb proverbAsked(const QString &question)
{
    for (const auto &row : Rows)
        if (row.second[4] == question) return {row.second[2], row.second[3], question};
    // An unknown text gives empty parts, so a caller can tell a failed lookup by an empty partA.
    return {};
}

// What the drill form showed when the finish put up the cover form.
struct FinishSeen {
    // The other flags mean something only once this is true; before that they are just their
    // defaults.
    bool seen = false;
    bool coverShown = false;
    bool recordingLabelShown = false;
    bool clockRunning = false;
};

} // namespace

class DrillTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        beginFormCase();
        installation = std::make_unique<TempInstallation>();
        QStringList lines;
        // Builds the line as group, two sort keys, two parts, question. The proverb without keys
        // becomes "4,,,花より,団子,…", so the empty fields keep their places.
        for (const auto &row : Rows) lines << QString::number(row.first) + u',' + row.second.join(u',');
        installation->write(u"kotowaza/ことわざ２vv.ccc"_qs, encodeQuestionText(lines, u"fixture"_qs));
        // Only this proverb has been read aloud.
        installation->writeBytes(u"kotowaza/犬も歩１.wav"_qs, "RIFF");
        // Both file names begin with the first three characters of 犬も歩けば. No other proverb in the
        // table has sound files, so checks on readings have to use this one.
        installation->writeBytes(u"kotowaza/犬も歩２.wav"_qs, "RIFF");
        loadConfiguration(installation->programFolder());
        applyProfileStep2(programProfile());

        SharedState &h = sharedState();
        h.CurrentBangou = 12;
        // The name is padded with blanks to 20 characters; the status bar test expects it back
        // without the padding.
        h.CurrentStudentName = u"青木 陽翔"_qs.leftJustified(20);
        // Seconds since midnight: 9 x 3600 = 32400, nine o'clock. The clock below starts 25
        // minutes 30 seconds later, which the status bar shows as 25.
        h.SignInTime = 9 * 3600;
        now = QDateTime(QDate(2026, 12, 15), QTime(9, 25, 30));
        platform::setClockForTesting([this] { return now; });
        // One test object serves all the cases, so draws left over from the last case must go
        // before the next one starts.
        draws.clear();
        platform::setRandomForTesting([this] { return nextDraw(); });
    }
    void cleanup()
    {
        endFormCase();
        installation.reset();
    }

    void timesOutAtFiveTimesTheLowestTime()
    {
        // The limit is five times the lowest time: 5 x 40 = 200 seconds. Both values are set
        // before start opens the form, because the marks checked below are already laid out for
        // them.
        sharedState().Criteria[3].LowestTime = 40;
        sharedState().Criteria[3].TargetTime = 25;
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        // A QPointer becomes null when its object is deleted, so a case that closes the form is
        // not left with a dangling pointer.
        QPointer<DrillForm> form = start(forms, 3);
        const QDateTime started = now;

        auto *track = control<QWidget>(form, "sShape5");
        auto *target = control<QWidget>(form, "sShape3");
        auto *lowest = control<QWidget>(form, "sShape4");
        auto *elapsed = control<QWidget>(form, "sShape2");
        // The whole track stands for the 200 seconds of the limit. The lowest-time mark takes
        // 40/200, a fifth of it, and the target mark 25/200, an eighth.
        const QRect trackTwips = platform::twipsGeometry(track);
        QCOMPARE(platform::twipsGeometry(lowest).width(), trackTwips.width() / 5);
        QCOMPARE(platform::twipsGeometry(target).width(), qRound(trackTwips.width() * 25 / 200.0));
        QCOMPARE(elapsed->width(), 0);
        QCOMPARE(control<QLabel>(form, "sLabel10")->text(), u"0"_qs);
        for (QWidget *bar : {target, lowest}) {
            QCOMPARE(bar->x(), track->x());
            QCOMPARE(bar->geometry().top(), track->geometry().top());
        }

        now = started.addSecs(40);
        QVERIFY(fireTimer(form, u"sTimer1"_qs));
        QCOMPARE(control<QLabel>(form, "sLabel10")->text(), u"40"_qs);
        // At 40 seconds the elapsed bar has to end exactly where the lowest-time mark ends, which
        // shows that both use the same scale.
        QCOMPARE(platform::twipsGeometry(elapsed).width(), platform::twipsGeometry(lowest).width());
        QCOMPARE(elapsed->geometry().left(), lowest->geometry().left());
        QCOMPARE(elapsed->geometry().right(), lowest->geometry().right());
        // The blue bar covers neither mark whole: both stay in sight above and below it.
        QVERIFY(elapsed->geometry().top() > lowest->geometry().top());
        QVERIFY(elapsed->geometry().bottom() < lowest->geometry().bottom());
        QVERIFY(target->isVisible() && lowest->isVisible());

        // Just short of the limit: 199.4 seconds must neither set TimeOver nor begin the finish.
        now = started.addMSecs(199'400);
        QVERIFY(fireTimer(form, u"sTimer1"_qs));
        QVERIFY(!sharedState().TimeOver);
        QVERIFY(!control<QWidget>(form, "Picture2")->isVisible());
        QVERIFY(!drillSession().FinishingGuard);

        // Connected before the deciding tick. The reference is to the member finishSeen, so the
        // checks below read what the slot wrote during that tick.
        const FinishSeen &seen = watchFinish(forms);
        now = started.addSecs(200);
        QVERIFY(fireTimer(form, u"sTimer1"_qs));
        QVERIFY(seen.seen);
        QVERIFY(seen.coverShown);
        // A time-out puts up the cover without lblsss1; a drill answered to the end shows both, as
        // the keyboard case checks.
        QVERIFY(!seen.recordingLabelShown);
        QVERIFY(!seen.clockRunning);
        QVERIFY(sharedState().TimeOver);
        QCOMPARE(drillSession().ElapsedSeconds, 200);
        QVERIFY(drillSession().FinishingGuard);
        // After a time-out ResultTime is 99999 and not the 200 seconds measured, which stay in
        // ElapsedSeconds.
        QCOMPARE(sharedState().ResultTime, 99999);
        QVERIFY(messages.shown.isEmpty());
    }

    void aTimeOutWaitsForTheWrongAnswerPanel()
    {
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        QPointer<DrillForm> form = start(forms, 3);
        const int limit = 5 * sharedState().Criteria[3].LowestTime;
        const Proverb asked = proverbAsked(control<QLabel>(form, "qLabel1")->text());

        // O.K. with no choice counts as a wrong answer and opens the panel with both right parts.
        // That panel is what has to hold back the finish below.
        QTest::mouseClick(control<QPushButton>(form, "Command4"), Qt::LeftButton); // nothing chosen
        auto *panel = control<QWidget>(form, "Picture3");
        QVERIFY(panel->isVisible());
        QCOMPARE(control<QLabel>(form, "aLabel1")->text(), asked.partA);
        QCOMPARE(control<QLabel>(form, "aLabel2")->text(), asked.partB);

        const FinishSeen &seen = watchFinish(forms);
        now = now.addSecs(limit + 5);
        QVERIFY(fireTimer(form, u"sTimer1"_qs));
        // A second tick past the limit must not finish either: TimeOver is set, but the finish
        // waits for as long as the panel is open.
        QVERIFY(fireTimer(form, u"sTimer1"_qs));
        QVERIFY(sharedState().TimeOver);
        QVERIFY(!seen.seen);
        QVERIFY(!control<QWidget>(form, "Picture2")->isVisible());
        QVERIFY(panel->isVisible());

        // Closing the panel unlocks the answer but does not finish by itself; that is left to the
        // next tick of sTimer1.
        QTest::mouseClick(control<QPushButton>(form, "Command6"), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QVERIFY(!drillSession().AnswerLocked);
        QVERIFY(!seen.seen);
        // Time is up: answering is over.
        QTest::mouseClick(control<QPushButton>(form, "Command4"), Qt::LeftButton);
        QVERIFY(!panel->isVisible());

        QVERIFY(fireTimer(form, u"sTimer1"_qs));
        QVERIFY(seen.seen && seen.coverShown);
        QCOMPARE(sharedState().ResultTime, 99999);
        QVERIFY(drillSession().FinishingGuard);
    }

    // The second draw decides which part is given. In these rows 0.1, 0.2 and 0.5 show the second
    // part in qLabel3 and ask for the first from List2; 0.7 and 0.9 show the first part in qLabel2
    // and ask for the second from List1.
    void aHalfTestAcceptsEitherOfTwoEqualFirstParts_data()
    {
        QTest::addColumn<double>("givenDraw");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("right");
        // The question is "急がば" + "つまずく"; List2 holds "急がば" twice, the first from "急がば回れ".
        QTest::newRow("part B given, first 急がば") << 0.2 << "qLabel3"
                                                    << "List2" << 0 << true;
        QTest::newRow("part B given, second 急がば") << 0.5 << "qLabel3"
                                                     << "List2" << 1 << true;
        QTest::newRow("part B given, 花より") << 0.1 << "qLabel3"
                                              << "List2" << 2 << false;
        QTest::newRow("part A given, つまずく") << 0.7 << "qLabel2"
                                                << "List1" << 1 << true;
        // 回れ also follows 急がば, but it belongs to the other question. Only equal first parts can
        // stand in for each other; the second part has to be the one asked for.
        QTest::newRow("part A given, 回れ") << 0.9 << "qLabel2"
                                            << "List1" << 2 << false;
    }
    void aHalfTestAcceptsEitherOfTwoEqualFirstParts()
    {
        QFETCH(double, givenDraw);
        QFETCH(QString, given);
        QFETCH(QString, list);
        QFETCH(int, row);
        QFETCH(bool, right);
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        // Filled before start, because the first question is already posed when the form opens.
        // 0.5 of three questions is 1.5, so index 1, つまずく; the next draw picks the part that is
        // given.
        draws = {0.5, givenDraw}; // question 2 of three
        QPointer<DrillForm> form = start(forms, 5);
        QCOMPARE(control<QLabel>(form, "qLabel1")->text(), u"あわてると足元がおろそかになる。"_qs);
        QCOMPARE(form->findChild<QLabel *>(given)->text(),
                 given == u"qLabel3" ? u"つまずく"_qs : u"急がば"_qs);

        auto *choices = form->findChild<QListWidget *>(list);
        auto *other = form->findChild<QListWidget *>(list == u"List1" ? u"List2"_qs : u"List1"_qs);
        QVERIFY(choices->isVisible());
        QVERIFY(!other->isVisible());
        QCOMPARE(form->focusWidget(), choices);
        // Rows show the sort key, a blank and the part, in the order of the keys: the second parts
        // stand in the file as ま, つ, だ and in the list as だ, つ, ま. The row numbers in the data
        // table count on this order.
        if (list == u"List2")
            QCOMPARE(texts(choices), (QStringList{u"い 急がば"_qs, u"い 急がば"_qs, u"は 花より"_qs}));
        else
            QCOMPARE(texts(choices), (QStringList{u"だ 団子"_qs, u"つ つまずく"_qs, u"ま 回れ"_qs}));

        clickRow(choices, row);
        // Drops whatever was played while the question was posed, so the first entry afterwards is
        // the sound of the judgement.
        sounds.played.clear();
        QTest::mouseClick(control<QPushButton>(form, "Command4"), Qt::LeftButton);
        // Only a right answer takes a question off the count: 3 becomes 2, while a wrong one
        // leaves 3.
        QCOMPARE(control<QLabel>(form, "sLabel9")->text(), right ? u"2"_qs : u"3"_qs);
        QCOMPARE(control<QWidget>(form, "Picture3")->isVisible(), !right);
        QVERIFY(!sounds.played.isEmpty());
        QVERIFY2(sounds.played.first().contains(right ? u"正解"_qs : u"間違い"_qs),
                 qPrintable(sounds.played.first()));
        if (right) {
            // The next question is posed and can be answered.
            QVERIFY(!drillSession().AnswerLocked);
            QVERIFY(control<QPushButton>(form, "Command4")->isEnabled());
            // A solved question is not asked again, so whatever the next draw is, the text has to
            // differ.
            QVERIFY(control<QLabel>(form, "qLabel1")->text() != u"あわてると足元がおろそかになる。"_qs);
        }
    }

    void aFullTestWithOneListUsedIsWrongAndTheQuestionMayComeAgain()
    {
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        // A draw of 0 takes the first question, 犬も歩けば, the one with sound files, which the check
        // on the second sound needs.
        draws = {0.0};
        QPointer<DrillForm> form = start(forms, 3);
        QCOMPARE(control<QLabel>(form, "qLabel1")->text(), u"出歩くと思わぬ災難にあうことがある。"_qs);
        QCOMPARE(form->focusWidget(), control<QListWidget>(form, "List2"));
        auto *partA = control<QListWidget>(form, "List2");
        clickRow(partA, rowOf(partA, u"犬も歩けば"_qs));
        QCOMPARE(control<QLabel>(form, "qLabel2")->text(), u"犬も歩けば"_qs);
        QVERIFY(control<QLabel>(form, "qLabel3")->text().isEmpty());
        sounds.played.clear();
        QTest::mouseClick(control<QPushButton>(form, "Command4"), Qt::LeftButton);

        QVERIFY(control<QWidget>(form, "Picture3")->isVisible());
        QCOMPARE(control<QLabel>(form, "aLabel1")->text(), u"犬も歩けば"_qs);
        QCOMPARE(control<QLabel>(form, "aLabel2")->text(), u"棒に当たる"_qs);
        // While the panel is open neither list nor O.K. can be used, so the same question cannot
        // be answered twice.
        for (const char *name : {"List1", "List2", "Command4"})
            QVERIFY(!control<QWidget>(form, name)->isEnabled());
        QCOMPARE(control<QLabel>(form, "sLabel9")->text(), u"3"_qs);
        // Exactly two sounds in this order: first the judgement, then the reading of the first
        // part.
        QCOMPARE(sounds.played.size(), 2);
        QVERIFY(sounds.played[0].contains(u"間違い"_qs));
        QVERIFY(sounds.played[1].endsWith(u"kotowaza/犬も歩１.wav"_qs));
        QCOMPARE(form->focusWidget(), control<QPushButton>(form, "Command6"));

        // The panel's O.K. by the keyboard; the same question comes again.
        draws = {0.0};
        QTest::keyClick(control<QPushButton>(form, "Command6"), Qt::Key_Return);
        QVERIFY(!control<QWidget>(form, "Picture3")->isVisible());
        QCOMPARE(control<QLabel>(form, "qLabel1")->text(), u"出歩くと思わぬ災難にあうことがある。"_qs);
        QVERIFY(control<QLabel>(form, "qLabel2")->text().isEmpty());
        for (const char *name : {"List1", "List2", "Command4"})
            QVERIFY(control<QWidget>(form, name)->isEnabled());
        QVERIFY(!drillSession().AnswerLocked);
    }

    void theKeyboardAloneAnswersEveryQuestion()
    {
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        QPointer<DrillForm> form = start(forms, 3);
        auto *partA = control<QListWidget>(form, "List2");
        auto *partB = control<QListWidget>(form, "List1");
        auto *ok = control<QPushButton>(form, "Command4");
        const QDateTime started = now;
        // Set up once, before any answer, so that a finish coming too early would show in seen as
        // well.
        const FinishSeen &seen = watchFinish(forms);

        for (int remaining = 3; remaining > 0; --remaining) {
            const Proverb asked = proverbAsked(control<QLabel>(form, "qLabel1")->text());
            QVERIFY(!asked.partA.isEmpty());
            QCOMPARE(form->focusWidget(), partA);
            // No row is marked yet: the first arrow key goes to the top row.
            for (int i = 0; i <= rowOf(partA, asked.partA); ++i) QTest::keyClick(partA, Qt::Key_Down);
            QTest::keyClick(partA, Qt::Key_Return);
            QCOMPARE(control<QLabel>(form, "qLabel2")->text(), asked.partA);
            QCOMPARE(form->focusWidget(), partB);
            // With no row marked, row r takes r + 1 presses: one for row 0, three for row 2.
            // Return then confirms in the first list and Enter in the second, so both keys are
            // covered.
            for (int i = 0; i <= rowOf(partB, asked.partB); ++i) QTest::keyClick(partB, Qt::Key_Down);
            QTest::keyClick(partB, Qt::Key_Enter);
            QCOMPARE(control<QLabel>(form, "qLabel3")->text(), asked.partB);
            QCOMPARE(form->focusWidget(), ok);
            // Three answers at 20 seconds each put the clock 60 seconds after the start.
            now = now.addSecs(20);
            QTest::keyClick(ok, Qt::Key_Return);
            QCOMPARE(control<QLabel>(form, "sLabel9")->text(), QString::number(remaining - 1));
        }

        // The last answer: the cover shows, and the finish follows on Timer1's tick.
        QVERIFY(control<QWidget>(form, "Picture2")->isVisible());
        QVERIFY(control<QTimer>(form, "Timer1")->isActive());
        now = started.addMSecs(60'500);
        // The clock still ticks between the last answer and the finish. 60.5 seconds count as 60,
        // and this tick must not start the finish, which belongs to Timer1.
        QVERIFY(fireTimer(form, u"sTimer1"_qs));
        QCOMPARE(drillSession().ElapsedSeconds, 60);
        QVERIFY(!seen.seen);
        QVERIFY(fireTimer(form, u"Timer1"_qs));
        QVERIFY(seen.seen && seen.coverShown && seen.recordingLabelShown && !seen.clockRunning);
        QVERIFY(!sharedState().TimeOver);
        QCOMPARE(sharedState().ResultTime, 60);
    }

    // Keys pressed on the screen as a student does: each question starts with nothing chosen
    // and no row marked; the arrow keys choose as clicks do; Enter on O.K. judges.
    void arrowKeysChooseAsClicksDoAndEnterOnOkJudges()
    {
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        draws = {0.0};
        QPointer<DrillForm> form = start(forms, 3);
        auto *partA = control<QListWidget>(form, "List2");
        auto *partB = control<QListWidget>(form, "List1");
        auto *chosenA = control<QLabel>(form, "qLabel2");
        auto *chosenB = control<QLabel>(form, "qLabel3");
        // The current row and the selection are checked apart, because a Qt list can have a
        // current row that is not selected.
        const auto nothingMarked = [&] {
            return partA->currentRow() == -1 && partB->currentRow() == -1 &&
                   partA->selectedItems().isEmpty() && partB->selectedItems().isEmpty() &&
                   chosenA->text().isEmpty() && chosenB->text().isEmpty();
        };
        const Proverb asked = proverbAsked(control<QLabel>(form, "qLabel1")->text());
        QCOMPARE(asked.partA, u"犬も歩けば"_qs);
        QCOMPARE(form->focusWidget(), partA);
        QVERIFY(nothingMarked());

        press(forms, Qt::Key_Down);
        QCOMPARE(partA->currentRow(), 0);
        // The sort keys of this group are one character long, so mid(2) drops the key and the
        // blank and leaves the part.
        QCOMPARE(chosenA->text(), partA->item(0)->text().mid(2));
        press(forms, Qt::Key_Down);
        QCOMPARE(chosenA->text(), partA->item(1)->text().mid(2));
        press(forms, Qt::Key_End);
        QCOMPARE(chosenA->text(), partA->item(partA->count() - 1)->text().mid(2));
        press(forms, Qt::Key_Home);
        // Home has already marked row 0, so the target row takes exactly its own number of
        // presses, one fewer than from an unmarked list.
        for (int i = 0; i < rowOf(partA, asked.partA); ++i) press(forms, Qt::Key_Down);
        QCOMPARE(chosenA->text(), asked.partA);

        // To the other list: reaching it chooses nothing.
        press(forms, Qt::Key_Tab);
        QCOMPARE(form->focusWidget(), partB);
        QVERIFY(chosenB->text().isEmpty());
        // Tab moved only the focus. No row is marked in this list yet, so the loop needs the extra
        // first press that reaches row 0.
        for (int i = 0; i <= rowOf(partB, asked.partB); ++i) press(forms, Qt::Key_Down);
        QCOMPARE(chosenB->text(), asked.partB);

        press(forms, Qt::Key_Tab);
        QCOMPARE(form->focusWidget(), control<QPushButton>(form, "Command4"));
        press(forms, Qt::Key_Return);
        QCOMPARE(control<QLabel>(form, "sLabel9")->text(), u"2"_qs);
        // The next question, with its list in focus and nothing marked.
        QVERIFY(proverbAsked(control<QLabel>(form, "qLabel1")->text()).partA != asked.partA);
        QCOMPARE(form->focusWidget(), partA);
        QVERIFY(nothingMarked());
    }

    // A row stands for its whole part, however short the line before it: without a sort key
    // the line is a blank and the part.
    void aPartChosenFromARowWithoutASortKeyIsTheWholePart()
    {
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        QPointer<DrillForm> form = start(forms, 12);
        auto *partA = control<QListWidget>(form, "List2");
        auto *partB = control<QListWidget>(form, "List1");
        QCOMPARE(texts(partA), QStringList{u" 花より"_qs});
        QCOMPARE(texts(partB), QStringList{u" 団子"_qs});
        clickRow(partA, 0);
        clickRow(partB, 0);
        // Dropping two characters, as suits a row with a key, would turn " 花より" into "より"; the
        // label has to show the whole part.
        QCOMPARE(control<QLabel>(form, "qLabel2")->text(), u"花より"_qs);
        QCOMPARE(control<QLabel>(form, "qLabel3")->text(), u"団子"_qs);
        QTest::mouseClick(control<QPushButton>(form, "Command4"), Qt::LeftButton);
        QVERIFY(!control<QWidget>(form, "Picture3")->isVisible());
        QCOMPARE(control<QLabel>(form, "sLabel9")->text(), u"0"_qs);
        // The group has a single question, so one right answer brings the count to 0 and puts up
        // the cover at once.
        QVERIFY(control<QWidget>(form, "Picture2")->isVisible());
    }

    void learningEveryCardEndsThePractice()
    {
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        QPointer<DrillForm> form = start(forms, 1);
        QVERIFY(control<QWidget>(form, "Picture4")->isVisible());
        for (const char *name : {"List1", "List2", "Command4", "qLabel2", "qLabel3", "Command9"})
            QVERIFY2(!control<QWidget>(form, name)->isVisible(), name);
        QVERIFY(control<QCheckBox>(form, "Check1")->isChecked() &&
                control<QCheckBox>(form, "Check2")->isChecked());
        QCOMPARE(form->focusWidget(), control<QPushButton>(form, "Command13"));
        // Practice is not timed, so the timer that drives the elapsed bar and the time limit stays
        // off.
        QVERIFY(!control<QTimer>(form, "sTimer1")->isActive());

        QTest::keyClick(control<QPushButton>(form, "Command13"), Qt::Key_Return);
        QVERIFY(!control<QWidget>(form, "Command13")->isVisible());
        QStringList asked;
        for (int card = 1; card <= 3; ++card) {
            // The count still includes the card on show: 3 for the first card, 1 for the last.
            QCOMPARE(control<QLabel>(form, "sLabel9")->text(), QString::number(4 - card));
            const Proverb shown = proverbAsked(control<QLabel>(form, "qLabel1")->text());
            asked << shown.partA;
            QCOMPARE(form->focusWidget(), control<QPushButton>(form, "Command9"));
            // This draw decides which part comes first and is used when Command9 is pressed: 0.3
            // shows the second part first, 0.8 the first part.
            draws = {card == 1 ? 0.3 : 0.8};
            QTest::mouseClick(control<QPushButton>(form, "Command9"), Qt::LeftButton);
            // One part first; the other after the interval.
            QCOMPARE(control<QLabel>(form, "Label1")->text(), card == 1 ? QString() : shown.partA);
            QCOMPARE(control<QLabel>(form, "Label2")->text(), card == 1 ? shown.partB : QString());
            QVERIFY(control<QTimer>(form, "Timer2")->isActive());
            // The card cannot be marked as learnt until Timer2 has brought out the other part.
            QVERIFY(!control<QWidget>(form, "Command11")->isVisible());
            QVERIFY(fireTimer(form, u"Timer2"_qs));
            QVERIFY(!control<QTimer>(form, "Timer2")->isActive());
            QCOMPARE(control<QLabel>(form, "Label1")->text(), shown.partA);
            QCOMPARE(control<QLabel>(form, "Label2")->text(), shown.partB);
            QCOMPARE(form->focusWidget(), control<QPushButton>(form, "Command12"));
            // Command11 marks the card as learnt and takes it out of the round; Command12, which
            // has the focus, would keep it in.
            QTest::mouseClick(control<QPushButton>(form, "Command11"), Qt::LeftButton);
        }
        // Cards come in file order; the draws have no say in which card is next.
        QCOMPARE(asked, (QStringList{u"犬も歩けば"_qs, u"猿も木から"_qs, u"石の上にも"_qs}));
        // Only the proverb that has readings was read, question first.
        QCOMPARE(sounds.played, (QStringList{installation->programFolder() + u"犬も歩２.wav"_qs,
                                             installation->programFolder() + u"犬も歩１.wav"_qs}));

        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().text, u"すべて覚えました。練習を終わります"_qs);
        QCOMPARE(messages.shown.first().buttons, platform::MessageButtons::Ok);
        QVERIFY(!forms.isLoaded(form));
        QVERIFY(forms.current() == forms.find<LevelMenuForm>());
        // Practice leaves no results file, whether it ends by itself as here or by the end button.
        QVERIFY(!QFile::exists(resultsPath()));
    }

    void practiceCardsComeRoundUntilLearntAndTheEndButtonLeaves()
    {
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        QPointer<DrillForm> form = start(forms, 1);
        // Check2 stands for the interval between the two parts. It is cleared before Command13
        // starts the cards.
        control<QCheckBox>(form, "Check2")->setChecked(false);
        QTest::mouseClick(control<QPushButton>(form, "Command13"), Qt::LeftButton);
        QStringList asked;
        for (int turn = 0; turn < 5; ++turn) {
            asked << proverbAsked(control<QLabel>(form, "qLabel1")->text()).partA;
            QTest::mouseClick(control<QPushButton>(form, "Command9"), Qt::LeftButton);
            QVERIFY(!control<QTimer>(form, "Timer2")->isActive()); // no interval: revealed at once
            QVERIFY(!control<QLabel>(form, "Label1")->text().isEmpty());
            QVERIFY(!control<QLabel>(form, "Label2")->text().isEmpty());
            // The second card is learnt; the others come round again.
            QTest::mouseClick(control<QPushButton>(form, turn == 1 ? "Command11" : "Command12"),
                              Qt::LeftButton);
        }
        // The round is 犬, 猿, 石. 猿 is learnt on the second turn, so the fourth and fifth turns
        // bring 犬 and 石 again, and two cards are left.
        QCOMPARE(asked, (QStringList{u"犬も歩けば"_qs, u"猿も木から"_qs, u"石の上にも"_qs, u"犬も歩けば"_qs,
                                     u"石の上にも"_qs}));
        QCOMPARE(control<QLabel>(form, "sLabel9")->text(), u"2"_qs);

        // Leaving early closes the form without the closing message that follows the last learnt
        // card.
        QTest::mouseClick(control<QPushButton>(form, "Command7"), Qt::LeftButton);
        QVERIFY(!forms.isLoaded(form));
        QVERIFY(forms.current() == forms.find<LevelMenuForm>());
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(!QFile::exists(resultsPath()));
    }

    void questionTextsUpTo27CharactersAreCentred_data()
    {
        QTest::addColumn<double>("draw");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("alignment");
        // Group 3 has two questions: 0.2 x 2 = 0.4 takes the first, with 27 characters, and 0.7 x
        // 2 = 1.4 the second, with 28.
        QTest::newRow("27") << 0.2 << 27 << int(Qt::AlignCenter);
        QTest::newRow("28") << 0.7 << 28 << int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    void questionTextsUpTo27CharactersAreCentred()
    {
        QFETCH(double, draw);
        QFETCH(int, length);
        QFETCH(int, alignment);
        ScriptedMessages messages;
        FormManager forms;
        draws = {draw};
        QPointer<DrillForm> form = start(forms, 9);
        auto *question = control<QLabel>(form, "qLabel1");
        QCOMPARE(question->text().size(), length);
        QCOMPARE(int(question->alignment()), alignment);
    }

    void theStatusBarShowsTheStudentAndTodaysAttempts_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("thisLevel");
        QTest::newRow("practice") << 4 << u"－"_qs << u"－"_qs;
        QTest::newRow("half test") << 5 << u"5"_qs << u"3"_qs;
        QTest::newRow("full test") << 6 << u"5"_qs << u"1"_qs;
    }
    void theStatusBarShowsTheStudentAndTodaysAttempts()
    {
        QFETCH(int, level);
        QFETCH(QString, today);
        QFETCH(QString, thisLevel);
        // The second index is the student's number; init signs in 12. In level 5 today is 2 + 2
        // plus the attempt now starting, 5, and this level 2 + 1 = 3. In level 6 today is also 5,
        // but this level has only the new attempt, 1. The 7 belongs to student 13 and must not
        // count.
        summaryTables().cell(2, 12).todayCount = 2;
        summaryTables().cell(5, 12).todayCount = 2;
        summaryTables().cell(5, 13).todayCount = 7;
        ScriptedMessages messages;
        FormManager forms;
        QPointer<DrillForm> form = start(forms, level);
        QCOMPARE(form->windowTitle(), u"Moribex"_qs);
        QCOMPARE(form->palette().color(QPalette::Window), QColor(0, 192, 192));
        QCOMPARE(control<QLabel>(form, "sLabel2")->text(), u"ことわざ"_qs);
        QCOMPARE(control<QLabel>(form, "sLabel7")->text(), u"青木 陽翔"_qs);
        QCOMPARE(control<QLabel>(form, "sLabel14")->text(), u"市立第一中学校"_qs);
        QCOMPARE(control<QLabel>(form, "sLabel8")->text(), programProfile().LevelNames[level]);
        QCOMPARE(control<QLabel>(form, "sLabel13")->text(), u"25"_qs);
        QCOMPARE(control<QLabel>(form, "sLabel12")->text(), today);
        QCOMPARE(control<QLabel>(form, "sLabel11")->text(), thisLevel);
        QCOMPARE(control<QLabel>(form, "sLabel9")->text(), u"3"_qs);
        // Levels come in threes: a remainder of 1 is practice, 2 the half test and 0 the full
        // test. Only practice has no clock.
        QCOMPARE(control<QTimer>(form, "sTimer1")->isActive(), level % 3 != 1);

        now = now.addSecs(10 * 60);
        // sTimer2 renews the minutes since sign-in, in practice too: 25 and 10 more make 35.
        QVERIFY(fireTimer(form, u"sTimer2"_qs));
        QCOMPARE(control<QLabel>(form, "sLabel13")->text(), u"35"_qs);
    }

    void aLevelWithoutQuestionsReturnsToTheLevelMenu_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("practice") << 22;
        QTest::newRow("full test") << 24;
    }
    void aLevelWithoutQuestionsReturnsToTheLevelMenu()
    {
        QFETCH(int, level);
        ScriptedMessages messages;
        FormManager forms;
        sharedState().LevelIndex = qint16(level);
        startDrill();
        QCOMPARE(forms.find<DrillForm>(), nullptr);
        QVERIFY(forms.current() == forms.find<LevelMenuForm>());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().title, u"注意"_qs);
        QVERIFY(messages.shown.first().text.contains(u"問題がありません"_qs));
        // An empty level is only a notice and the program goes on; a missing question file, in the
        // next case, ends it.
        QVERIFY(!messages.ended);
        QVERIFY(!QFile::exists(resultsPath()));
    }

    void aMissingQuestionFileStopsTheProgram()
    {
        // Removed after init has loaded the configuration, so the failure has to come from
        // starting the drill, which is when the file is needed.
        installation->remove(u"kotowaza/ことわざ２vv.ccc"_qs);
        ScriptedMessages messages;
        FormManager forms;
        sharedState().LevelIndex = 2;
        startDrill();
        QVERIFY(messages.ended);
        QCOMPARE(messages.exitCode, 1);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().text.contains(u"ことわざ２vv.ccc"_qs),
                 qPrintable(messages.shown.first().text));
        QVERIFY(!QFile::exists(resultsPath()));
    }

private:
    // Where the window system sends a key: to the window's focused control.
    static void press(FormManager &forms, Qt::Key key)
    {
        // Sent to the window and not to a widget, so Qt's own focus decides who gets the key; a
        // wrong focus or Tab order then fails the test. The stage must already have a native
        // window, or windowHandle() is null.
        QTest::sendKeyEvent(QTest::Click, forms.stage()->windowHandle(), key, QString(), Qt::NoModifier);
    }

    double nextDraw()
    {
        // Scripted draws come first, one for each request, so a case has to list them in the order
        // in which the form asks.
        if (!draws.empty()) {
            const double r = draws.front();
            draws.pop_front();
            return r;
        }
        // Unscripted draws walk the whole range, so every unsolved question comes up.
        fallback = std::fmod(fallback + 0.37, 1.0);
        return fallback;
    }

    DrillForm *start(FormManager &forms, int level)
    {
        // startDrill takes no argument and reads the level from the shared state, so this has to
        // be set first. The result is null when no drill form was opened.
        sharedState().LevelIndex = qint16(level);
        forms.stage()->resize(1024, 768);
        startDrill();
        return forms.find<DrillForm>();
    }

    // Records what the drill form shows once the finish has put up the cover form.
    FinishSeen &watchFinish(FormManager &forms)
    {
        // Clears the last snapshot, since the member outlives the case. The connection ends with
        // the case's own FormManager.
        finishSeen = {};
        connect(&forms, &FormManager::activated, this, [this](QWidget *shown) {
            // Only the first cover form counts; later activations must not overwrite the snapshot.
            if (!qobject_cast<CoverForm *>(shown) || finishSeen.seen) return;
            DrillForm *drill = platform::forms().find<DrillForm>();
            if (!drill) return;
            finishSeen.seen = true;
            // The drill form itself is behind the cover form by now.
            finishSeen.coverShown = !control<QWidget>(drill, "Picture2")->isHidden();
            finishSeen.recordingLabelShown = !control<QWidget>(drill, "lblsss1")->isHidden();
            finishSeen.clockRunning = control<QTimer>(drill, "sTimer1")->isActive();
        });
        return finishSeen;
    }

    static QStringList texts(QListWidget *list)
    {
        QStringList lines;
        for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
        return lines;
    }

    std::unique_ptr<TempInstallation> installation;
    QDateTime now;
    std::deque<double> draws;
    double fallback = 0;
    // A member and not a local of watchFinish, because the slot writes to it after that method has
    // returned.
    FinishSeen finishSeen;
};

QTEST_MAIN(DrillTest)
#include "drill_test.moc"
