/*
 * Drives the results editor through its own widgets and checks three outcomes: the lines it lists,
 * the bytes it leaves in the results file and the messages it shows. For each case a fresh
 * installation is written with a small roster and five encoded records, and those bytes are also
 * kept in memory as the basis for the expected file. A test opens the form, clicks or types into
 * controls found by name, then reads the file back from disk. A record's number is its position in
 * the file counted from one, so list rows, record numbers and byte offsets are three different
 * counts.
 */
#include "core/config.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "records/result_record.h"
#include "records/results_store.h"
#include "school/roster.h"
#include "teacher/results_editor_form.h"
#include "tests/forms/form_test_environment.h"
#include "tests/support/form_controls.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_messages.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using platform::FormManager;

namespace {

// School year 2026: born 2016 is 小４, 2017 小３.
const char *const RosterText = "1,2016,0,0,\"青木 陽翔\",0,\"\",\"\"\r\n"
                               "3,2017,0,0,\"上田 蓮\",1,\"\",\"\"\r\n";

const QDateTime Now(QDate(2026, 12, 15), QTime(10, 0, 7));

// Types a text of any characters into the control, one key a character.
void typeText(QWidget *control, const QString &text)
{
    // QTest::keyClicks derives a key code from the Latin-1 form of each character, which kanji and
    // full-width digits do not have. Here the key code stays unknown and the character travels as
    // the event's text, which is what a line edit inserts. An empty text sends no event.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// QTest runs init() and cleanup() around each test function and again around each row of its _data
// table. The _data functions themselves run before the init() of their rows, so they must hold
// plain values and not touch the installation or the records.
class ResultsEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        beginFormCase(Now);
        // A new installation for each case lets a test overwrite or remove files without the next
        // one noticing.
        installation = installationWithRoster(RosterText);
        // Records 1..5; record 2 has level 0 and is not listed.
        records.clear();
        // The order of these calls gives the record numbers: the first is record 1 at offset 0,
        // the third is record 3 at offset 2 * Size. With record 2 left out of the list, rows 0 to
        // 3 stand for records 1, 3, 4 and 5. Reordering or inserting a call shifts the numbers and
        // rows used throughout the tests.
        add(1, 2, 20, QDateTime(QDate(2026, 12, 14), QTime(9, 30)), u"01234"_qs);
        add(1, 0, 25, QDateTime(QDate(2026, 12, 14), QTime(9, 35)), u"01234"_qs);
        add(77, 5, TimedOut, QDateTime(QDate(2026, 12, 14), QTime(14, 5, 9)), u"99999"_qs);
        add(3, 3, 41, QDateTime(QDate(2026, 12, 15), QTime(8, 0)), u"01234"_qs);
        add(1, 3, 38, QDateTime(QDate(2026, 12, 15), QTime(8, 10)), u"01234"_qs);
        // This must be the same file that fileBytes() reads, since tests compare the two directly.
        installation->writeBytes(u"data/kotowaza/"_qs + QString::fromUtf8(ResultsFileName), records);
        loadConfiguration(installation->programFolder());
    }
    void cleanup()
    {
        // QTest calls this after a failed check as well, because a failing QCOMPARE merely returns
        // from the test function. The form case ends before the installation goes, the reverse of
        // init().
        endFormCase();
        installation.reset();
    }

