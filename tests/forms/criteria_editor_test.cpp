/*
 * Drives the criteria editor through key and mouse events, and checks the grid, the messages, the
 * criteria file and the criteria in shared state. init sets up a fresh installation with a small
 * roster and a results file of known times. A test then creates its scripted messages and form
 * manager and reaches the editor through openFromTheLevelMenu. Where a question is expected, its
 * answer is queued before the click that brings it up. The helpers at the end find controls by
 * object name and read the criteria file either as text or as raw bytes, the latter to show that
 * nothing was written.
 */
#include "core/config.h"
#include "core/criteria.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "menu/level_menu_form.h"
#include "menu/student_list_form.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/record_reads.h"
#include "platform/text_file.h"
#include "records/result_record.h"
#include "records/results_store.h"
#include "school/roster.h"
#include "teacher/criteria_editor_form.h"
#include "teacher/key_gate_panel.h"
#include "tests/forms/form_test_environment.h"
#include "tests/support/form_controls.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/sign_in.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using platform::FormManager;
using platform::MessageAnswer;

namespace {

// Number 900 is the teacher openFromTheLevelMenu signs in as. Both numbers have attempts in the
// results file written by init.
const char *const RosterText = "1,2016,0,0,\"青木 陽翔\",0,\"\",\"\"\r\n"
                               "900,1980,0,0,\"先生\",0,\"\",\"\"\r\n";

// The clock is set to this moment, and the attempts written by init are dated shortly before it.
const QDateTime Now(QDate(2026, 12, 15), QTime(10, 0, 7));

// The background of a cell changed by typing, until it is saved or undone.
const QColor Yellow(0xFF, 0xFF, 0x00);

// Types a text of any characters into the control, one key a character.
void typeText(QWidget *control, const QString &text)
{
    // QTest::keyClicks turns each character into Latin-1, which would lose texts such as "7日" and
    // "なし". Here the character itself travels as the text of the key event.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Each test declares its messages before its forms, so the scripted answers outlive the forms when
// both go out of scope.
class CriteriaEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so a criteria file changed by one is not seen by
    // the next.
    void init()
    {
        beginFormCase(Now);
        installation = installationWithRoster(RosterText);
        QByteArray records;
        // Level 1: 25 attempts of student 1 in 50..59 seconds and student 900 timed out.
        for (int i = 0; i < 25; ++i)
            records += attemptRecord(Now.addSecs(-60 * (i + 1)), 1, 1, 50 + i % 10, u"01234"_qs).encode();
        // With the 25 attempts above this makes 26 at level 1. The time-out is the one attempt of
        // student 900, and so also that student's best.
        records += attemptRecord(Now.addSecs(-30), 900, 1, 99999, u"01234"_qs).encode();
        // The single attempt of level 2 falls in the bucket that starts at 30 seconds.
        records += attemptRecord(Now.addSecs(-20), 1, 2, 33, u"01234"_qs).encode();
        installation->writeBytes(u"data/kotowaza/"_qs + QString::fromUtf8(ResultsFileName), records);
    }
    void cleanup()
    {
        endFormCase();
        installation.reset();
    }

    void theBoxFollowsTheArrowsAndTypingPaintsTheCellYellow()
    {
        ScriptedMessages messages;
        FormManager forms;
        auto *editor = openFromTheLevelMenu(forms);
        // Opening the editor unloads the level menu, so leaving has to bring up a new one.
        QCOMPARE(forms.current(), editor);
        QCOMPARE(editor->objectName(), u"FrmTimeData"_qs);
        QCOMPARE(forms.find<LevelMenuForm>(), nullptr);
        QLineEdit *box = inputBox(editor);
        QVERIFY(box->hasFocus());
        // Where these tests read the installation's criteria, the target time is 30 plus the level
        // and the lowest time 60 plus the level: 31 and 61 for level 1.
        QCOMPARE(box->text(), u"31"_qs);
        // The title may be broken onto two lines, so the break is taken out before comparing.
        QCOMPARE(cell(editor, 0, 1).remove(u'\n'), u"目標Time"_qs);
        QCOMPARE(cell(editor, 0, 0), u"レベル"_qs);
        QCOMPARE(cell(editor, 24, 0), u"24"_qs);
        // Row 0 holds the titles and rows 1 to 24 the levels, so in the calls below a row number
        // is the level itself. In the same way, column N is the Nth field of the level's line in
        // the file.
        QCOMPARE(grid(editor)->model()->rowCount(), 25); // the file's title line is no level
        // Every title shows whole in its column, the narrow first criterion's too, at a size a
        // pupil's screen can be read at: a title too long for one line takes two, and so does the row.
        for (int column = 0; column < 13; ++column) {
            const QModelIndex title = grid(editor)->model()->index(0, column);
            const QFont font = title.data(Qt::FontRole).value<QFont>();
            // QFontInfo tells the size of the font really used, which may differ from the one
            // asked for.
            QVERIFY(QFontInfo(font).pixelSize() >= 10);
            // With flags 0 the text is broken at its newlines, so a title on two lines is measured
            // by its longer line and by the height of both.
            const QSize size = QFontMetrics(font).size(0, title.data().toString());
            QVERIFY2(size.width() < grid(editor)->columnWidth(column), qPrintable(title.data().toString()));
            QVERIFY2(size.height() <= grid(editor)->rowHeight(0), qPrintable(title.data().toString()));
        }
        QCOMPARE(cell(editor, 0, 1), u"目標\nTime"_qs);
        // The title row has grown for the two-line title, while the level rows keep their height.
        QVERIFY(grid(editor)->rowHeight(0) > grid(editor)->rowHeight(1));
        QCOMPARE(help(editor),
                 u"合格基準タイム\n　大部分の人ががんばったら出せそうなタイムにしてください"_qs);
        // The box lies over the current cell.
        QVERIFY(boxIsOver(editor, 1, 1));

        // Up and left stop at the first level and column.
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Left);
        QCOMPARE(box->text(), u"31"_qs);
        QVERIFY(boxIsOver(editor, 1, 1));

        // Typing the digit the cell holds and deleting it again leaves the cell yellow.
        QTest::keyClicks(box, u"1"_qs);
        // The cursor stands behind the text, so the digit is appended: 31 becomes 311. The cell
        // follows the box at once, without Enter.
        QCOMPARE(cell(editor, 1, 1), u"311"_qs);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(cell(editor, 1, 1), u"31"_qs);
        QCOMPARE(background(editor, 1, 1), Yellow);
        // The yellow belongs to the one cell typed in, not to its row.
        QVERIFY(background(editor, 1, 2) != Yellow);

        // Right moves on and brings the help of the column; Space empties the cell.
        QTest::keyClick(box, Qt::Key_Right);
        QCOMPARE(box->text(), u"61"_qs);
        QVERIFY(boxIsOver(editor, 1, 2));
        QVERIFY(help(editor).startsWith(u"合格最低ラインタイム\n"_qs));
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(box->text(), QString());
        QCOMPARE(cell(editor, 1, 2), QString());
        QCOMPARE(background(editor, 1, 2), Yellow);

        // Enter stays; Down moves; the last row and the last column are the limits.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(boxIsOver(editor, 1, 2));
        // From level 1 there are 23 steps to the last row, so 30 presses run into the limit. Level
        // 24 then shows 60 + 24 = 84.
        for (int i = 0; i < 30; ++i) QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->text(), u"84"_qs);
        QVERIFY(boxIsOver(editor, 24, 2));
        // From column 2 ten steps reach column 12; the other five must change nothing.
        for (int i = 0; i < 15; ++i) QTest::keyClick(box, Qt::Key_Right);
        QVERIFY(boxIsOver(editor, 24, 12));
        // The last column has no help text, so the text of the column before must not stay.
        QCOMPARE(help(editor), QString());

