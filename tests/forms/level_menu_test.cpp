/*
 * Drives the level menu by clicks and keys as a pupil or the teacher would, and checks what it
 * shows, which levels open and which screen follows. A case collects attempts with addRecord, and
 * signIn writes them to the temporary installation before it signs in, because the menu takes its
 * rankings from the results file; attempts added later need another sign-in. Choices such as the
 * level, the scroll position and the grade are read back from sharedState(), and FormManager tells
 * which form is current. The last cases pass the key gate to the teacher's editors and compare the
 * settings file byte for byte.
 */
#include "core/config.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "drill/drill_form.h"
#include "menu/level_menu_form.h"
#include "menu/student_list_form.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/text_file.h"
#include "platform/wait.h"
#include "records/result_record.h"
#include "records/results_store.h"
#include "school/question_file.h"
#include "school/roster.h"
#include "teacher/criteria_editor_form.h"
#include "teacher/key_gate_panel.h"
#include "teacher/key_secret.h"
#include "teacher/results_editor_form.h"
#include "tests/forms/form_test_environment.h"
#include "tests/support/form_controls.h"
#include "tests/support/installation.h"
#include "tests/support/recording_sound_backend.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/sign_in.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using platform::FormManager;

namespace {

// School year 2026: born 2016 is grade 4, 2017 grade 3, 2013 grade 7 (中1).
const char *const RosterText = "1,2016,0,0,\"青木 陽翔\",0,\"\",\"\"\r\n"
                               "2,2016,0,0,\"井上 結衣\",0,\"\",\"\"\r\n"
                               "3,2017,0,0,\"上田 蓮\",0,\"\",\"\"\r\n"
                               "4,2013,0,0,\"江藤 葵\",0,\"\",\"\"\r\n"
                               "900,1980,0,0,\"先生\",0,\"\",\"\"\r\n";

// A Tuesday.
const QDateTime Now(QDate(2026, 12, 15), QTime(10, 0, 7));

// A criteria file: every level as the installation has it (ClearPoints 100, ClearCount 3,
// OverCount 10 in a one-day window, recent window 7 days), with changes.
QString criteriaWith(const std::function<void(int level, QStringList &items)> &change)
{
    // Index 0 holds the line before the levels and stays as it is, so level n is line n.
    // SkipEmptyParts drops the empty piece after the last line break, which is put back at the
    // end.
    QStringList lines = TempInstallation::criteriaText().split(u"\r\n"_qs, Qt::SkipEmptyParts);
    for (int level = 1; level <= 24; ++level) {
        QStringList items = lines[level].split(u',');
        change(level, items);
        lines[level] = items.join(u',');
    }
    return lines.join(u"\r\n"_qs) + u"\r\n"_qs;
}

// Positions in a level's line after the split at commas. The line does not begin with a level
// number, so the target time is item 0.
enum CriteriaColumn { Target = 0, Lowest, ClearPointsColumn, ClearCountColumn, Rate, OverCountColumn };

} // namespace

class LevelMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        beginFormCase(Now);
        installation = installationWithRoster(RosterText);
        // Qt Test runs the cases on one object, so records must be emptied here; otherwise the
        // attempts of one case would count in the rankings and clears of the next.
        records.clear();
    }
    void cleanup()
    {
        endFormCase();
        installation.reset();
    }

    void aNewStudentHasLevelsOneAndTwoOpenThenOnlyThePracticeLevels()
    {
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        QCOMPARE(forms.current(), menu);
        QCOMPARE(forms.find<StudentListForm>(), nullptr);
        for (int level = 1; level <= 24; ++level) {
            // Practice levels are 1, 4, 7 and so on to 22, the first of each group of three. With
            // no attempts on file the open levels are therefore 1, 2 and the practice levels from
            // 4 on, while 3, 5 and 6, for example, are shut.
            const bool practice = level % 3 == 1;
            QCOMPARE(startButton(menu, level)->isEnabled(), level <= 2 || practice);
            QVERIFY(!control<QLineEdit>(menu, u"Text1_%1"_qs.arg(level))->isVisible());
            // Practice levels show no list and no counters in any view.
            QCOMPARE(list(menu, level)->isVisible(), !practice);
            QCOMPARE(control<QLabel>(menu, u"Label14_%1"_qs.arg(level))->isVisibleTo(menu), !practice);
        }
        QCOMPARE(control<QLabel>(menu, u"Label3_4"_qs)->text(), u"レベル２練習"_qs);
        QCOMPARE(startButton(menu, 2)->text(), u"ｽﾀｰﾄ(&2)"_qs);
        QCOMPARE(control<QLabel>(menu, u"Label14_2"_qs)->text(), u"-----"_qs);
        QCOMPARE(control<QLabel>(menu, u"Label15_2"_qs)->text(), u"------"_qs);
        // The line is put together from the level's criteria: a target of 32 seconds, then 3
        // attempts and 100 points, then the rate 1.5.
        QCOMPARE(control<QLabel>(menu, u"Label7_2"_qs)->text(), u"目標=32秒 3回/100点(×1.5)"_qs);
        QCOMPARE(control<QLabel>(menu, u"Label12"_qs)->text(), u"小４ 青木 陽翔"_qs);
        QCOMPARE(control<QLabel>(menu, u"Label13"_qs)->text(), u"市立第一中学校:1"_qs);
        QCOMPARE(control<QLabel>(menu, u"Label11"_qs)->text(), u"ことわざ"_qs);
        QCOMPARE(control<QLabel>(menu, u"Label18"_qs)->text(), u"本日総回数＝0回"_qs);
        QVERIFY(!control<QWidget>(menu, u"Picture2"_qs)->isVisible());
        QVERIFY(!control<QWidget>(menu, u"Picture6"_qs)->isVisible());
        QVERIFY(messages.shown.isEmpty());
        // Practice levels run with 600 seconds in the table held in memory.
        QCOMPARE(sharedState().Criteria[4].TargetTime, 600);
        QCOMPARE(sharedState().Criteria[4].LowestTime, 600);
        QCOMPARE(sharedState().Criteria[5].TargetTime, 35);
    }

    void aClearedLevelOrANextLevelAskingNineNineNineNineOpensTheNext()
    {
        // Level 2 cleared: three attempts of 1 second earn 75 points each.
        installation->write(u"data/kotowaza/タイム回数データ.txt"_qs,
                            criteriaWith([](int level, QStringList &items) {
                                if (level == 6) items[ClearPointsColumn] = u"9999"_qs;
                            }));
        // The attempts lie 10, 20 and 30 minutes before Now, so they count for today as well. They
        // make 225 points in 3 attempts, enough for the 100 points and 3 attempts that level 2
        // asks, which opens level 3.
        for (int i = 0; i < 3; ++i) addRecord(1, 2, 1, Now.addSecs(-600 * (i + 1)));
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        QCOMPARE(control<QLabel>(menu, u"Label14_2"_qs)->text(), u"3回/225点"_qs);
        QCOMPARE(control<QLabel>(menu, u"Label18"_qs)->text(), u"本日総回数＝3回"_qs);
        QVERIFY(startButton(menu, 3)->isEnabled());
        // Level 5 is not cleared, yet level 6 opens because it asks 9999 points.
        QVERIFY(!startButton(menu, 5)->isEnabled());
        QVERIFY(startButton(menu, 6)->isEnabled());
        QVERIFY(!startButton(menu, 8)->isEnabled());
        // A level that asks 9999 points shows dashes in place of the count and points.
        QCOMPARE(control<QLabel>(menu, u"Label7_6"_qs)->text(), u"目標=36秒 --------"_qs);
    }

    void theTeacherHasEveryLevelOpenButOverPracticeShutsUntilTheFinalLevelIsCleared()
    {
        // Ten attempts within the last ten minutes reach the OverCount of 10 in its one-day
        // window, and that shuts level 2 even for the teacher.
        for (int i = 0; i < 10; ++i) addRecord(900, 2, 20, Now.addSecs(-60 * (i + 1)));
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"先生"_qs);
        for (int level = 1; level <= 24; ++level) QCOMPARE(startButton(menu, level)->isEnabled(), level != 2);
        auto *banner = control<QLineEdit>(menu, u"Text1_2"_qs);
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->text(), u"やりすぎ禁止"_qs);
        QVERIFY(!sharedState().FinalLevelCleared);

        // Three attempts of 1 second clear level 24. They stay in memory until the next signIn
        // writes them, and the student list is shown first so that the menu is loaded again and
        // reads the file anew.
        for (int i = 0; i < 3; ++i) addRecord(900, 24, 1, Now.addSecs(-30 * (i + 1)));
        forms.show<StudentListForm>([] { return false; });
        menu = signIn(forms, u"先生"_qs);
        QVERIFY(sharedState().FinalLevelCleared);
        // The ten attempts on level 2 are still in the file; the level opens because the cleared
        // final level lifts the limit.
        QVERIFY(startButton(menu, 2)->isEnabled());
        QVERIFY(!control<QLineEdit>(menu, u"Text1_2"_qs)->isVisible());
    }

    void anOverPracticeLimitOfZeroNeverShuts()
    {
        installation->write(u"data/kotowaza/タイム回数データ.txt"_qs,
                            criteriaWith([](int, QStringList &items) { items[OverCountColumn] = u"0"_qs; }));
        // Thirty attempts are three times the usual limit of 10. At 20 seconds and 10 points each
        // they also bring level 2 far past the 100 points asked, so level 3 is open too.
        for (int i = 0; i < 30; ++i) addRecord(1, 2, 20, Now.addSecs(-60 * (i + 1)));
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        QVERIFY(startButton(menu, 2)->isEnabled());
        QVERIFY(startButton(menu, 3)->isEnabled());
        QVERIFY(!control<QLineEdit>(menu, u"Text1_2"_qs)->isVisible());
    }

    void theScrollBarRunsFromOneToTwentyOneAndAStoredTwentyTwoStartsAtOne()
    {
        // Set after beginFormCase has reset the shared state and before the menu loads, as the
        // load is where a position above the range is brought back to 1.
        sharedState().LevelMenuScroll = 22;
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        auto *bar = control<QScrollBar>(menu, u"HScroll1"_qs);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->minimum(), 1);
        // With 24 levels and four columns in view the last start is 24 - 4 + 1 = 21, which shows
        // levels 21 to 24.
        QCOMPARE(bar->maximum(), 21);
        QCOMPARE(sharedState().LevelMenuScroll, 1);
        QCOMPARE(bar->value(), 1);
        // The place of the first column at position 1 is the measure for the loop: at each
        // position the level of that number must stand there.
        const int firstLeft = levelName(menu, 1)->x();
        for (int scroll = 1; scroll <= 21; ++scroll) {
            bar->setValue(scroll);
            QCOMPARE(sharedState().LevelMenuScroll, scroll);
            QCOMPARE(levelName(menu, scroll)->x(), firstLeft);
            // Four whole columns show; the others are moved off the form, none is cut.
            if (scroll > 1) QVERIFY(levelName(menu, scroll - 1)->x() >= menu->width());
            QVERIFY(startButton(menu, scroll + 3)->geometry().right() < menu->width());
            // Columns passed on the left are parked at the right too, so a column out of view is
            // known by an x at or beyond the form's width. At position 21 there is no fifth column
            // to look at, as 21 + 4 is past level 24.
            if (scroll + 4 <= 24) QVERIFY(levelName(menu, scroll + 4)->x() >= menu->width());
        }
        // The position is kept for the run: a menu loaded afresh starts at it.
        forms.show<StudentListForm>([] { return false; });
        menu = signIn(forms, u"青木 陽翔"_qs);
        QCOMPARE(control<QScrollBar>(menu, u"HScroll1"_qs)->value(), 21);
        QCOMPARE(levelName(menu, 21)->x(), firstLeft);
    }

    void aWideScreenShowsMoreWholeColumnsAndTheScrollRangeFollows()
    {
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        forms.stage()->setGeometry(0, 0, 1920, 1080);
        QCOMPARE(menu->width(), 1920);
        auto *bar = control<QScrollBar>(menu, u"HScroll1"_qs);
        // Five columns fit at 1920 pixels, so the last start is 24 - 5 + 1 = 20, and position 20
        // shows levels 20 to 24.
        QCOMPARE(bar->maximum(), 20);
        for (int scroll : {1, 7, 20}) {
            bar->setValue(scroll);
            QList<int> shown;
            for (int level = 1; level <= 24; ++level) {
                // The name and the start button together give the extent of a column as the pupil
                // sees it; one of them alone could be whole while the other is cut.
                const QRect cell =
                    levelName(menu, level)->geometry().united(startButton(menu, level)->geometry());
                if (cell.left() >= menu->width()) continue;
                // A shown column lies whole on the screen, never cut at an edge.
                QVERIFY2(cell.left() >= 0 && cell.right() < menu->width(),
                         qPrintable(QString::number(level)));
                shown << level;
            }
            QCOMPARE(shown, (QList<int>{scroll, scroll + 1, scroll + 2, scroll + 3, scroll + 4}));
        }
        // The columns run past the design screen's 4:3 area on both sides; its head stays.
        bar->setValue(1);
        // In 4:3 a height of 1080 gives a width of 1440, so 480 of the 1920 pixels lie outside the
        // design area. The columns use them, while Label11 keeps its 120 design units from the
        // area's left edge.
        const QRect design = platform::currentScale().designArea();
        QVERIFY(levelName(menu, 1)->x() < design.left());
        QVERIFY(startButton(menu, 5)->geometry().right() > design.right());
        QCOMPARE(control<QLabel>(menu, u"Label11"_qs)->x() - design.left(),
                 platform::currentScale().pixels(120));
        // Back on a 4:3 screen the design's range returns.
        forms.stage()->setGeometry(0, 0, 1024, 768);
        QCOMPARE(bar->maximum(), 21);
    }

    void levelsStartByButtonKeyOrNameAndOnlyWhenOpen_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"button", "key", "level name"}) QTest::newRow(how) << how;
    }
    void levelsStartByButtonKeyOrNameAndOnlyWhenOpen()
    {
        QFETCH(QString, how);
        installation->write(
            u"kotowaza/ことわざ２vv.ccc"_qs,
            encodeQuestionText({u"1,い,さ,石の上にも,三年,つらくても辛抱すれば報われる"_qs}, u"test"_qs));
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        // One closure for the three ways in, so that the shut and the open level are tried by the
        // same action. For the key the level's number is typed, which is a single digit for levels
        // 3 and 2.
        const auto start = [&](int level) {
            if (how == u"button")
                QTest::mouseClick(startButton(menu, level), Qt::LeftButton);
            else if (how == u"key")
                // Where the window sends a key: the menu holds the focus once it is shown.
                QTest::keyClicks(menu->window()->focusWidget(), QString::number(level));
            else
                QTest::mouseClick(levelName(menu, level), Qt::LeftButton);
        };
        start(3); // shut
        QCOMPARE(forms.current(), menu);
        // LevelIndex is 0 after the reset in beginFormCase, so a 0 here shows that the shut level
        // was not even chosen.
        QCOMPARE(sharedState().LevelIndex, qint16(0));
        start(2);
        QCOMPARE(sharedState().LevelIndex, qint16(2));
        QVERIFY(forms.find<DrillForm>());
        QCOMPARE(forms.current(), forms.find<DrillForm>());
    }

    void backReturnsToTheStudentList_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("key 0") << true;
    }
    void backReturnsToTheStudentList()
    {
        QFETCH(bool, byKey);
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        // The key is sent to a ranking list, not to the menu, since a list that has the focus must
        // pass the 0 on and not take it for its own search.
        if (byKey)
            QTest::keyClicks(list(menu, 2), u"0"_qs);
        else
            QTest::mouseClick(control<QPushButton>(menu, u"Command1"_qs), Qt::LeftButton);
        auto *students = forms.find<StudentListForm>();
        QVERIFY(students);
        QCOMPARE(forms.current(), students);
        QCOMPARE(forms.find<LevelMenuForm>(), nullptr);
    }

    void theListBuildsTheNextMenuWhileItWaitsAndEachSignInStartsItAfresh()
    {
        addRecord(4, 2, 16, Now.addSecs(-90)); // 江藤: 16 points on level 2 this week
        writeRecords();
        ScriptedMessages messages;
        FormManager forms;
        loadConfiguration(installation->programFolder());
        forms.show<StudentListForm>([] { return false; });
        forms.stage()->resize(1024, 768);
        // A QPointer turns null when the menu is deleted, which is how the case later sees that
        // the old one is gone.
        QPointer<LevelMenuForm> ahead = menuBuiltAhead(forms);
        QVERIFY(ahead);
        QVERIFY(!ahead->isVisible());
        QCOMPARE(forms.find<LevelMenuForm>(), nullptr); // nothing of the sign-in read yet

        LevelMenuForm *menu = signInToLevelMenu(forms, installation->programFolder(), u"江藤 葵"_qs);
        // The sign-in must take the menu that stands ready, and the single Command4_1 shows that
        // loading it added no second set of columns.
        QCOMPARE(menu, ahead.data());
        QCOMPARE(forms.current(), menu);
        QCOMPARE(menu->findChildren<QPushButton *>(u"Command4_1"_qs).size(), 1);
        QCOMPARE(levelName(menu, 2)->text(), u"レベル１－1"_qs);
        QVERIFY(control<QLabel>(menu, u"Label12"_qs)->text().contains(u"江藤 葵"_qs));
        QCOMPARE(control<QLabel>(menu, u"Label8_2"_qs)->text(), u"最近7日=1回 / 16点"_qs);
        // Moves the view away from the one a menu starts in, so that the next menu can show it
        // does not inherit the choice.
        QTest::mouseClick(control<QRadioButton>(menu, u"Option2_0"_qs), Qt::LeftButton);
        QVERIFY(control<QRadioButton>(menu, u"Option2_0"_qs)->isChecked());

        // Back on the list the next menu is built anew; the one shown before is gone.
        QTest::mouseClick(control<QPushButton>(menu, u"Command1"_qs), Qt::LeftButton);
        QPointer<LevelMenuForm> next = menuBuiltAhead(forms);
        QVERIFY(next);
        // An object given to deleteLater goes when its DeferredDelete event is delivered; sending
        // the event here makes that happen before the check instead of at some later turn of the
        // event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ahead.isNull());
        menu = signInToLevelMenu(forms, installation->programFolder(), u"青木 陽翔"_qs);
        QCOMPARE(menu, next.data());
        QVERIFY(control<QRadioButton>(menu, u"Option2_1"_qs)->isChecked());
        QVERIFY(control<QLabel>(menu, u"Label12"_qs)->text().contains(u"青木 陽翔"_qs));
        QCOMPARE(control<QLabel>(menu, u"Label8_2"_qs)->text(), u"最近7日=0回 / 0点"_qs);
        QVERIFY(messages.shown.isEmpty());
    }

    void aMenuBuiltForAnotherLevelTableMakesItsColumnsAnewWhenItLoads()
    {
        writeRecords();
        ScriptedMessages messages;
        FormManager forms;
        // Signs in once so that programProfile() and the shared state are filled; the copy below
        // then differs in LevelCount alone.
        signInToLevelMenu(forms, installation->programFolder(), u"青木 陽翔"_qs);
        ProgramProfile threeLevels = programProfile();
        threeLevels.LevelCount = 3;
        forms.show<StudentListForm>([] { return false; });
        // A finished menu handed to the manager plays the part of one built ahead under another
        // table. It was made for 3 levels, while programProfile() still has the full count, so the
        // load must replace its columns: one Command4_1 and one scroll bar, yet a column 24.
        LevelMenuForm *menu = forms.show(std::make_unique<LevelMenuForm>(threeLevels));
        QVERIFY(menu);
        QCOMPARE(menu->findChildren<QPushButton *>(u"Command4_1"_qs).size(), 1);
        QCOMPARE(menu->findChildren<QScrollBar *>(u"HScroll1"_qs).size(), 1);
        QCOMPARE(levelName(menu, 24)->text(), u"レベル８－２"_qs);
        QVERIFY(startButton(menu, 1)->isEnabled());
        QVERIFY(startButton(menu, 2)->isEnabled());
        QVERIFY(!startButton(menu, 3)->isEnabled());
    }

    void theInitialViewRanksPointsByTotal()
    {
        // Level 2 aims at 32 seconds: 20 seconds earn 10 points, 16 seconds 16 points.
        addRecord(2, 2, 20, Now.addDays(-3));
        // The records part the total from today: 井上's 10 points are three days old, while 青木's 10
        // and 江藤's 16 are from the last two minutes.
        addRecord(1, 2, 20, Now.addSecs(-60));
        addRecord(4, 2, 16, Now.addSecs(-90));
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        QCOMPARE(control<QRadioButton>(menu, u"Option1_1"_qs)->text(), u"累計順"_qs);
        QCOMPARE(control<QRadioButton>(menu, u"Option1_2"_qs)->text(), u"本日順"_qs);
        QVERIFY(control<QRadioButton>(menu, u"Option2_1"_qs)->isChecked());
        QCOMPARE(control<QLabel>(menu, u"Label5"_qs)->text(), u"獲得ポイント（今まで順位）"_qs);
        QStringList lines = rows(list(menu, 2));
        QCOMPARE(lines.size(), 5);
        QVERIFY2(lines[0].startsWith(u" 1"_qs) && lines[0].contains(u"江藤"_qs), qPrintable(lines[0]));
        QVERIFY2(lines[0].endsWith(u" 16/   16"_qs), qPrintable(lines[0]));
        // Equal totals share rank 2; today's points order them.
        QCOMPARE(lines[1], u" 2●青木 陽翔 10/   10"_qs);
        QVERIFY2(lines[2].startsWith(u" 2"_qs) && lines[2].contains(u"井上"_qs), qPrintable(lines[2]));

        // By today: only students with points today.
        QTest::mouseClick(control<QRadioButton>(menu, u"Option1_2"_qs), Qt::LeftButton);
        QCOMPARE(control<QLabel>(menu, u"Label5"_qs)->text(), u"獲得ポイント（今日の順位）"_qs);
        lines = rows(list(menu, 2));
        // 井上 drops out, having no points today, which leaves 江藤 first and the pupil signed in
        // second; the ● marks the own line.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].startsWith(u" 2●"_qs));
        QVERIFY(startButton(menu, 2)->isEnabled());
        QVERIFY(list(menu, 2)->isVisible());
        QVERIFY(!list(menu, 1)->isVisible());
    }

    // A class far longer than a list shows: the student ranked last finds the own line in view.
    void theOwnLineIsInViewFarDownALongList()
    {
        // arg puts the number at both places marked %1, so the last line has number 400 and the
        // name 生徒400. The text is turned into UTF-8 because installationWithRoster reads it as
        // such.
        QByteArray roster;
        for (int bangou = 1; bangou <= 400; ++bangou)
            roster += u"%1,2016,0,0,\"生徒%1\",0,\"\",\"\"\r\n"_qs.arg(bangou).toUtf8();
        installation = installationWithRoster(roster.constData());
        // Everyone but number 400 has an attempt, which leaves the pupil who signs in without one
        // and so at the end of the ranking.
        for (int bangou = 1; bangou < 400; ++bangou) addRecord(bangou, 2, 50, Now.addDays(-1));
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"生徒400"_qs);
        QListView *ranking = list(menu, 2);
        const QStringList lines = rows(ranking);
        // indexOf with a regular expression takes an entry only on a match of its whole text,
        // hence the .* on both sides. Without a match it gives -1, which the next check rejects.
        const int own = int(lines.indexOf(QRegularExpression(u".*生徒400.*"_qs)));
        QVERIFY2(own >= 300, qPrintable(u"own line at %1"_qs.arg(own)));
        const QRect line = ranking->visualRect(ranking->model()->index(own, 0));
        QVERIFY(line.isValid());
        // The item's rectangle is in viewport coordinates, so a line scrolled out of view has its
        // centre outside the viewport's own rectangle.
        QVERIFY(ranking->viewport()->rect().contains(line.center()));
    }

    void theTimeViewRanksBestTimesWithSharedRanksWithinTheGradeGroup()
    {
        // Two pupils share 50 seconds and a third has 60, so the ranks run 1, 1, 3: rank 2 is
        // skipped after a tie.
        addRecord(2, 2, 50, Now.addDays(-1));
        addRecord(3, 2, 50, Now.addDays(-1));
        addRecord(4, 2, 60, Now.addDays(-1));
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        QTest::mouseClick(control<QRadioButton>(menu, u"Option2_0"_qs), Qt::LeftButton);
        QCOMPARE(control<QRadioButton>(menu, u"Option1_1"_qs)->text(), u"BEST表示"_qs);
        QCOMPARE(control<QLabel>(menu, u"Label5"_qs)->text(), u"ベスト成績"_qs);
        QStringList lines = rows(list(menu, 2));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0].left(2), u" 1"_qs);
        QCOMPARE(lines[1].left(2), u" 1"_qs);
        QCOMPARE(lines[2].left(2), u" 3"_qs);
        QVERIFY(lines[2].contains(u"60"_qs));
        // The pupil signed in has no attempt and still gets a line, with dashes for rank and time,
        // after those with a time.
        QCOMPARE(lines[3].left(3), u"--●"_qs);
        QVERIFY(lines[3].endsWith(u"------ ●"_qs));

        // 小３ only: 上田 keeps rank 1, the others are not listed.
        auto *grade = control<QComboBox>(menu, u"Combo1"_qs);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the test sends it itself for the menu to react.
        grade->setCurrentIndex(grade->findText(u"小３"_qs));
        emit grade->activated(grade->currentIndex());
        lines = rows(list(menu, 2));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(u" 1"_qs) && lines[0].contains(u"上田"_qs), qPrintable(lines[0]));
        QCOMPARE(sharedState().GradeFilter, u"小３"_qs);
    }

    void todaysListShowsATimeOutAsACross()
    {
        // Now is 10:00:07, so today's attempts show as 09:00 and 09:30; the one of yesterday must
        // stay out. The pupil with a time comes first although the time-out was earlier.
        addRecord(2, 2, TimedOut, Now.addSecs(-3600));
        addRecord(1, 2, 20, Now.addSecs(-1800));
        addRecord(1, 2, 25, Now.addDays(-1));
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        QTest::mouseClick(control<QRadioButton>(menu, u"Option2_0"_qs), Qt::LeftButton);
        QTest::mouseClick(control<QRadioButton>(menu, u"Option1_2"_qs), Qt::LeftButton);
        QCOMPARE(control<QLabel>(menu, u"Label5"_qs)->text(), u"本日の成績"_qs);
        const QStringList lines = rows(list(menu, 2));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(u"  20秒 09:30●"_qs), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(u"　　× 09:00"_qs), qPrintable(lines[1]));
    }

    void thisWeekStartsOnMonday_data()
    {
        QTest::addColumn<QDate>("today");
        // dates holds the days expected in the view of this week: the 13th is missing from both
        // rows, as it belongs to the week before Monday the 14th.
        QTest::addColumn<QStringList>("dates");
        // Records on Sunday the 13th, Monday the 14th and Sunday the 20th.
        QTest::newRow("Monday") << QDate(2026, 12, 14) << QStringList{u"12/14"_qs};
        QTest::newRow("Sunday") << QDate(2026, 12, 20) << QStringList{u"12/14"_qs, u"12/20"_qs};
    }
    void thisWeekStartsOnMonday()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, dates);
        const QDateTime now(today, QTime(18, 0));
        // Replaces the clock that init set, and must come before the sign-in so that the menu
        // loads on the day of the row. The lambda holds its own copy of now, since the clock stays
        // in place after this function ends, until cleanup.
        platform::setClockForTesting([now] { return now; });
        // Days after today are left out, so the Monday row has records on the 13th and 14th and
        // the Sunday row on the three days.
        for (QDate day : {QDate(2026, 12, 13), QDate(2026, 12, 14), QDate(2026, 12, 20)})
            if (day <= today) addRecord(1, 2, 20, QDateTime(day, QTime(9, 0)));
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        QTest::mouseClick(control<QRadioButton>(menu, u"Option1_3"_qs), Qt::LeftButton);
        auto *period = control<QComboBox>(menu, u"Combo2"_qs);
        QVERIFY(period->isVisible());
        QCOMPARE(period->currentText(), u"　　１ヶ月間の全成績"_qs);
        // The month holds Sunday the 13th too.
        QCOMPARE(rows(list(menu, 2)).size(), dates.size() + 1);
        // Entry 0 is the current week. As with the grade box, the signal has to be sent by hand.
        period->setCurrentIndex(0);
        emit period->activated(0);
        const QStringList lines = rows(list(menu, 2));
        QCOMPARE(lines.size(), dates.size());
        for (int i = 0; i < lines.size(); ++i) QVERIFY2(lines[i].contains(dates[i]), qPrintable(lines[i]));
    }

    void thePersonalViewListsTheStudentsOwnHistory()
    {
        // Of these four records two are expected: the time-out is left out of the personal view,
        // and so is the record of another pupil.
        addRecord(1, 2, 20, QDateTime(QDate(2026, 12, 1), QTime(9, 5)));
        addRecord(1, 2, 25, QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
        addRecord(1, 2, TimedOut, QDateTime(QDate(2026, 12, 2), QTime(10, 0)));
        addRecord(2, 2, 30, QDateTime(QDate(2026, 12, 3), QTime(10, 0)));
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        QTest::mouseClick(control<QRadioButton>(menu, u"Option2_2"_qs), Qt::LeftButton);
        QCOMPARE(control<QLabel>(menu, u"Label5"_qs)->text(), u"個人別ﾀｲﾑ"_qs);
        const QStringList lines = rows(list(menu, 2));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(u"2026/12/01    9:05:00"_qs), qPrintable(lines[0]));
        QVERIFY(lines[1].contains(u"10:00:00"_qs));
        QVERIFY(startButton(menu, 2)->isEnabled());
        QVERIFY(control<QPushButton>(menu, u"Command1"_qs)->isEnabled());
    }

    // The list mode buttons choose within the class's view last shown, also from the personal
    // history; the period box shows only with a period's attempts.
    void aListModeFromThePersonalHistoryListsTheClassViewItCameFrom()
    {
        addRecord(1, 2, 20, Now.addDays(-2));
        addRecord(3, 2, 30, Now.addDays(-2));
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        auto *period = control<QComboBox>(menu, u"Combo2"_qs);
        // The time view with a period chosen is the class view to come back to. 青木's 20 seconds
        // beat 上田's 30, which is why the own line later stands at rank 1.
        QTest::mouseClick(control<QRadioButton>(menu, u"Option2_0"_qs), Qt::LeftButton);
        QTest::mouseClick(control<QRadioButton>(menu, u"Option1_3"_qs), Qt::LeftButton);
        QVERIFY(period->isVisible());
        QTest::mouseClick(control<QRadioButton>(menu, u"Option2_2"_qs), Qt::LeftButton);
        QVERIFY(!period->isVisible());
        // The personal view lists the pupil's own single attempt; more than two lines further on
        // therefore prove that the class is listed again.
        QCOMPARE(rows(list(menu, 2)).size(), 1);

        QTest::mouseClick(control<QRadioButton>(menu, u"Option1_1"_qs), Qt::LeftButton);
        QCOMPARE(control<QLabel>(menu, u"Label5"_qs)->text(), u"ベスト成績"_qs);
        const QStringList lines = rows(list(menu, 2));
        QVERIFY2(lines.size() > 2 && lines[0].startsWith(u" 1●"_qs), qPrintable(lines.join(u'|')));
        QVERIFY(!period->isVisible());
        QVERIFY(startButton(menu, 2)->isEnabled());
        QVERIFY(messages.shown.isEmpty());
    }

    // Clicking a control must not take the menu's keys away: building the lists disables the
    // list-mode panel, which drops the focus of its option, and a list, the grade box or the
    // scroll bar would use a digit themselves.
    void levelKeysWorkAfterAClickOnAnyControl_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("key");
        // Eight controls with two keys make 16 rows. The 2 starts a level and the 0 goes back, so
        // both ways out of the menu are tried after a click on each control.
        for (const char *name : {"Option1_2", "Option1_1", "Option1_3", "Option2_0", "Option2_1", "Combo1",
                                 "List5_2", "HScroll1"})
            for (const char *key : {"2", "0"})
                QTest::newRow(qPrintable(u"%1 then %2"_qs.arg(QLatin1String(name), QLatin1String(key))))
                    << QString::fromLatin1(name) << QString::fromLatin1(key);
    }
    void levelKeysWorkAfterAClickOnAnyControl()
    {
        QFETCH(QString, clicked);
        // The key goes to the window and not to a widget, so Qt decides by the focus who gets it,
        // which is the point of the case. For digits Qt::Key has the character code, so the text
        // "2" (0x32) can be cast to Key_2.
        QFETCH(QString, key);
        installation->write(
            u"kotowaza/ことわざ２vv.ccc"_qs,
            encodeQuestionText({u"1,い,さ,石の上にも,三年,つらくても辛抱すれば報われる"_qs}, u"test"_qs));
        addRecord(2, 2, 20, Now.addSecs(-60));
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);

        auto *target = control<QWidget>(menu, clicked);
        auto *area = qobject_cast<QAbstractScrollArea *>(target);
        // A list gets its mouse events on its viewport, which lies over the list itself; the other
        // controls are clicked directly.
        QTest::mouseClick(area ? area->viewport() : target, Qt::LeftButton);
        // The grade box opens its list; the student closes it again.
        if (QWidget *popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(forms.current(), menu);

        // Where the window system sends the key: the focused control, or the window itself.
        QTest::sendKeyEvent(QTest::Click, forms.stage()->windowHandle(), Qt::Key(key[0].unicode()), key,
                            Qt::NoModifier);
        if (key == u"2") {
            QCOMPARE(sharedState().LevelIndex, qint16(2));
            QVERIFY(forms.find<DrillForm>());
            QCOMPARE(forms.current(), forms.find<DrillForm>());
        } else {
            QVERIFY(forms.find<StudentListForm>());
            QCOMPARE(forms.current(), forms.find<StudentListForm>());
        }
    }

    // The teacher is the roster line whose name, trimmed of half-width spaces, is "先生".
    void theDataButtonShowsForTheTeacherOnly_data()
    {
        QTest::addColumn<QString>("rosterName");
        QTest::addColumn<bool>("shown");
        QTest::newRow("teacher") << u"先生"_qs << true;
        QTest::newRow("half-width spaces around") << u" 先生   "_qs << true;
        QTest::newRow("full-width space after") << u"先生　"_qs << false;
        QTest::newRow("longer name") << u"先生方"_qs << false;
    }
    void theDataButtonShowsForTheTeacherOnly()
    {
        QFETCH(QString, rosterName);
        QFETCH(bool, shown);
        installation->write(u"data/新名簿.txt"_qs,
                            QString::fromUtf8(RosterText).replace(u"\"先生\""_qs, u'"' + rosterName + u'"'));
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"先生"_qs);
        QCOMPARE(control<QPushButton>(menu, "Command8")->isVisible(), shown);
        QCOMPARE(control<QPushButton>(menu, "Command8")->text(), u"データ処理"_qs);

        menu = signInAgain(forms, u"青木 陽翔"_qs);
        QVERIFY(!control<QPushButton>(menu, "Command8")->isVisible());
    }

    void aFolderWithoutTheKeyWarnsAndChangesNothingWhileLevelsWait()
    {
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"先生"_qs);
        QTest::mouseClick(control<QPushButton>(menu, "Command8"), Qt::LeftButton);
        auto *panel = control<KeyGatePanel>(menu, "Picture7");
        QVERIFY(panel->isVisible());
        auto *folder = control<QLineEdit>(panel, "Text2");
        QCOMPARE(folder->text(), u"A:\\"_qs);
        QCOMPARE(control<QLabel>(panel, "Label22")->text(), u"KeyPassの場所"_qs);
        // No key hash in this data root: the panel says the key is not protected.
        QVERIFY(control<QLabel>(panel, "unprotectedNotice")->isVisible());

        // Level keys go into the folder box; a level button starts nothing.
        QDir(installation->root()).mkpath(u"nokey"_qs);
        folder->clear();
        // The 2 and the 0 in this text would start level 2 and go back if the menu took them, so
        // the box must come out with the full text.
        QTest::keyClicks(folder, u"nokey\\20"_qs);
        QCOMPARE(folder->text(), u"nokey\\20"_qs);
        QTest::mouseClick(startButton(menu, 2), Qt::LeftButton);
        QCOMPARE(sharedState().LevelIndex, qint16(0));
        QCOMPARE(forms.current(), menu);

        // The snapshot is compared after the six failed tries, three folders by two buttons, to
        // show that none of them made or changed a file.
        const auto before = installation->snapshot();
        // The message's second line is the key file looked for.
        const struct {
            const char *folder;
            const char *keyFile;
        } folders[] = {{"nokey", "nokey/keypass.txt"},
                       {"nokey\\20", "nokey/20/keypass.txt"},
                       {"存在しない", "存在しない/keypass.txt"}};
        // nokey exists without a keypass.txt, while nokey/20 and 存在しない do not exist at all; the
        // gate must answer the three alike.
        for (const auto &f : folders) {
            folder->setText(QString::fromUtf8(f.folder));
            for (const char *button : {"Command10_0", "Command10_1"}) {
                messages.shown.clear();
                QTest::mouseClick(control<QPushButton>(panel, button), Qt::LeftButton);
                QCOMPARE(messages.shown.size(), 1);
                // The typed backslash comes out as a slash: nokey\20 is looked for as
                // nokey/20/keypass.txt under the installation's root.
                QCOMPARE(messages.shown[0].text, u"キーフロッピーが見つかりません。\n"_qs +
                                                     installation->root() + QString::fromUtf8(f.keyFile));
                QCOMPARE(messages.shown[0].title, u"注意"_qs);
                QCOMPARE(messages.shown[0].buttons, platform::MessageButtons::Ok);
                QVERIFY(panel->isVisible());
                QCOMPARE(forms.current(), menu);
                // The folder has the focus again, its text chosen to be typed over.
                QVERIFY(folder->hasFocus());
                QCOMPARE(folder->selectedText(), folder->text());
            }
        }
        QCOMPARE(installation->snapshot(), before);

        // The keyboard works at once: Tab to "データ変更", Enter presses it, and the focus
        // comes back to the folder; typing replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(panel, "Command10_0"));
        messages.shown.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(folder->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), u"nokey"_qs);
        QCOMPARE(folder->text(), u"nokey"_qs);

        QTest::mouseClick(control<QPushButton>(panel, "Command12"), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QTest::mouseClick(startButton(menu, 2), Qt::LeftButton);
        QCOMPARE(sharedState().LevelIndex, qint16(2));
    }

    void aMadeKeyOnAStickOpensByKeysAndAnotherDoesNot()
    {
        const QString stick = installation->root() + u"stick"_qs;
        // makeNewKey ties the data folder to the key on the stick, so a keypass.txt with another
        // token is refused; that is also why the notice about an unprotected key is hidden in this
        // case.
        makeNewKey(installation->dataRoot(), stick);
        const QString oldStick = installation->root() + u"old"_qs;
        installation->write(u"old/keypass.txt"_qs, QString::fromLatin1(newKeyToken()));
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"先生"_qs);
        QTest::mouseClick(control<QPushButton>(menu, "Command8"), Qt::LeftButton);
        auto *panel = control<KeyGatePanel>(menu, "Picture7");
        QVERIFY(!control<QLabel>(panel, "unprotectedNotice")->isVisible());
        auto *folder = control<QLineEdit>(panel, "Text2");
        QVERIFY(folder->hasFocus());

        // Another key, however it came there, is no key; nothing is stored.
        const QByteArray before = siteFileBytes();
        QTest::keyClick(folder, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(folder, oldStick);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(messages.shown.size(), 1);
        // The third line tells this case from a missing file: a key was found but is not the one
        // of this installation.
        QCOMPARE(messages.shown[0].text, u"キーフロッピーが見つかりません。\n"_qs + oldStick +
                                             u"/keypass.txt\nこのインストールのキーではありません。"_qs);
        QCOMPARE(forms.current(), menu);
        QCOMPARE(siteFileBytes(), before);

        // The focus is back in the folder, its text chosen: the stick's folder replaces it.
        QVERIFY(folder->hasFocus());
        QTest::keyClicks(folder, stick);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Still the one message from before, so the right key opens without a word. Tab leads from
        // the folder to Command10_0, which opens the results editor.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(qobject_cast<ResultsEditorForm *>(forms.current()));
        // The gate stores the folder that worked among the site settings, unlike the refused one
        // above.
        QVERIFY(siteFileBytes().contains(QFile::encodeName(stick)));
    }

    void theStoredFolderWithTheKeyOpensTheResultsEditorWithoutRewriting()
    {
        // Written in a form the gate would not write, so a rewrite would show.
        const QString site = u"4,\"01234市立第一中学校\",0,0,\"キー\",0,0,0,0,0\r\n"_qs;
        installation->write(u"data/共通データ.txt"_qs, site);
        installation->write(u"キー/keypass.txt"_qs, QString());
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"先生"_qs);
        QTest::mouseClick(control<QPushButton>(menu, "Command8"), Qt::LeftButton);
        auto *panel = control<KeyGatePanel>(menu, "Picture7");
        QCOMPARE(control<QLineEdit>(panel, "Text2")->text(), u"キー"_qs);
        // Tells the two buttons apart: Command10_0 must reach the results editor without the
        // signal that asks for the criteria editor.
        QSignalSpy criteria(panel, &KeyGatePanel::criteriaEditorRequested);
        QTest::mouseClick(control<QPushButton>(panel, "Command10_0"), Qt::LeftButton);
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(criteria.size(), 0);
        auto *editor = forms.find<ResultsEditorForm>();
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), u"FrmData"_qs);
        QCOMPARE(forms.current(), editor);
        QVERIFY(!forms.find<LevelMenuForm>());
        QCOMPARE(siteFileBytes(), platform::encodeCp932(site, {}));
    }

    void aNewFolderWithTheKeyBecomesTheFifthValueAndTheOtherNineStayByteForByte()
    {
        // Ten values, one to a line, with forms that a rewrite could spoil: a comma inside quotes,
        // a backslash before the closing quote, an empty string, the leading zero in 07 and a
        // negative number. The folder is the fifth, at index 4.
        const QStringList lines{u"4"_qs,        u"\"01234市立第一中学校\""_qs,
                                u"1"_qs,        u"\"メモ, 付き\""_qs,
                                u"\"A:\\\""_qs, u"0.5"_qs,
                                u"\"\""_qs,     u"07"_qs,
                                u"-3"_qs,       u"\"終\""_qs};
        installation->write(u"data/共通データ.txt"_qs, lines.join(u"\r\n"_qs) + u"\r\n"_qs);
        installation->write(u"鍵/floppy/keypass.txt"_qs, u"何でもよい"_qs);
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"先生"_qs);
        QTest::mouseClick(control<QPushButton>(menu, "Command8"), Qt::LeftButton);
        auto *panel = control<KeyGatePanel>(menu, "Picture7");
        control<QLineEdit>(panel, "Text2")->setText(u"鍵\\floppy"_qs);
        QSignalSpy criteria(panel, &KeyGatePanel::criteriaEditorRequested);
        QTest::mouseClick(control<QPushButton>(panel, "Command10_1"), Qt::LeftButton);
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(criteria.size(), 1);
        QVERIFY(qobject_cast<CriteriaEditorForm *>(forms.current()));
        QVERIFY(!forms.find<LevelMenuForm>());

        const QList<QByteArray> written = siteFileBytes().split('\n');
        // The ten lines end with a line break, so the split gives 11 pieces, the last one empty.
        // It cuts at the line feed, which leaves the carriage return on the pieces before it; the
        // expected text therefore has one added.
        QCOMPARE(written.size(), 11);
        QVERIFY(written.last().isEmpty());
        for (int item = 0; item < 10; ++item) {
            const QString expected = item == 4 ? u"\"鍵\\floppy\""_qs : lines[item];
            QCOMPARE(written[item], platform::encodeCp932(expected + u'\r', {}));
        }
        // The next station reads the settings as before.
        loadConfiguration(installation->programFolder());
        // The digits in front of the school's name are split off on reading, so 01234市立第一中学校 gives
        // this name.
        QCOMPARE(sharedState().SiteName, u"市立第一中学校"_qs);
        QCOMPARE(sharedState().ConditionalListing, 1.0);
    }

    void aKeyFolderThatCannotBeStoredIsSaidAndTheKeyStillOpens()
    {
        // Settings reached through a link: read as usual, never written through.
        const QString site = installation->dataRoot() + u"共通データ.txt"_qs;
        // The file moves out of the data folder and a link takes its place. Reading through the
        // link gives the same bytes, which before keeps for the check at the end.
        QVERIFY(QFile::rename(site, installation->root() + u"site.txt"_qs));
        QVERIFY(QFile::link(installation->root() + u"site.txt"_qs, site));
        const QByteArray before = siteFileBytes();
        installation->write(u"鍵/floppy/keypass.txt"_qs, u"何でもよい"_qs);
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"先生"_qs);
        QTest::mouseClick(control<QPushButton>(menu, "Command8"), Qt::LeftButton);
        auto *panel = control<KeyGatePanel>(menu, "Picture7");
        control<QLineEdit>(panel, "Text2")->setText(u"鍵\\floppy"_qs);
        QTest::mouseClick(control<QPushButton>(panel, "Command10_1"), Qt::LeftButton);

        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().text.contains(site), qPrintable(messages.shown.first().text));
        QVERIFY(messages.shown.first().text.contains(u"シンボリックリンク"_qs));
        QVERIFY(qobject_cast<CriteriaEditorForm *>(forms.current()));
        QCOMPARE(siteFileBytes(), before);
        // A rewrite by replacing the file would leave a plain file here, with the link gone and
        // its target unchanged.
        QVERIFY(QFileInfo(site).isSymLink());
    }