    void theListShowsEveryRecordButLevelZeroWithOtherSitesAndUnknownStudents()
    {
        // Declared before the form manager and therefore destroyed after it, so the recorder of
        // messages is there for as long as the manager is.
        ScriptedMessages messages;
        FormManager forms;
        ResultsEditorForm *editor = open(forms);
        const QStringList lines = rows(list(editor));
        QCOMPARE(lines.size(), 4);
        // The line opens with the record number right-aligned in four columns and a blank. Other
        // tests rely on these five characters, as the prefix to look for or as the part to cut off
        // with mid(5).
        QCOMPARE(lines[0],
                 u"   1 2026/12/14　  9:30:00ﾚﾍﾞﾙ2　   20秒 　   1 青木 陽翔　 小４++市立第一中学校"_qs);
        // Another site's record of a student the roster does not know.
        QCOMPARE(lines[1], u"   3 2026/12/14　 14:05:09ﾚﾍﾞﾙ5　99999秒 　  77 　　　　　 ++他塾"_qs);
        // A student the roster hides keeps the name.
        QVERIFY2(lines[2].startsWith(u"   4 "_qs) && lines[2].contains(u"   3 上田 蓮　　 小３++"_qs),
                 qPrintable(lines[2]));

        // A time-out opens with its time whole and the bar at its end.
        doubleClick(editor, 1);
        QVERIFY(control<QWidget>(editor, "Picture3")->isVisible());
        // The panel gives the record number, not the row: row 1 holds record 3.
        QCOMPARE(control<QLabel>(editor, "Label2")->text(), u"3"_qs);
        QCOMPARE(control<QLabel>(editor, "Label3")->text(), u"ﾚﾍﾞﾙ5"_qs);
        QCOMPARE(control<QLabel>(editor, "Label4")->text(), u"2026/12/14"_qs);
        QCOMPARE(control<QLineEdit>(editor, "Text1_1")->text(), u"99999"_qs);
        // A slider clamps its value to its range, so 99999 leaves the bar at 6000. As the bar
        // writes into the time box when it moves, this pair of checks also guards against the
        // clamped value replacing the real time in the box.
        QCOMPARE(control<QScrollBar>(editor, "VScroll1")->value(), 6000);
        // Number, slash, two blanks, name: for a student off the roster the name part is simply
        // empty.
        QCOMPARE(control<QComboBox>(editor, "Combo1")->currentText(), u"77 /  "_qs);
        QVERIFY(messages.shown.isEmpty());
    }

    void aChangeIsWrittenBackAndItsLineSelected()
    {
        ScriptedMessages messages;
        FormManager forms;
        ResultsEditorForm *editor = open(forms);
        // With no record open there is nothing to save, so the button starts disabled.
        QVERIFY(!control<QPushButton>(editor, "Command2")->isEnabled());
        doubleClick(editor, 0);
        QCOMPARE(control<QComboBox>(editor, "Combo1")->currentText(), u"1 /  青木 陽翔"_qs);
        QCOMPARE(control<QLabel>(editor, "Label5")->text(), u"小４"_qs);
        QCOMPARE(control<QLineEdit>(editor, "Text1_1")->text(), u"20"_qs);

        // The student from the box's list, the time typed.
        auto *students = control<QComboBox>(editor, "Combo1");
        students->setCurrentIndex(students->findText(u"3 /  上田 蓮"_qs));
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the test emits it to stand for a pick from the list.
        emit students->activated(students->currentIndex());
        QCOMPARE(control<QLabel>(editor, "Label5")->text(), u"小３"_qs);
        // The record holds whole seconds: 18.4 is accepted and stored as 18.
        control<QLineEdit>(editor, "Text1_1")->setText(u"18.4"_qs);
        QTest::mouseClick(control<QPushButton>(editor, "Command2"), Qt::LeftButton);
        QVERIFY(messages.shown.isEmpty());

        // The expected file is the original with only the first record encoded anew, with two
        // fields changed. Comparing all bytes shows that its date, level and site survive and that
        // no other record is touched.
        QByteArray expected = records;
        ResultRecord changed = ResultRecord::decode(records.constData());
        changed.Bangou = 3;
        changed.resultTime = 18;
        expected.replace(0, ResultRecord::Size, changed.encode());
        QCOMPARE(fileBytes(), expected);
        QCOMPARE(list(editor)->currentIndex().row(), 0);
        QVERIFY(rows(list(editor))[0].contains(u"   18秒 　   3 上田 蓮"_qs));
        // The scroll bar writes its value into the time box.
        doubleClick(editor, 0);
        control<QScrollBar>(editor, "VScroll1")->setValue(45);
        QCOMPARE(control<QLineEdit>(editor, "Text1_1")->text(), u"45"_qs);
    }

    // The student box then shows a student its list does not hold: the record's own.
    void aStudentMissingFromTheRosterKeepsTheRecordWhenOnlyTheTimeChanges()
    {
        ScriptedMessages messages;
        FormManager forms;
        ResultsEditorForm *editor = open(forms);
        doubleClick(editor, 1);
        QCOMPARE(control<QComboBox>(editor, "Combo1")->currentText(), u"77 /  "_qs);
        control<QLineEdit>(editor, "Text1_1")->setText(u"50"_qs);
        QTest::mouseClick(control<QPushButton>(editor, "Command2"), Qt::LeftButton);
        QVERIFY(messages.shown.isEmpty());
        // Record 3 starts after two whole records. The temporary byte array lives until the end of
        // this statement, so the pointer is valid while decode() reads from it.
        const ResultRecord written = ResultRecord::decode(fileBytes().constData() + 2 * ResultRecord::Size);
        QCOMPARE(written.Bangou, qint16(77));
        QCOMPARE(written.resultTime, 50);
    }