        // A click makes another cell current.
        clickCell(editor, 3, 5);
        QVERIFY(boxIsOver(editor, 3, 5));
        QCOMPARE(box->text(), u"1.5"_qs);
        // The click went to the grid, yet the focus has to be back in the box for typing to go on.
        QVERIFY(box->hasFocus());
        QVERIFY(help(editor).startsWith(u"ポイント倍率\n"_qs));
        QVERIFY(messages.shown.isEmpty());
    }

    void shiftDownCopiesWithoutMarkingSoLeavingDoesNotAsk()
    {
        ScriptedMessages messages;
        FormManager forms;
        auto *editor = openFromTheLevelMenu(forms);
        // The bytes are read before anything is changed and compared after leaving.
        const QByteArray before = criteriaBytes();
        QLineEdit *box = inputBox(editor);
        clickCell(editor, 22, 1);
        // Two rows are left below level 22, so the last two of the four presses meet the end of
        // the grid.
        for (int i = 0; i < 4; ++i) QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
        // The selection stops at the last row; the current cell stays.
        QVERIFY(boxIsOver(editor, 22, 1));
        // 52 is level 22's own value, 30 + 22. Levels 23 and 24 have taken it over, without the
        // yellow that typing would give.
        for (int row = 22; row <= 24; ++row) {
            QCOMPARE(cell(editor, row, 1), u"52"_qs);
            QVERIFY(background(editor, row, 1) != Yellow);
        }
        // The row above the selection keeps its own 51.
        QCOMPARE(cell(editor, 21, 1), u"51"_qs);
        QTest::mouseClick(control<QPushButton>(editor, "Command4"), Qt::LeftButton);
        // Copying did not mark the data as changed, so there is no question on the way out.
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(forms.find<CriteriaEditorForm>() == nullptr);
        QCOMPARE(forms.current(), forms.find<LevelMenuForm>());
        QCOMPARE(criteriaBytes(), before);
    }

    void undoBringsTheFileBackButLeavingStillAsks()
    {
        ScriptedMessages messages;
        FormManager forms;
        auto *editor = openFromTheLevelMenu(forms);
        const QByteArray before = criteriaBytes();
        QLineEdit *box = inputBox(editor);
        clickCell(editor, 21, 4);
        QTest::keyClicks(box, u"5"_qs);
        QCOMPARE(background(editor, 21, 4), Yellow);
        // Command2 is the undo button: the grid shows the file's values again.
        QTest::mouseClick(control<QPushButton>(editor, "Command2"), Qt::LeftButton);
        QCOMPARE(cell(editor, 21, 4), u"3"_qs);
        QVERIFY(background(editor, 21, 4) != Yellow);
        // The cell is back at 3 and no longer yellow, but the editor still counts the data as
        // changed, so leaving has to ask.
        messages.answer(MessageAnswer::No);
        QTest::mouseClick(control<QPushButton>(editor, "Command4"), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, u"データが変更されています。記録しますか？"_qs);
        QCOMPARE(messages.shown[0].title, u"注意"_qs);
        QCOMPARE(messages.shown[0].buttons, platform::MessageButtons::YesNo);
        // No leaves the editor without writing.
        QCOMPARE(criteriaBytes(), before);
        QCOMPARE(forms.current(), forms.find<LevelMenuForm>());
    }

    void savingWritesAsTypedAndLeavingWithYesSavesToo()
    {
        ScriptedMessages messages;
        FormManager forms;
        auto *editor = openFromTheLevelMenu(forms);
        QLineEdit *box = inputBox(editor);
        clickCell(editor, 2, 1);
        // Space empties the cell first; otherwise the digits would be appended to the 32 already
        // there.
        QTest::keyClick(box, Qt::Key_Space);
        QTest::keyClicks(box, u"45"_qs);
        QTest::mouseClick(control<QPushButton>(editor, "Command3"), Qt::LeftButton);
        QVERIFY(messages.shown.isEmpty());
        // The line breaks at both ends pin down the whole line: the typed 45 is in the first field
        // and the other fields are as before.
        QVERIFY(criteriaText().contains(u"\r\n45,62,100,3,1.5,10,0,7,1,,,\r\n"_qs));
        // Saving also renews the criteria in shared state, so the new target holds without a
        // restart.
        QCOMPARE(sharedState().Criteria[2].TargetTime, 45);
        // Saved and reloaded: no yellow, no mark.
        QVERIFY(background(editor, 2, 1) != Yellow);
        // Picture6 is the cover shown while the program works; it must be gone once saving has
        // ended.
        QVERIFY(!control<QWidget>(editor, "Picture6")->isVisible());

        // Column 12 is the last field of the line and takes free text. It is empty at this level,
        // so no Space is needed first.
        clickCell(editor, 4, 12);
        QTest::keyClicks(box, u"memo"_qs);
        messages.answer(MessageAnswer::Yes);
        // Command4 leaves the editor. With Yes the same data is saved on the way out, as the last
        // field of level 4 shows.
        QTest::mouseClick(control<QPushButton>(editor, "Command4"), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(criteriaText().contains(u"\r\n34,64,100,3,1.5,10,0,7,1,,,memo\r\n"_qs));
        QCOMPARE(forms.current(), forms.find<LevelMenuForm>());
    }

    void aValueTheFileCannotTakeIsRefusedAndTheTypingStays()
    {
        ScriptedMessages messages;
        FormManager forms;
        auto *editor = openFromTheLevelMenu(forms);
        const QByteArray before = criteriaBytes();
        QLineEdit *box = inputBox(editor);
        clickCell(editor, 3, 4);
        QTest::keyClick(box, Qt::Key_Space);
        // Column 4 takes whole numbers up to 32767, so 40000 is refused.
        QTest::keyClicks(box, u"40000"_qs);
        QTest::mouseClick(control<QPushButton>(editor, "Command3"), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.startsWith(u"レベル3の「ｸﾘｱ回数」（4列目）は記録できません。"_qs));
        QCOMPARE(criteriaBytes(), before);
        // The refused text stays in its cell, still yellow, for the teacher to correct.
        QCOMPARE(cell(editor, 3, 4), u"40000"_qs);
        QCOMPARE(background(editor, 3, 4), Yellow);
        // The shared criteria keep the count of 3 that the file still holds.
        QCOMPARE(sharedState().Criteria[3].ClearCount, 3);

        // Leaving with Yes meets the same refusal and stays, so the value can be mended.
        messages.answer(MessageAnswer::Yes);
        QTest::mouseClick(control<QPushButton>(editor, "Command4"), Qt::LeftButton);
        // The first message is the refusal from Command3, the second the question on leaving, the
        // third the refusal after Yes.
        QCOMPARE(messages.shown.size(), 3);
        QCOMPARE(messages.shown[2].text, messages.shown[0].text);
        QCOMPARE(forms.current(), editor);
        QCOMPARE(criteriaBytes(), before);
    }

    // Each row gives a column, the text typed into it and the range the message must name. Columns
    // 1 to 5 need a value; for columns 6 to 9 the expected message also allows a blank.
    void aValueOutsideItsColumnsRangeIsRefusedAndNothingIsWritten_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("range");
        // Both time columns, 1 and 2, share this range.
        const QString times = u"0 から 19999 までの整数を入れてください。"_qs;
        QTest::newRow("negative target") << 1 << u"-5"_qs << times;
        QTest::newRow("half a second") << 1 << u"60.5"_qs << times;
        // The smallest whole number that leaves the signed 32-bit range when multiplied by five:
        // 429496730 * 5 = 2147483650, past 2147483647.
        QTest::newRow("lowest time overflowing five times") << 2 << u"429496730"_qs << times;
        // One above the upper limit of 19999.
        QTest::newRow("lowest time past the time-out mark") << 2 << u"20000"_qs << times;
        QTest::newRow("negative points")
            << 3 << u"-1"_qs << u"0 から 2147483647 までの整数を入れてください。"_qs;
        // Nothing is typed for this row, so the Space that empties the cell makes the whole input.
        QTest::newRow("blank count") << 4 << QString() << u"0 から 32767 までの整数を入れてください。"_qs;
        QTest::newRow("huge rate") << 5 << u"100000000"_qs << u"0 から 1952 までの数を入れてください。"_qs;
        // 1e40 is a valid double but lies beyond the largest single-precision number, about
        // 3.4e38.
        QTest::newRow("infinite rate") << 5 << u"1e40"_qs << u"0 から 1952 までの数を入れてください。"_qs;
        QTest::newRow("count as a word")
            << 6 << u"なし"_qs << u"空欄にするか、0 から 32767 までの整数を入れてください。"_qs;
        QTest::newRow("negative points limit")
            << 7 << u"-3"_qs << u"空欄にするか、0 から 2147483647 までの整数を入れてください。"_qs;
        QTest::newRow("window in days and text")
            << 8 << u"7日"_qs << u"空欄にするか、0 から 2958465 までの整数を入れてください。"_qs;
        // One above the limit, to show that the limit itself is the last value taken.
        QTest::newRow("window too long")
            << 9 << u"2958466"_qs << u"空欄にするか、0 から 2958465 までの整数を入れてください。"_qs;
    }
    void aValueOutsideItsColumnsRangeIsRefusedAndNothingIsWritten()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, range);
        ScriptedMessages messages;
        FormManager forms;
        auto *editor = openFromTheLevelMenu(forms);
        const QByteArray before = criteriaBytes();
        QLineEdit *box = inputBox(editor);
        clickCell(editor, 3, column);
        QTest::keyClick(box, Qt::Key_Space);
        // typeText is needed because some rows hold Japanese text.
        typeText(box, text);
        QTest::mouseClick(control<QPushButton>(editor, "Command3"), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        // The title row may break a title onto two lines; the message names it on one.
        const QString title = cell(editor, 0, column).remove(u'\n');
        // The title is taken from the grid, so this checks that the message names the very column
        // that was typed in; the range of the data row follows it.
        QCOMPARE(messages.shown[0].text,
                 u"レベル3の「%1」（%2列目）は記録できません。"_qs.arg(title).arg(column) + range);
        QCOMPARE(criteriaBytes(), before);
        // The word that the data was saved must not appear after a refusal.
        QCOMPARE(control<QLabel>(editor, "Label4")->text(), QString());
        QCOMPARE(cell(editor, 3, column), text);
    }

    // A school's file with a blank and a text in its numeric columns: the teacher's other
    // changes save, and the file keeps them as they were.
    void anUntouchedBlankOrTextDoesNotBlockASaveWhichSaysItSaved()
    {
        QString text = TempInstallation::criteriaText();
        // Level 5 loses its target time and gets the text "未定" in column 3. The line break in
        // front ties the match to the start of a line. The file is written before the editor opens
        // and loads it.
        text.replace(u"\r\n35,65,100,3,"_qs, u"\r\n,65,未定,3,"_qs);
        installation->write(u"data/kotowaza/タイム回数データ.txt"_qs, text);
        ScriptedMessages messages;
        FormManager forms;
        auto *editor = openFromTheLevelMenu(forms);
        // A blank field shows as an empty cell, not as 0.
        QCOMPARE(cell(editor, 5, 1), QString());
        auto *banner = control<QLabel>(editor, "Label4");
        QCOMPARE(banner->text(), QString());
        QLineEdit *box = inputBox(editor);
        clickCell(editor, 6, 4);
        QTest::keyClick(box, Qt::Key_Space);
        QTest::keyClicks(box, u"4"_qs);
        QTest::mouseClick(control<QPushButton>(editor, "Command3"), Qt::LeftButton);
        // value(0) gives an empty entry when no message was shown, where [0] would reach past the
        // end of the list while the failure text is being made.
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.value(0).text));
        // One match spans two neighbouring lines: level 5 with its blank and its text as they
        // were, and level 6 with the new count of 4.
        QVERIFY(criteriaText().contains(u"\r\n,65,未定,3,1.5,10,0,7,1,,,\r\n36,66,100,4,"_qs));
        QCOMPARE(banner->text(), u"記録しました"_qs);
        QVERIFY(banner->isVisible());
        // The next change takes the word back: the grid is no longer what was saved.
        QTest::keyClicks(box, u"0"_qs);
        QCOMPARE(banner->text(), QString());
    }

    void valuesAgainstTheHelpAskOnceForAllAndNoWritesNothing()
    {
        ScriptedMessages messages;
        FormManager forms;
        auto *editor = openFromTheLevelMenu(forms);
        const QByteArray before = criteriaBytes();
        QLineEdit *box = inputBox(editor);
        clickCell(editor, 2, 1);
        QTest::keyClick(box, Qt::Key_Space);
        // 200 seconds is longer than level 2's lowest time of 62, so the target contradicts the
        // help of the columns.
        QTest::keyClicks(box, u"200"_qs);
        clickCell(editor, 4, 2);
        QTest::keyClick(box, Qt::Key_Space);
        QTest::keyClicks(box, u"0"_qs);
        messages.answer(MessageAnswer::No);
        QTest::mouseClick(control<QPushButton>(editor, "Command3"), Qt::LeftButton);
        // Both levels are named in one question, so the teacher answers once however many values
        // are in conflict.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text,
                 u"列の説明に合わない値があります。\n"
                 "レベル2：「目標Time」200秒が「最低Time」62秒より長くなっています。\n"
                 "レベル4：「最低Time」が 0 秒です。ドリルはすぐに時間切れになります。\n"
                 "記録しますか？"_qs);
        QCOMPARE(messages.shown[0].buttons, platform::MessageButtons::YesNo);
        QCOMPARE(criteriaBytes(), before);
        // No returns to the editor with the typed values still there, ready to be corrected.
        QVERIFY(box->hasFocus());

        // The same save asks again, as the values have not changed; Yes then writes them although
        // they contradict the help.
        messages.answer(MessageAnswer::Yes);
        QTest::mouseClick(control<QPushButton>(editor, "Command3"), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(criteriaText().contains(u"\r\n200,62,100,3,"_qs));
        QVERIFY(criteriaText().contains(u"\r\n34,0,100,3,"_qs));
        QCOMPARE(sharedState().Criteria[2].TargetTime, 200);
        QCOMPARE(control<QLabel>(editor, "Label4")->text(), u"記録しました"_qs);
    }

    // A shared drive gone: the distributions cannot be read on any key, but the teacher is
    // told once and can still edit and save the criteria.
    void anUnreadableResultsFileIsReportedOnceAndTheGridStaysUsable()
    {
        ScriptedMessages messages;
        FormManager forms;
        auto *editor = openFromTheLevelMenu(forms);
        auto *all = control<QListView>(editor, "List3");
        // The lists of level 1 from a read that worked, to be compared once reading fails.
        const QStringList lines = rows(all);
        QCOMPARE(lines[0], u"レベル1 今まで26回  （★=2）"_qs);
        auto *notice = control<QLabel>(editor, "unreadableNotice");
        QVERIFY(!notice->isVisible());
        // From here on each opening of the results file fails with EIO, while the later stages of
        // a read are left alone.
        platform::record_reads::setFaultForTesting([](platform::record_reads::Stage stage) {
            return stage == platform::record_reads::Stage::Open ? EIO : 0;
        });
        QLineEdit *box = inputBox(editor);
        // Moves, a typed digit and Enter: the keys after which the distributions may be read
        // again. The click adds one more occasion, and still there is a single message.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_5, Qt::Key_Up, Qt::Key_Return})
            QTest::keyClick(box, key);
        clickCell(editor, 7, 3);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.startsWith(u"先生を呼びなさい"_qs));
        QVERIFY(!messages.ended);
        // The lists keep what the last good read gave, level 1, although the current cell is now
        // at level 7. The notice tells the teacher why they do not follow.
        QCOMPARE(rows(all), lines);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), u"成績ファイルを読めません"_qs);

        // Saving needs the criteria file alone, so it works while the results file cannot be read.
        // Level 7's points go from 100 to 150.
        QTest::keyClick(box, Qt::Key_Space);
        QTest::keyClicks(box, u"150"_qs);
        QTest::mouseClick(control<QPushButton>(editor, "Command3"), Qt::LeftButton);
        // Still the one message from before: saving neither repeated it nor added another.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(criteriaText().contains(u"\r\n37,67,150,3,"_qs));
        QCOMPARE(control<QLabel>(editor, "Label4")->text(), u"記録しました"_qs);

        // Back again: the lists follow the grid once more.
        platform::record_reads::setFaultForTesting({});
        // The next move reads the file again. The lists follow the grid and the notice goes,
        // without the editor being opened anew.
        clickCell(editor, 2, 1);
        QCOMPARE(rows(all)[0], u"レベル2 今まで1回  （★=1）"_qs);
        QVERIFY(!notice->isVisible());
    }

    void theWaitCoverReachesOverAWideScreen()
    {
        ScriptedMessages messages;
        FormManager forms;
        auto *editor = openFromTheLevelMenu(forms);
        // The stage is resized after the editor has opened, so the cover has to follow the new
        // size and not just the size it started with.
        forms.stage()->setGeometry(0, 0, 1920, 1080);
        auto *cover = control<QWidget>(editor, "Picture6");
        QCOMPARE(cover->mapTo(forms.stage(), QPoint(0, 0)), QPoint(0, 0));
        QCOMPARE(cover->size(), QSize(1920, 1080));
        // The working panel keeps the design's place, centred.
        auto *panel = control<QWidget>(editor, "Picture1");
        // The panel is 1440 pixels wide, which leaves (1920 - 1440) / 2 = 240 on its left.
        QCOMPARE(panel->mapTo(forms.stage(), QPoint(0, 0)).x(), (1920 - 1440) / 2);
    }

    void theDistributionsFollowTheCurrentLevel()
    {
        ScriptedMessages messages;
        FormManager forms;
        auto *editor = openFromTheLevelMenu(forms);
        auto *all = control<QListView>(editor, "List3");
        auto *best = control<QListView>(editor, "List4");
        // A heading and 101 buckets, from 0 to 1000 seconds in steps of 10.
        QCOMPARE(rows(all).size(), 102);
        // The fullest bucket holds 25 attempts, and 25 / 10 rounded down makes a star stand for 2.
        QCOMPARE(rows(all)[0], u"レベル1 今まで26回  （★=2）"_qs);
        QCOMPARE(rows(all)[6], u"  50～★★★★★★★★★★★★★"_qs);
        // The time-out of 99999 seconds goes to the top bucket. One attempt is half a star, which
        // rounds up to one.
        QCOMPARE(rows(all)[101], u"1000～★"_qs);
        // A heading and 31 buckets: best times end at 300 seconds and above.
        QCOMPARE(rows(best).size(), 32);
        // Student 900 has nothing but the time-out, so it counts as that student's best time.
        QCOMPARE(rows(best)[31], u" 300～★"_qs);

        QTest::keyClick(inputBox(editor), Qt::Key_Down);
        QCOMPARE(rows(all)[0], u"レベル2 今まで1回  （★=1）"_qs);
        QCOMPARE(rows(best)[4], u"  30～★"_qs);
        // A record appended by another station shows with the next key.
        QFile results(installation->programDataFolder() + QString::fromUtf8(ResultsFileName));
        QVERIFY(results.open(QIODevice::Append));
        // The record goes behind the others while the editor is open, as another station would
        // write it.
        results.write(attemptRecord(Now, 1, 2, 5, u"01234"_qs).encode());
        results.close();
        // Right stays at level 2, so the new count can only come from reading the file again.
        QTest::keyClick(inputBox(editor), Qt::Key_Right);
        QCOMPARE(rows(all)[0], u"レベル2 今まで2回  （★=1）"_qs);
        clickCell(editor, 1, 1);
        QCOMPARE(rows(all)[0], u"レベル1 今まで26回  （★=2）"_qs);
    }