private:
    LevelMenuForm *signIn(FormManager &forms, const QString &name)
    {
        // Has to come first: the sign-in reads the results file, and a case without records gets
        // an empty one.
        writeRecords();
        return signInToLevelMenu(forms, installation->programFolder(), name);
    }

    // Serves events as while the class reads the student list, until the list has built the
    // next level menu; nullptr when it has not.
    static LevelMenuForm *menuBuiltAhead(const FormManager &forms)
    {
        LevelMenuForm *built = nullptr;
        // The caller checks what was built, so the wait's own answer adds nothing.
        (void)QTest::qWaitFor(
            [&] {
                // A menu built ahead is a window of its own that FormManager does not yet count as
                // loaded; the menu in use is loaded and so passed over.
                for (QWidget *window : QApplication::topLevelWidgets())
                    if (auto *menu = qobject_cast<LevelMenuForm *>(window); menu && !forms.isLoaded(menu))
                        built = menu;
                return built != nullptr;
            },
            5000);
        return built;
    }

    LevelMenuForm *signInAgain(FormManager &forms, const QString &name)
    {
        forms.show<StudentListForm>([] { return false; });
        return signIn(forms, name);
    }

    QByteArray siteFileBytes() const
    {
        QFile file(installation->dataRoot() + u"共通データ.txt"_qs);
        // QVERIFY returns without a value and cannot stand in a function with a result, so a file
        // that does not open ends the program through qFatal.
        if (!file.open(QIODevice::ReadOnly)) qFatal("no site file");
        return file.readAll();
    }

    void addRecord(int bangou, int level, qint32 time, const QDateTime &when)
    {
        // Adds the encoded attempt at the end of the buffer; nothing reaches the file until
        // writeRecords runs.
        records += attemptRecord(when, qint16(bangou), qint16(level), time, u"01234"_qs).encode();
    }
    void writeRecords()
    {
        installation->writeBytes(u"data/kotowaza/"_qs + QString::fromUtf8(ResultsFileName), records);
    }

    static QPushButton *startButton(QWidget *menu, int level)
    {
        return control<QPushButton>(menu, u"Command4_%1"_qs.arg(level));
    }
    static QListView *list(QWidget *menu, int level)
    {
        return control<QListView>(menu, u"List5_%1"_qs.arg(level));
    }
    static QLabel *levelName(QWidget *menu, int level)
    {
        return control<QLabel>(menu, u"Label3_%1"_qs.arg(level));
    }

    std::unique_ptr<TempInstallation> installation;
    QByteArray records;
};

// QTEST_MAIN supplies the program's main with a QApplication for the widgets. The .moc include has
// to follow because a Q_OBJECT class defined in a .cpp file gets its meta-object code that way.
QTEST_MAIN(LevelMenuTest)
#include "level_menu_test.moc"
