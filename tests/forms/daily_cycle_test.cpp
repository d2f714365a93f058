// A student's day from the splash to the next level opening: sign in, start level 2,
// answer every question right, see the result, and find level 3 open in the menu.
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "core/splash_form.h"
#include "drill/drill_form.h"
#include "drill/result_form.h"
#include "menu/level_menu_form.h"
#include "menu/student_list_form.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/random.h"
#include "records/result_record.h"
#include "records/results_store.h"
#include "records/summaries.h"
#include "school/question_file.h"
#include "school/roster.h"
#include "tests/forms/form_test_environment.h"
#include "tests/support/form_controls.h"
#include "tests/support/installation.h"
#include "tests/support/recording_sound_backend.h"
#include "tests/support/scripted_messages.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using platform::FormManager;

namespace {

// Group 1 (levels 1-3) and one proverb of group 2.
const QStringList QuestionLines{
    u"1,い,ぼ,犬も歩けば,棒に当たる,出歩くと思わぬ災難にあうことがある。"_qs,
    u"1,さ,お,猿も木から,落ちる,どんな名人でも失敗することがある。"_qs,
    u"1,い,さ,石の上にも,三年,がまんして続ければ報われる。"_qs,
    u"2,は,だ,花より,団子,見た目より役に立つものを選ぶ。"_qs,
};

// Two CRLF-ended roster lines. The test signs in as the first student, and that line's leading 1
// is the number expected in the saved record's Bangou.
const char *const RosterText = "1,2016,0,0,\"青木 陽翔\",0,\"\",\"\"\r\n"
                               "2,2015,0,0,\"井上 結衣\",0,\"\",\"\"\r\n";

} // namespace

class DailyCycleTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        now = QDateTime(QDate(2026, 12, 15), QTime(16, 0, 0));
        // The lambda reads now at each call, so assigning to the member later moves the time the
        // program sees.
        beginFormCase([this] { return now; });
        installation = installationWithRoster(RosterText);
        installation->write(u"kotowaza/ことわざ２vv.ccc"_qs,
                            encodeQuestionText(QuestionLines, u"fixture"_qs));
        // Level 2 aims at 60 seconds; one attempt with 5 points clears it.
        QString criteria = TempInstallation::criteriaText();
        // The leading line break ties the match to the start of a row. QString::replace leaves the
        // text alone when nothing matches, so this row must stay in step with criteriaText() or
        // level 2 silently keeps its other values.
        criteria.replace(u"\r\n32,62,100,3,1.5,"_qs, u"\r\n60,90,5,1,2,"_qs);
        installation->write(u"data/kotowaza/タイム回数データ.txt"_qs, criteria);
        draw = 0;
        // Draws run 0, 1/7, up to 6/7 and start over; none reaches 1, so a draw scaled by a count
        // stays a valid index.
        platform::setRandomForTesting([this] { return (draw++ % 7) / 7.0; });
    }
    void cleanup()
    {
        endFormCase();
        installation.reset();
    }

    void daily_cycle()
    {
        // Declared before the form manager, so the message script and the sound recorder are
        // destroyed after it and outlive the forms.
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        forms.stage()->resize(1024, 768);

        // The splash hands over to the student list.
        SplashForm *splash = forms.show<SplashForm>(installation->programFolder());
        QVERIFY(fireTimer(splash, u"Timer1"_qs));
        StudentListForm *students = forms.find<StudentListForm>();
        QVERIFY(students);

        // Sign in.
        QListWidget *names = control<QListWidget>(students, u"List1"_qs);
        // The search starts at row 1, so a name in row 0 would not be found. Without a match row
        // ends equal to count(), which the check below catches before item(row) gives null.
        int row = 1;
        while (row < names->count() && !names->item(row)->text().contains(u"青木"_qs)) ++row;
        QVERIFY(row < names->count());
        // An item view takes its mouse events on the viewport, and visualItemRect is in viewport
        // coordinates.
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                          names->visualItemRect(names->item(row)).center());
        QTest::mouseClick(control<QPushButton>(students, u"Command14"_qs), Qt::LeftButton);
        LevelMenuForm *menu = forms.find<LevelMenuForm>();
        QVERIFY(menu);
        QCOMPARE(forms.current(), menu);
        QVERIFY(control<QPushButton>(menu, u"Command4_2"_qs)->isEnabled());
        // Level 3 must be closed now, or finding it open at the end would prove nothing.
        QVERIFY(!control<QPushButton>(menu, u"Command4_3"_qs)->isEnabled());

        // Level 2: a half test of the three proverbs of group 1, ten seconds each.
        QTest::mouseClick(control<QPushButton>(menu, u"Command4_2"_qs), Qt::LeftButton);
        DrillForm *drill = forms.find<DrillForm>();
        QVERIFY(drill);
        QCOMPARE(forms.current(), drill);
        // The menu is gone, so the menu pointer must not be used until it is fetched again after
        // the result screen.
        QCOMPARE(forms.find<LevelMenuForm>(), nullptr);
        const QDateTime started = now;
        for (int answered = 0; answered < 3; ++answered) {
            const QString question = control<QLabel>(drill, u"qLabel1"_qs)->text();
            // The question text is the last field and differs in each line, so it identifies the
            // proverb; value(0) gives an empty string instead of failing when no line matches.
            const QString line = QuestionLines.filter(question).value(0);
            QVERIFY2(!line.isEmpty(), qPrintable(question));
            const QStringList fields = line.split(u',');
            now = now.addSecs(10);
            QVERIFY(fireTimer(drill, u"sTimer1"_qs));
            auto *partAs = control<QListWidget>(drill, u"List2"_qs);
            // A half test shows one list only: List2 holds the first parts, field 3 of the line,
            // and List1 the second parts, field 4.
            QListWidget *choices = partAs->isVisible() ? partAs : control<QListWidget>(drill, u"List1"_qs);
            const int choice = rowOf(choices, partAs->isVisible() ? fields[3] : fields[4]);
            QVERIFY(choice >= 0);
            clickRow(choices, choice);
            QTest::mouseClick(control<QPushButton>(drill, u"Command4"_qs), Qt::LeftButton);
            QCOMPARE(control<QLabel>(drill, u"sLabel9"_qs)->text(), QString::number(2 - answered));
        }
        QCOMPARE(started.secsTo(now), 30);

        // The finish after the last answer records the attempt and opens the result screen.
        QVERIFY(control<QWidget>(drill, u"Picture2"_qs)->isVisible());
        QVERIFY(fireTimer(drill, u"Timer1"_qs));
        auto *result = forms.find<ResultForm>();
        QVERIFY(result);
        QCOMPARE(forms.current(), result);
        QCOMPARE(sharedState().ResultTime, 30);
        QCOMPARE(control<QLabel>(result, u"Label18"_qs)->text(), u"今の成績：30秒"_qs);
        // Int((30/60)^3 x 50 + 5) = 11 points, twice.
        QCOMPARE(control<QLabel>(result, u"Label19"_qs)->text(), u"獲得ポイント：11点×2→22点"_qs);
        QCOMPARE(control<QLabel>(result, u"Label2"_qs)->text(), u"このレベルクリア"_qs);

        QFile results(installation->programDataFolder() + QString::fromUtf8(ResultsFileName));
        QVERIFY(results.open(QIODevice::ReadOnly));
        const QByteArray bytes = results.readAll();
        // One attempt means exactly one fixed-size record. decode gets a bare pointer, so the
        // length has to be checked before it.
        QCOMPARE(bytes.size(), ResultRecord::Size);
        const ResultRecord record = ResultRecord::decode(bytes.constData());
        QCOMPARE(record.Bangou, qint16(1));
        QCOMPARE(record.level, qint16(2));
        QCOMPARE(record.resultTime, 30);
        QCOMPARE(oleDateText(record.date), u"2026/12/15"_qs);

        // Back to the menu: level 3 is open now.
        QVERIFY(fireTimer(result, u"Timer1"_qs));
        QTest::mouseClick(control<QPushButton>(result, u"Command4"_qs), Qt::LeftButton);
        menu = forms.find<LevelMenuForm>();
        QVERIFY(menu);
        QCOMPARE(forms.current(), menu);
        // The 22 points of this one attempt pass the 5 points and the single attempt that init set
        // for level 2.
        QVERIFY(control<QPushButton>(menu, u"Command4_3"_qs)->isEnabled());
        QCOMPARE(control<QLabel>(menu, u"Label14_2"_qs)->text(), u"1回/22点"_qs);
        QVERIFY(messages.shown.isEmpty());
    }

private:
    std::unique_ptr<TempInstallation> installation;
    QDateTime now;
    int draw = 0;
};

// QTEST_MAIN runs the private slots as tests. The .moc include after it is needed because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(DailyCycleTest)
#include "daily_cycle_test.moc"