    // The column row counts list lines from 0, while removedRecord is the number in the file
    // counted from 1, with 0 meaning that nothing is removed.
    void aDeletionRemovesTheRecordAndSelectsTheLineInItsPlace_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("removedRecord");
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<QString>("record");
        // The level names mix ASCII and full-width digits (１－1 here, １－２ in the next row) and are
        // compared character by character, so they must not be evened out. A student without a
        // name appears as the number alone, as in the cancelled row.
        QTest::newRow("first line") << 0 << true << 1 << 0 << u"記録 1（1 青木 陽翔、レベル１－1、20秒）"_qs;
        QTest::newRow("last line") << 3 << true << 5 << 2 << u"記録 5（1 青木 陽翔、レベル１－２、38秒）"_qs;
        QTest::newRow("cancelled") << 1 << false << 0 << 1 << u"記録 3（77、レベル２－１、99999秒）"_qs;
    }
    void aDeletionRemovesTheRecordAndSelectsTheLineInItsPlace()
    {
        QFETCH(int, row);
        QFETCH(bool, confirmed);
        QFETCH(int, removedRecord);
        QFETCH(int, selectedRow);
        QFETCH(QString, record);
        applyProfileStep2(programProfile());
        ScriptedMessages messages;
        // The answer has to be set before the click, because the question is asked while the click
        // is being handled.
        messages.answer(confirmed ? platform::MessageAnswer::Ok : platform::MessageAnswer::Cancel);
        FormManager forms;
        ResultsEditorForm *editor = open(forms);
        const QStringList before = rows(list(editor));
        doubleClick(editor, row);
        QTest::mouseClick(control<QPushButton>(editor, "Command3"), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, u"本当に消去しますか\n"_qs + record + u"を消去しますか"_qs);
        QCOMPARE(messages.shown[0].title, u"注意"_qs);
        QCOMPARE(messages.shown[0].buttons, platform::MessageButtons::OkCancel);

        QByteArray expected = records;
        // Record 5, for example, begins at 4 * Size, and taking out Size bytes there leaves the
        // first four records. After a cancel the file must equal the original.
        if (removedRecord) expected.remove((removedRecord - 1) * ResultRecord::Size, ResultRecord::Size);
        QCOMPARE(fileBytes(), expected);
        if (!confirmed) return;
        const QStringList after = rows(list(editor));
        QCOMPARE(after.size(), before.size() - 1);
        QCOMPARE(list(editor)->currentIndex().row(), selectedRow);
        // The selected line is the record that followed the deleted one, or the new last one.
        const QString shown = after[selectedRow].mid(5);
        // The number is cut off because records behind a deleted one move up: old record 3 is
        // listed as 2 once record 1 is gone. Deleting row 0 puts old row 1 in its place; deleting
        // row 3, the last, leaves old row 2 as the new end.
        QCOMPARE(shown, before[row == 3 ? 2 : 1].mid(5));
        QVERIFY(!control<QWidget>(editor, "Picture3")->isVisible());
    }

    void aStudentOrTimeTheStationsCouldNotReadIsRefused_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("problem");
        const QString badStudent = u"生徒番号は 0 から 5000 までの数で入れてください。"_qs;
        const QString badTime = u"タイムは 0 から 99999 までの秒数で入れてください。"_qs;
        // The number decides, even when a name from the roster follows it.
        QTest::newRow("number above 5000") << u"5001 /  青木 陽翔"_qs << u"20"_qs << badStudent;
        QTest::newRow("no number") << u"青木 陽翔"_qs << u"20"_qs << badStudent;
        QTest::newRow("negative number") << u"-1"_qs << u"20"_qs << badStudent;
        // The fraction must not be cut off before the limit is checked, or 99999.6 would pass as
        // 99999.
        QTest::newRow("time above 99999") << u"1"_qs << u"99999.6"_qs << badTime;
        QTest::newRow("negative time") << u"1 /  青木 陽翔"_qs << u"-1"_qs << badTime;
        // The whole text has to be a number; leading digits followed by something else are not
        // enough.
        QTest::newRow("time not a number") << u"1"_qs << u"20秒"_qs << badTime;
        // Empty boxes are refused and not read as 0. Both problems come in one message, the
        // student's first, separated by a line break.
        QTest::newRow("both") << u""_qs << u""_qs << badStudent + u'\n' + badTime;
    }
    void aStudentOrTimeTheStationsCouldNotReadIsRefused()
    {
        QFETCH(QString, student);
        QFETCH(QString, time);
        QFETCH(QString, problem);
        ScriptedMessages messages;
        FormManager forms;
        ResultsEditorForm *editor = open(forms);
        doubleClick(editor, 0);
        // In an editable box this replaces the text without choosing an entry, just as typing
        // would.
        control<QComboBox>(editor, "Combo1")->setCurrentText(student);
        control<QLineEdit>(editor, "Text1_1")->setText(time);
        QTest::mouseClick(control<QPushButton>(editor, "Command2"), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, problem);
        // A refused save leaves every byte of the file as it was.
        QCOMPARE(fileBytes(), records);
        QVERIFY(!messages.ended);
        // A bare number is a student too, and 99999 a time.
        control<QComboBox>(editor, "Combo1")->setCurrentText(u" 4 "_qs);
        control<QLineEdit>(editor, "Text1_1")->setText(u"99999"_qs);
        // The record is not opened again: after a refusal the panel still holds it and can be
        // saved once corrected. Student 4 is not on the roster, so a number within the range is
        // enough, and blanks around it do not matter.
        QTest::mouseClick(control<QPushButton>(editor, "Command2"), Qt::LeftButton);
        // Still the one message from the refusal, so the second save went through silently.
        QCOMPARE(messages.shown.size(), 1);
        const ResultRecord written = ResultRecord::decode(fileBytes().constData());
        QCOMPARE(written.Bangou, qint16(4));
        QCOMPARE(written.resultTime, TimedOut);
    }

    // A level of 0 means no level filter, and an empty student text no student filter; when both
    // are set, a record must meet both.
    void theFilterNarrowsTheListAsTypedAndKeepsRecordNumbers_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("listedRecords");
        QTest::newRow("everything") << QString() << 0 << QList<int>{1, 3, 4, 5};
        QTest::newRow("student number") << u"1"_qs << 0 << QList<int>{1, 5};
        QTest::newRow("full-width number") << u"１"_qs << 0 << QList<int>{1, 5};
        QTest::newRow("number off the roster") << u"77"_qs << 0 << QList<int>{3};
        QTest::newRow("part of a name") << u"上田"_qs << 0 << QList<int>{4};
        // The roster writes the name with a blank between its parts, which the search has to
        // ignore.
        QTest::newRow("name without its blank") << u"青木陽"_qs << 0 << QList<int>{1, 5};
        QTest::newRow("level") << QString() << 3 << QList<int>{4, 5};
        QTest::newRow("student and level") << u"青木"_qs << 3 << QList<int>{5};
        QTest::newRow("nobody") << u"山田"_qs << 0 << QList<int>{};
    }
    void theFilterNarrowsTheListAsTypedAndKeepsRecordNumbers()
    {
        QFETCH(QString, student);
        QFETCH(int, level);
        QFETCH(QList<int>, listedRecords);
        ScriptedMessages messages;
        FormManager forms;
        ResultsEditorForm *editor = open(forms);
        // Taken before any filter is set, as the source of the expected lines below.
        const QStringList all = rows(list(editor));
        auto *levels = control<QComboBox>(editor, "filterLevel");
        QCOMPARE(levels->itemText(0), u"全レベル"_qs);
        QCOMPARE(levels->count(), 1 + 5); // the program's levels, or up to the highest recorded
        // Entries are looked up by the level stored as their data, not by position or caption.
        levels->setCurrentIndex(levels->findData(level));
        typeText(control<QLineEdit>(editor, "filterStudent"), student);
        QStringList expected;
        // Expected lines are picked from the unfiltered list by number prefix, so a filtered line
        // must be identical to its unfiltered self. Record 5 looks for "   5 " and keeps that
        // number even when it is the only line shown. An empty list of records expects an empty
        // view.
        for (int record : listedRecords)
            for (const QString &line : all)
                if (line.startsWith(QString::number(record).rightJustified(4) + u' ')) expected << line;
        QCOMPARE(rows(list(editor)), expected);
        QVERIFY(messages.shown.isEmpty());
    }

    // A line opens from the keyboard as with a double-click; Escape closes the panel. With a
    // filter, a record changed away from it leaves the line in its place selected.
    void theKeyboardOpensAndClosesTheRecordAndTheFilterKeepsTheSelection()
    {
        ScriptedMessages messages;
        FormManager forms;
        ResultsEditorForm *editor = open(forms);
        QVERIFY(control<QLabel>(editor, "listHeading")->text().startsWith(u"番号 日付"_qs));
        QListView *view = list(editor);
        auto *panel = control<QWidget>(editor, "Picture3");
        // Student 1 has records 1 and 5, so row 1 below is record 5 with its 38 seconds.
        QTest::keyClicks(control<QLineEdit>(editor, "filterStudent"), u"1"_qs);
        // Keys go to the focused control of the active window, as on a desktop.
        forms.stage()->activateWindow();
        // Activation is carried out by the window system later, and hasFocus() stays false in an
        // inactive window, so the focus checks need this wait.
        QVERIFY(QTest::qWaitForWindowActive(forms.stage()));
        view->setFocus();
        view->setCurrentIndex(view->model()->index(1, 0));
        // The second pass starts from where Escape left things: it works only if the focus is back
        // in the list with the same line current.
        for (Qt::Key opening : {Qt::Key_Return, Qt::Key_Space}) {
            QTest::keyClick(view, opening);
            QVERIFY(panel->isVisible());
            QCOMPARE(control<QLabel>(editor, "Label2")->text(), u"5"_qs);
            auto *time = control<QLineEdit>(editor, "Text1_1");
            QVERIFY(time->hasFocus());
            // The time is selected on opening, so that typing replaces it at once.
            QCOMPARE(time->selectedText(), u"38"_qs);
            QTest::keyClick(time, Qt::Key_Escape);
            QVERIFY(!panel->isVisible());
            QVERIFY(view->hasFocus());
        }

        view->setCurrentIndex(view->model()->index(0, 0));
        // Key_Enter is the key of the number pad, distinct from Key_Return above.
        QTest::keyClick(view, Qt::Key_Enter);
        QCOMPARE(control<QLabel>(editor, "Label2")->text(), u"1"_qs);
        control<QComboBox>(editor, "Combo1")->setCurrentText(u"3"_qs);
        QTest::mouseClick(control<QPushButton>(editor, "Command2"), Qt::LeftButton);
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(ResultRecord::decode(fileBytes().constData()).Bangou, qint16(3));
        // Record 1 is student 3's now: the filter lists record 5 alone, selected.
        QCOMPARE(rows(view).size(), 1);
        QVERIFY(rows(view)[0].startsWith(u"   5 "_qs));
        QCOMPARE(view->currentIndex().row(), 0);
        // Focus returns to the list after a save too, so work can go on from the keyboard.
        QVERIFY(view->hasFocus());
    }

    // Another station deletes record 1 while the teacher works on record 4 (listed under a
    // filter): opening its line, saving a change or deleting it reaches nothing, says so once
    // and lists the file again as the filter asks.
    void aRecordMovedByAnotherStationIsNeitherOpenedNorChanged_data()
    {
        QTest::addColumn<QString>("way");
        // The number of messages expected before the notice about the changed file: a deletion
        // asks its question first, the other two ways ask nothing.
        QTest::addColumn<int>("questions");
        QTest::newRow("opening its line") << u"open"_qs << 0;
        QTest::newRow("saving a change") << u"change"_qs << 0;
        QTest::newRow("deleting it") << u"delete"_qs << 1;
    }
    void aRecordMovedByAnotherStationIsNeitherOpenedNorChanged()
    {
        QFETCH(QString, way);
        QFETCH(int, questions);
        ScriptedMessages messages;
        FormManager forms;
        ResultsEditorForm *editor = open(forms);
        auto *levels = control<QComboBox>(editor, "filterLevel");
        levels->setCurrentIndex(levels->findData(3));
        QVERIFY(rows(list(editor))[0].startsWith(u"   4 "_qs));
        // Without the first record, each later one sits one place lower: the record of 41 seconds
        // moves from 4 to 3, and place 4 now holds the one of 38 seconds. An editor that went by
        // the number alone would change or delete the wrong record.
        const QByteArray elsewhere = records.mid(ResultRecord::Size);
        const auto deleteFirstRecordElsewhere = [&] {
            installation->writeBytes(u"data/kotowaza/"_qs + QString::fromUtf8(ResultsFileName), elsewhere);
        };
        // The file changes at different moments: before the line is opened in one way, and in the
        // others after the panel is filled and a new time typed, just before the button is
        // pressed.
        if (way == u"open"_qs) {
            deleteFirstRecordElsewhere();
            doubleClick(editor, 0);
        } else {
            doubleClick(editor, 0);
            QCOMPARE(control<QLabel>(editor, "Label2")->text(), u"4"_qs);
            control<QLineEdit>(editor, "Text1_1")->setText(u"12"_qs);
            deleteFirstRecordElsewhere();
            QTest::mouseClick(control<QPushButton>(editor, way == u"change"_qs ? "Command2" : "Command3"),
                              Qt::LeftButton);
        }

        // The file must be exactly what the other station left, neither altered nor put back to
        // its earlier content.
        QCOMPARE(fileBytes(), elsewhere);
        QCOMPARE(messages.shown.size(), questions + 1);
        QCOMPARE(messages.shown.last().text,
                 u"ほかの端末で成績ファイルが変更されたため、選んだ記録が一覧の表示と合わなくなりました。"
                 u"何も変更していません。\n一覧を読み直しますので、もう一度選んでください。"_qs);
        QVERIFY(!control<QWidget>(editor, "Picture3")->isVisible());
        // Read again under the same filter: the records of level 3, now numbers 3 and 4.
        QCOMPARE(levels->currentData().toInt(), 3);
        const QStringList lines = rows(list(editor));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(u"   3 "_qs) && lines[0].contains(u"   41秒"_qs), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(u"   4 "_qs) && lines[1].contains(u"   38秒"_qs), qPrintable(lines[1]));
    }

    void aMissingRosterIsReportedAndTheFormStaysUsable()
    {
        // Removed before the form opens, since the message is expected on opening and without any
        // click.
        installation->remove(u"data/新名簿.txt"_qs);
        ScriptedMessages messages;
        FormManager forms;
        ResultsEditorForm *editor = open(forms);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, u"ファイルエラー"_qs);
        QVERIFY(!messages.ended);
        QCOMPARE(forms.current(), editor);
        QCOMPARE(rows(list(editor)).size(), 4);
        // The records are still listed by student number; just the name and the grade, which come
        // from the roster, stay blank.
        QVERIFY(rows(list(editor))[0].contains(u"   1 　　　　　 ++"_qs));
    }

