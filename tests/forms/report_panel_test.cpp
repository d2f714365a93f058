/*
 * Drives the report panel of the level menu with simulated clicks and key presses and checks what
 * it shows, how it turns pages and what it prints. Each case starts from a new installation with a
 * small roster and results file, signs in through the menu and looks its controls up by object
 * name. What the panel shows is read from the blocks of its report surface, and printing is judged
 * by the message shown and the PDF files in the installation's folder. The report button has to be
 * revealed by a view type before it can be clicked, which openReport takes care of.
 */
#include "core/config.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "menu/level_menu_form.h"
#include "menu/student_list_form.h"
#include "platform/forms.h"
#include "records/result_record.h"
#include "records/results_store.h"
#include "reports/report_painter.h"
#include "reports/report_surface.h"
#include "school/roster.h"
#include "tests/forms/form_test_environment.h"
#include "tests/support/form_controls.h"
#include "tests/support/installation.h"
#include "tests/support/pdf_files.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/sign_in.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using platform::FormManager;

namespace {

// School year 2026: born 2016 is grade 4, 2017 grade 3.
const char *const RosterText = "1,2016,0,0,\"青木 陽翔\",0,\"\",\"\"\r\n"
                               "2,2016,0,0,\"井上 結衣\",0,\"\",\"\"\r\n"
                               "3,2017,0,0,\"上田 蓮\",0,\"\",\"\"\r\n"
                               "900,1980,0,0,\"先生\",0,\"\",\"\"\r\n";

// Attempts are dated backwards from this moment, and the printed files carry it in their names as
// 20261215-101500.
const QDateTime Now(QDate(2026, 12, 15), QTime(10, 15, 0));

// Keeps the texts that begin with "ことわざ ", in block order, and drops names and figures. The result
// therefore tells which levels are on the page in view and in what order.
QStringList captions(const ReportSurface *area)
{
    QStringList texts;
    for (const ReportBlock &block : area->blocks())
        for (const ReportText &text : block.frame.texts)
            if (text.text.startsWith(u"ことわざ ")) texts << text.text;
    return texts;
}

} // namespace