private:
    // Reaches the editor by the teacher's own route: sign-in, the menu's button and the key panel.
    CriteriaEditorForm *openFromTheLevelMenu(FormManager &forms)
    {
        if (!forms.find<LevelMenuForm>()) signInToLevelMenu(forms, installation->programFolder(), u"先生"_qs);
        // Through the key panel, with the key in the installation's stored key folder.
        installation->write(u"A:/keypass.txt"_qs, QString());
        auto *menu = forms.find<LevelMenuForm>();
        QTest::mouseClick(control<QPushButton>(menu, "Command8"), Qt::LeftButton);
        auto *panel = control<KeyGatePanel>(menu, "Picture7");
        QTest::mouseClick(control<QPushButton>(panel, "Command10_1"), Qt::LeftButton);
        // QVERIFY returns from its function without a value, which a helper that returns a pointer
        // does not allow. qFatal stops the run instead, so the caller never gets a null editor.
        if (forms.find<LevelMenuForm>()) qFatal("the level menu stayed loaded");
        auto *editor = forms.find<CriteriaEditorForm>();
        if (!editor) qFatal("the criteria editor did not open");
        return editor;
    }

    static QTableView *grid(const QWidget *editor) { return control<QTableView>(editor, "MSFlexGrid1"); }
    static QLineEdit *inputBox(const QWidget *editor) { return control<QLineEdit>(editor, "Gridinputtext"); }
    static QString help(const QWidget *editor) { return control<QLabel>(editor, "Label3")->text(); }

    static QString cell(const QWidget *editor, int row, int column)
    {
        return grid(editor)->model()->index(row, column).data().toString();
    }
    // A cell without a background of its own gives an invalid colour, which compares unequal to
    // Yellow.
    static QColor background(const QWidget *editor, int row, int column)
    {
        return grid(editor)->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
    }
    // visualRect counts from the viewport, so the corner is mapped to the editor to be comparable
    // with the position of the box.
    static QRect cellRect(const QWidget *editor, int row, int column)
    {
        QTableView *view = grid(editor);
        const QRect rect = view->visualRect(view->model()->index(row, column));
        return QRect(view->viewport()->mapTo(editor, rect.topLeft()), rect.size());
    }
    static bool boxIsOver(const QWidget *editor, int row, int column)
    {
        QLineEdit *box = inputBox(editor);
        const QRect boxRect(box->mapTo(editor, QPoint(0, 0)), box->size());
        // The centre of the box has to lie in the cell. The rectangles need not be equal, so
        // frames and grid lines do not matter.
        return box->isVisible() && cellRect(editor, row, column).contains(boxRect.center());
    }
    static void clickCell(const QWidget *editor, int row, int column)
    {
        QTableView *view = grid(editor);
        // Item views take mouse events on their viewport, and visualRect already gives viewport
        // coordinates. The cell must be in view for the click to hit it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, column)).center());
    }

    // Decodes the file from code page 932, so that a test can look for whole lines with Japanese
    // text in them.
    QString criteriaText() const
    {
        return platform::readCp932File(installation->programDataFolder() + u"タイム回数データ.txt"_qs,
                                       CriteriaFileLimit);
    }
    // The undecoded content, so that a comparison also notices a change in line ends or encoding.
    QByteArray criteriaBytes() const
    {
        QFile file(installation->programDataFolder() + u"タイム回数データ.txt"_qs);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }

    // Replaced by init and released by cleanup, after endFormCase has run.
    std::unique_ptr<TempInstallation> installation;
};

// The class with Q_OBJECT is defined in this source file, so the meta-object code made from it has
// to be included at the end.
QTEST_MAIN(CriteriaEditorTest)
#include "criteria_editor_test.moc"