private:
    ResultsEditorForm *open(FormManager &forms)
    {
        forms.stage()->resize(1024, 768);
        ResultsEditorForm *editor = forms.show<ResultsEditorForm>();
        // A failed QVERIFY returns without a value, which does not fit a function returning a
        // pointer, so a form that does not open aborts the whole run.
        if (!editor) qFatal("the results editor did not open");
        return editor;
    }
    static QListView *list(ResultsEditorForm *editor) { return control<QListView>(editor, "List1"); }
    static void doubleClick(ResultsEditorForm *editor, int row)
    {
        // The row counts the lines listed at the moment, so under a filter it differs from the
        // unfiltered row. An item view takes its mouse events on the viewport, and visualRect()
        // gives coordinates relative to it.
        QListView *view = list(editor);
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    void add(int bangou, int level, qint32 time, const QDateTime &when, const QString &site)
    {
        // Appending makes the order of calls the order in the file. The casts narrow to the 16-bit
        // student and level numbers passed to the record.
        records += attemptRecord(when, qint16(bangou), qint16(level), time, site).encode();
    }
    // Reads from disk on every call, so checks see what the form has really written and not what
    // it holds in memory.
    QByteArray fileBytes() const
    {
        QFile file(installation->programDataFolder() + QString::fromUtf8(ResultsFileName));
        if (!file.open(QIODevice::ReadOnly)) qFatal("no results file");
        return file.readAll();
    }

    std::unique_ptr<TempInstallation> installation;
    // The bytes init() wrote to the file. Tests derive their expected content from copies and
    // leave this as the original to compare with.
    QByteArray records;
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(ResultsEditorTest)
#include "results_editor_test.moc"