// Qt Test runs the private slots as cases, with init before and cleanup after each one. The
// helpers at the end are plain private methods, so they are not run as cases.
class ReportPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // No test prints on paper: the case's machine has no printer.
        beginFormCase(Now);
        installation = installationWithRoster(RosterText);
        // The encoded records are strung together without separators and written as one file.
        QByteArray records;
        // Levels 1 to 4: student 1 improves, student 2 is steady, student 3 once.
        for (int level = 1; level <= 4; ++level)
            for (int day = 0; day < 6; ++day) {
                // The six days run from 5 to 10 December, day 0 being ten days before Now.
                const QDateTime when = Now.addDays(day - 10);
                // Student 1 goes 90, 82, 74, 66, 58, 50 seconds, a new best each day. Student 2
                // swings between 60 and 61.
                records += attemptRecord(when, 1, qint16(level), 90 - 8 * day, u"01234"_qs).encode();
                records += attemptRecord(when, 2, qint16(level), 60 + day % 2, u"01234"_qs).encode();
            }
        records += attemptRecord(Now.addDays(-1), 3, 2, 45, u"01234"_qs).encode();
        installation->writeBytes(u"data/kotowaza/"_qs + QString::fromUtf8(ResultsFileName), records);
    }
    void cleanup()
    {
        // The installation is destroyed last, so it still exists while endFormCase runs.
        endFormCase();
        installation.reset();
    }

    void theGraphButtonShowsTheFirstThreeLevelsOfTheStudent()
    {
        // Declared before the forms, so it is destroyed after them and can still take a message
        // while they close.
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        auto *graph = control<QPushButton>(menu, u"Command17"_qs);
        QVERIFY(!graph->isVisible());
        QTest::mouseClick(control<QRadioButton>(menu, u"Option2_2"_qs), Qt::LeftButton);
        QVERIFY(graph->isVisible());
        auto *panel = control<QWidget>(menu, u"Picture11"_qs);
        QVERIFY(!panel->isVisible());
        QCOMPARE(rows(control<QListView>(panel, u"List3"_qs)).size(), 24);
        QCOMPARE(rows(control<QListView>(panel, u"List3"_qs)).first(), u"1"_qs);
        // The list runs opposite to the roster text. Later cases rely on these positions: row 2 is
        // 井上 結衣 and row 3 is 青木 陽翔. The teacher's row has nothing in the place of the grade.
        QCOMPARE(rows(control<QListView>(panel, u"List2"_qs)),
                 (QStringList{u" /  先生/900"_qs, u"小３ /  上田 蓮/3"_qs, u"小４ /  井上 結衣/2"_qs,
                              u"小４ /  青木 陽翔/1"_qs}));

        QTest::mouseClick(graph, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QVERIFY(!control<QListView>(panel, u"List2"_qs)->isVisible());
        QVERIFY(control<QPushButton>(panel, u"Command25"_qs)->isVisible());
        // A student sees the report but cannot print it.
        QVERIFY(!control<QPushButton>(panel, u"Command24_1"_qs)->isVisible());
        const auto *area = control<ReportSurface>(panel, u"Picture12"_qs);
        // The panel opens with three levels already chosen. Level 4 has attempts too but is not
        // among them.
        QCOMPARE(captions(area), (QStringList{u"ことわざ レベル１練習"_qs, u"ことわざ レベル１－1"_qs,
                                              u"ことわざ レベル１－２"_qs}));
        // The first text of a page's first block is the student's name. The six attempts on level
        // 1 are each faster than the one before, and both the count line and bestCount stand at 6.
        const ReportBlock &first = area->blocks().front();
        QCOMPARE(first.frame.texts.front().text, u"青木 陽翔"_qs);
        QCOMPARE(first.statistics[0], u"回数　　　　　　　  6回"_qs);
        QCOMPARE(first.bestCount, 6);
        // 49 is the number of records init wrote: 4 levels x 6 days x 2 students, plus the single
        // one of student 3.
        QCOMPARE(control<QProgressBar>(menu, u"ProgressBar2"_qs)->value(), 49);
        QVERIFY(messages.shown.isEmpty());

        // Another view type hides the panel and the button.
        QTest::mouseClick(control<QRadioButton>(menu, u"Option2_0"_qs), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QVERIFY(!graph->isVisible());
    }

    void fiveLevelsStandOnPagesOfThreeAndAnotherStudentCanBeChosen()
    {
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = openReport(forms, u"青木 陽翔"_qs);
        auto *panel = control<QWidget>(menu, u"Picture11"_qs);
        auto *levels = control<QListView>(panel, u"List3"_qs);
        const auto *area = control<ReportSurface>(panel, u"Picture12"_qs);
        auto *pageLabel = control<QLabel>(panel, u"PageLabel"_qs);
        auto *previous = control<QPushButton>(panel, u"PreviousPage"_qs);
        auto *next = control<QPushButton>(panel, u"NextPage"_qs);
        QCOMPARE(previous->text(), u"前へ"_qs);
        QCOMPARE(next->text(), u"次へ"_qs);
        QCOMPARE(pageLabel->text(), u"1 / 1"_qs);
        QVERIFY(!previous->isEnabled() && !next->isEnabled());

        // Control adds to the three levels chosen on opening instead of replacing them. Five
        // levels at three a page make two pages. Row 4 is level 5, which has no attempts, and it
        // still gets a block.
        clickRow(levels, 3, Qt::ControlModifier);
        clickRow(levels, 4, Qt::ControlModifier);
        // The first page stays in view; the name heads the first block of each page.
        const QStringList firstPage{u"ことわざ レベル１練習"_qs, u"ことわざ レベル１－1"_qs,
                                    u"ことわざ レベル１－２"_qs};
        const QStringList secondPage{u"ことわざ レベル２練習"_qs, u"ことわざ レベル２－１"_qs};
        QCOMPARE(pageLabel->text(), u"1 / 2"_qs);
        QCOMPARE(captions(area), firstPage);
        QVERIFY(!previous->isEnabled() && next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(pageLabel->text(), u"2 / 2"_qs);
        QCOMPARE(captions(area), secondPage);
        QCOMPARE(area->blocks().front().frame.texts.front().text, u"青木 陽翔"_qs);
        QVERIFY(previous->isEnabled() && !next->isEnabled());
        QTest::mouseClick(previous, Qt::LeftButton);
        QCOMPARE(captions(area), firstPage);

        // The page keys turn the pages from anywhere on the panel; "表示" shows page 1.
        levels->setFocus();
        QTest::keyClick(levels, Qt::Key_PageDown);
        QCOMPARE(captions(area), secondPage);
        // A further Page Down on the last page changes nothing; the pages do not wrap round.
        QTest::keyClick(levels, Qt::Key_PageDown);
        QCOMPARE(pageLabel->text(), u"2 / 2"_qs);
        QTest::keyClick(levels, Qt::Key_PageUp);
        QCOMPARE(pageLabel->text(), u"1 / 2"_qs);
        // Page 2 is brought up first, otherwise the return to page 1 would prove nothing.
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(panel, u"Command24_0"_qs), Qt::LeftButton);
        QCOMPARE(pageLabel->text(), u"1 / 2"_qs);
        QCOMPARE(captions(area), firstPage);
        // Enter in a list shows the report afresh, as "表示" does.
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::keyClick(levels, Qt::Key_Return);
        QCOMPARE(pageLabel->text(), u"1 / 2"_qs);

        QTest::mouseClick(control<QPushButton>(panel, u"Command25"_qs), Qt::LeftButton);
        auto *students = control<QListView>(panel, u"List2"_qs);
        QVERIFY(students->isVisible());
        // A click without Control drops the other levels, which brings the report back to one
        // page.
        clickRow(levels, 1);   // level 2 alone
        clickRow(students, 2); // 井上 結衣
        QCOMPARE(captions(area), QStringList{u"ことわざ レベル１－1"_qs});
        QCOMPARE(pageLabel->text(), u"1 / 1"_qs);
        QCOMPARE(area->blocks().front().frame.texts.front().text, u"井上 結衣"_qs);
        QCOMPARE(area->blocks().front().statistics[0], u"回数　　　　　　　  6回"_qs);

        QTest::mouseClick(control<QPushButton>(panel, u"Command18"_qs), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
    }

    void theKeyboardWorksThePanelAndNothingBehindIt()
    {
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = openReport(forms, u"先生"_qs);
        auto *panel = control<QWidget>(menu, u"Picture11"_qs);
        auto *levels = control<QListView>(panel, u"List3"_qs);
        const auto *area = control<ReportSurface>(panel, u"Picture12"_qs);
        QVERIFY(levels->hasFocus());

        // Tab goes round the panel's controls in order, Backtab the other way.
        const auto focusNames = [](Qt::Key key, int presses) {
            QStringList names;
            for (int i = 0; i < presses; ++i) {
                QTest::keyClick(QApplication::focusWidget(), key);
                names << QApplication::focusWidget()->objectName();
            }
            return names;
        };
        // There are five stops, so the sixth press shows that the round closes and starts again at
        // Command24_0. The Backtab presses below go on from there and end on Command25, which the
        // Space key then needs.
        QCOMPARE(focusNames(Qt::Key_Tab, 6),
                 (QStringList{u"Command24_0"_qs, u"Command24_1"_qs, u"Command18"_qs, u"Command25"_qs,
                              u"List3"_qs, u"Command24_0"_qs}));
        QCOMPARE(focusNames(Qt::Key_Backtab, 2), (QStringList{u"List3"_qs, u"Command25"_qs}));
        // Space on "他の人のデータを見る" shows the student list, which takes its place.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        auto *students = control<QListView>(panel, u"List2"_qs);
        QVERIFY(students->isVisible());
        students->setFocus();
        QCOMPARE(focusNames(Qt::Key_Tab, 2), (QStringList{u"List3"_qs, u"Command24_0"_qs}));

        // Arrows choose in the lists: levels, then the student shown.
        levels->setFocus();
        // The last row is level 24. It has no attempts, yet choosing it still gives one block.
        QTest::keyClick(levels, Qt::Key_End);
        QCOMPARE(area->blocks().size(), 1u);
        QTest::keyClick(levels, Qt::Key_Home);
        QCOMPARE(captions(area), QStringList{u"ことわざ レベル１練習"_qs});
        // After Home the first Down moves the choice to level 2, and Down with Shift extends it to
        // level 3.
        QTest::keyClick(levels, Qt::Key_Down);
        QTest::keyClick(levels, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(captions(area), (QStringList{u"ことわざ レベル１－1"_qs, u"ことわざ レベル１－２"_qs}));
        students->setFocus();
        QTest::keyClick(students, Qt::Key_End);
        QCOMPARE(area->blocks().front().frame.texts.front().text, u"青木 陽翔"_qs);
        QTest::keyClick(students, Qt::Key_Up);
        QCOMPARE(area->blocks().front().frame.texts.front().text, u"井上 結衣"_qs);

        // Digits do not start a level behind the panel.
        QTest::keyClick(students, Qt::Key_1);
        QTest::keyClick(students, Qt::Key_0);
        // QCOMPARE wants both sides to have the same type, hence the cast to the base class.
        QCOMPARE(forms.current(), static_cast<platform::Form *>(menu));
        QVERIFY(panel->isVisible());
        QVERIFY(messages.shown.isEmpty());
    }

    void theTeacherPrintsEachStudentToAPdfWhenThereIsNoPrinter()
    {
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = openReport(forms, u"先生"_qs);
        auto *panel = control<QWidget>(menu, u"Picture11"_qs);
        auto *print = control<QPushButton>(panel, u"Command24_1"_qs);
        QVERIFY(print->isVisible());
        QTest::mouseClick(control<QPushButton>(panel, u"Command25"_qs), Qt::LeftButton);
        auto *students = control<QListView>(panel, u"List2"_qs);
        // These are students 2 and 1. The levels stay as they were on opening, three of them, so
        // each student fills one page.
        clickRow(students, 2);
        clickRow(students, 3, Qt::ControlModifier);
        QTest::mouseClick(print, Qt::LeftButton);

        // One message names the folder and both files; each student is a job of its own.
        QCOMPARE(messages.shown.size(), 1);
        const QString folder = installation->dataRoot() + u"印刷/"_qs;
        QVERIFY2(messages.shown[0].text.contains(QDir::toNativeSeparators(folder)),
                 qPrintable(messages.shown[0].text));
        // Sorting by name makes the order fixed: files[0] belongs to student 1 and files[1] to
        // student 2, although student 2 was clicked first.
        const QStringList files = QDir(folder).entryList({u"*.pdf"_qs}, QDir::Files, QDir::Name);
        QCOMPARE(files,
                 (QStringList{u"成績表_0001_20261215-101500.pdf"_qs, u"成績表_0002_20261215-101500.pdf"_qs}));
        for (const QString &file : files) QVERIFY(messages.shown[0].text.contains(file));

        const QString text = pdfText(folder + files[1]);
        QVERIFY2(text.contains(u"井上 結衣"_qs), qPrintable(text));
        QVERIFY(text.contains(u"ことわざ レベル１－1"_qs));
        for (const QString &line : {u"回数"_qs, u"6回"_qs, u"本人 / 塾全体"_qs, u"(塾平均)"_qs})
            QVERIFY2(text.contains(line), qPrintable(line));
        QCOMPARE(pdfPageCount(folder + files[1]), 1);
        // The focus has left "印刷": Enter cannot print the same again.
        QVERIFY(print->isEnabled());
        QVERIFY(students->hasFocus());

        // No level chosen: nothing is printed, and the teacher is told.
        messages.shown.clear();
        control<QListView>(panel, u"List3"_qs)->clearSelection();
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, u"印刷するものがありません。"_qs);
        QCOMPARE(QDir(folder).entryList({u"*.pdf"_qs}, QDir::Files).size(), 2);
    }

    void theTextBoxesOfABlockHoldWhatIsPainted()
    {
        // The layout keeps texts apart by their boxes: the font painted must fill them.
        for (const double points : {6.0, 9.0, 18.0}) {
            const QFontMetricsF metrics(reportFont(points));
            for (const QString &text :
                 {u"　　最高　　　　   30秒 /   20秒"_qs, u"100秒"_qs, u"2024/01/09"_qs, u"自己ベスト"_qs,
                  u"ことわざ レベル１－1"_qs, u"本校　2026/12/15"_qs}) {
                // Only the width of the box is used, so the position given here does not matter.
                const QRectF box = textBox({QPointF(), text, points});
                const double painted = metrics.horizontalAdvance(text);
                // A box 100 wide accepts painted text from 95 to 101. Wider text could run into
                // its neighbour, and much narrower text would mean the box was reckoned for
                // another font.
                QVERIFY2(
                    painted <= box.width() * 1.01 && painted >= box.width() * 0.95,
                    qPrintable(
                        u"%1 at %2 pt: %3 painted in a box of %4"_qs.arg(text).arg(points).arg(painted).arg(
                            box.width())));
            }
        }
    }

private:
    LevelMenuForm *signIn(FormManager &forms, const QString &name)
    {
        return signInToLevelMenu(forms, installation->programFolder(), name);
    }
    // Option2_2 has to come first, because Command17 is hidden until that view type is chosen.
    LevelMenuForm *openReport(FormManager &forms, const QString &name)
    {
        LevelMenuForm *menu = signIn(forms, name);
        QTest::mouseClick(control<QRadioButton>(menu, u"Option2_2"_qs), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(menu, u"Command17"_qs), Qt::LeftButton);
        return menu;
    }
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // list itself. Without modifiers the row replaces the selection; with Control it is added.
    static void clickRow(QListView *list, int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect place = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, place.center());
    }

    // Held by pointer because init makes a new one for each case and cleanup destroys it.
    std::unique_ptr<TempInstallation> installation;
};

// Supplies main with an application object. The moc file has to be included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(ReportPanelTest)
#include "report_panel_test.moc"
