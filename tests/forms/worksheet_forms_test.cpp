/*
 * Drives the worksheet forms with mouse clicks and key presses and checks what they leave behind.
 * A case signs in, opens the set-up from the level menu and changes its choices; the sheet in
 * worksheetHandOff(), which the whole program shares, must follow at once. Command1 then opens the
 * print form, whose preview texts and PDF are compared with the same proverbs. The clock, the
 * random seed and the proverbs are fixed before each case, so exact rows, titles and file names
 * can be expected.
 */
#include "core/config.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "menu/level_menu_form.h"
#include "menu/student_list_form.h"
#include "platform/forms.h"
#include "platform/random.h"
#include "print/canvas_preview.h"
#include "print/worksheet_hand_off.h"
#include "print/worksheet_print_form.h"
#include "print/worksheet_setup_form.h"
#include "school/question_file.h"
#include "school/roster.h"
#include "tests/forms/form_test_environment.h"
#include "tests/support/form_controls.h"
#include "tests/support/installation.h"
#include "tests/support/pdf_files.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/sign_in.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using platform::FormManager;

namespace {

// The names must match the ones the cases pass to signIn; "先生" is the one who gets the print
// button.
const char *const RosterText = "1,2016,0,0,\"青木 陽翔\",0,\"\",\"\"\r\n"
                               "900,1980,0,0,\"先生\",0,\"\",\"\"\r\n";

// The PDF's name is made from this moment: 2026-12-15 10:15:00 gives 20261215-101500.
const QDateTime Now(QDate(2026, 12, 15), QTime(10, 15, 0));

// Group 1 holds eighteen proverbs, group 3 three.
QStringList proverbLines()
{
    // Eighteen is more than the fifteen rows of a sheet and three is fewer, so the cases meet both
    // a cut-off and a part-filled sheet. Group 2 has no proverbs.
    QStringList lines;
    const QString kana = QStringLiteral("あいうえおかきくけこさしすせそたちつ");
    // arg() replaces each %1 in the line, so k = 0 gives "1,あ,あ,前のあ,後のあ,意味のあです。". The fifteenth
    // proverb, the last to fit a sheet in file order, is the one with そ.
    for (int k = 0; k < 18; ++k) lines << QStringLiteral("1,%1,%1,前の%1,後の%1,意味の%1です。").arg(kana[k]);
    lines << QStringLiteral("3,ね,こ,猫に,小判,値打ちの分からない者に貴重な物を与えても無駄なこと。")
          << QStringLiteral("3,ぶ,し,豚に,真珠,値打ちの分からない者には役に立たないこと。")
          << QStringLiteral("3,か,つ,河童の,川流れ,名人でも失敗することがある。");
    return lines;
}

// Gives row r without column 1, which holds the circled number and is filled even where there is
// no proverb. Row 0 holds the headings. The result has the same length in all modes, so columns a
// mode doesn't use show as empty strings.
QStringList sheetRow(int r)
{
    QStringList cells;
    for (int column = 2; column <= WorksheetMaxColumns; ++column) cells << worksheetHandOff().cell(column, r);
    return cells;
}

// Records whether "印刷" could be pressed while the print's message was up.
class MessagesDuringPrint : public ScriptedMessages {
public:
    platform::MessageAnswer show(const platform::MessageRequest &request) override
    {
        // The button is read before the base class answers, while the caller is still waiting
        // inside show(). With no print form open nothing is recorded, so earlier messages don't
        // add entries.
        if (QWidget *page = platform::forms().find<WorksheetPrintForm>())
            printEnabled << control<QPushButton>(page, "Command9")->isEnabled();
        return ScriptedMessages::show(request);
    }
    QList<bool> printEnabled;
};

// Reads the texts placed on the canvas, in their order, and not pixels. Comparing two of these
// lists therefore also checks that the order is unchanged.
QStringList previewTexts(const QWidget *form)
{
    QStringList texts;
    for (const CanvasText &text : control<CanvasPreview>(form, "Picture1")->page().texts) texts << text.text;
    return texts;
}

} // namespace

// Qt Test runs each private slot as a case, with init before and cleanup after it. The helpers
// under the plain private label are not slots and so are not run as cases.
class WorksheetFormsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The case's machine has no printer: every print is a PDF.
        beginFormCase(Now);
        // The installation must exist before the question file can be written into it, and before
        // signIn asks it for the program folder.
        installation = installationWithRoster(RosterText);
        installation->write(u"kotowaza/ことわざ２vv.ccc"_qs,
                            encodeQuestionText(proverbLines(), u"fixture"_qs));
        // A fixed seed makes the shuffles the same on each run. Without it the check that a new
        // shuffle changes the first rows could fail by chance.
        platform::seedRandom(5);
    }
    void cleanup()
    {
        // The form environment is ended first, while the installation it worked on still exists.
        endFormCase();
        installation.reset();
    }

    void onlyTheTeacherSeesThePrintButton()
    {
        // Declared before the FormManager here and in the other cases, so it is destroyed after it
        // and is still there while the forms close.
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signIn(forms, u"青木 陽翔"_qs);
        QVERIFY(!control<QPushButton>(menu, "Command27")->isVisible());
        // Command1 leaves the student's menu so that the teacher can sign in with the same
        // FormManager. The second signIn gives a new menu pointer, and the old one is not used
        // again.
        QTest::mouseClick(control<QPushButton>(menu, "Command1"), Qt::LeftButton);
        menu = signIn(forms, u"先生"_qs);
        auto *button = control<QPushButton>(menu, "Command27");
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), u"印刷"_qs);
        QVERIFY(messages.shown.isEmpty());
    }

    void theSetupBuildsTheSheetOnEveryChoice()
    {
        ScriptedMessages messages;
        FormManager forms;
        WorksheetSetupForm *setup = openSetup(forms);
        auto *groups = control<QListWidget>(setup, "List1");
        // The list shows eight groups although the file has proverbs for two. Items count from 0,
        // so item 7 is group 8.
        QCOMPARE(groups->count(), 8);
        QCOMPARE(groups->item(7)->text(), u"8"_qs);
        QCOMPARE(groups->selectedItems().size(), 1);
        QVERIFY(groups->item(0)->isSelected());
        QVERIFY(control<QRadioButton>(setup, "Option1_1")->isChecked());
        QVERIFY(control<QCheckBox>(setup, "Check1")->isChecked());
        // A reference to the shared sheet, not a copy, so the checks below see each rebuild
        // without fetching it again.
        const WorksheetHandOff &sheet = worksheetHandOff();
        QCOMPARE(sheet.WorksheetColumns, 4);
        // With the shuffle on, which proverb lands in which row is not fixed, but the meanings of
        // group 1 all begin with "意味の". An empty row would fail here too.
        for (int r = 1; r <= 15; ++r) QVERIFY(sheet.cell(2, r).startsWith(u"意味の"));

        // The order changes on "再並べ替え"; without the shuffle it is the file's.
        const QStringList before = sheetRow(1) + sheetRow(2) + sheetRow(3);
        // Three rows are compared together, fifteen cells in all, since a single row could stay
        // the same after a shuffle.
        QTest::mouseClick(control<QPushButton>(setup, "Command3"), Qt::LeftButton);
        QVERIFY(sheetRow(1) + sheetRow(2) + sheetRow(3) != before);
        control<QCheckBox>(setup, "Check1")->click();
        // Four columns are the number, the meaning and the two parts, so the last two of the five
        // cells stay empty. Row 1 holds the first proverb of the file and row 15 the fifteenth;
        // the last three of group 1 are left off.
        QCOMPARE(sheetRow(1), (QStringList{u"意味のあです。"_qs, u"前のあ"_qs, u"後のあ"_qs, {}, {}}));
        QCOMPARE(sheetRow(15), (QStringList{u"意味のそです。"_qs, u"前のそ"_qs, u"後のそ"_qs, {}, {}}));

        // Mode 5 keeps the meanings and moves both parts to the answers.
        control<QRadioButton>(setup, "Option1_5")->click();
        QCOMPARE(sheet.WorksheetColumns, 6);
        // Six columns now: the number, the meaning, two blanks to write in and the two parts as
        // answers.
        QCOMPARE(sheetRow(2), (QStringList{u"意味のいです。"_qs, {}, {}, u"前のい"_qs, u"後のい"_qs}));

        // Group 3 alone: three proverbs and nothing left of group 1 below them.
        clickGroup(groups, 2, {});
        // The shuffle is still off, so row 3 is the third proverb of group 3.
        QCOMPARE(sheetRow(3),
                 (QStringList{u"名人でも失敗することがある。"_qs, {}, {}, u"河童の"_qs, u"川流れ"_qs}));
        for (int r = 4; r <= 15; ++r) QCOMPARE(sheetRow(r), QStringList(5, QString()));
        QCOMPARE(sheet.cell(1, 15), u"⑮"_qs);

        // Shift adds group 1: twenty-one proverbs, fifteen printed.
        clickGroup(groups, 0, Qt::ShiftModifier);
        // Shift selects the range from item 2 to item 0, so group 2 comes in as well and three
        // items are selected. It has no proverbs, which leaves 18 + 3 = 21.
        QCOMPARE(groups->selectedItems().size(), 3);
        // Group 1 was clicked last, yet its eighteen proverbs come before those of group 3, so row
        // 15 is still one of its own.
        QVERIFY(sheet.cell(2, 15).startsWith(u"意味の"));

        // No group: only the headings and the numbers.
        groups->clearSelection();
        for (int r = 1; r <= 15; ++r) QCOMPARE(sheetRow(r), QStringList(5, QString()));
        // In mode 5 the answers begin in column 5, and their heading stays when there is nothing
        // to list.
        QCOMPARE(sheet.cell(5, 0), u"答え"_qs);

        QTest::mouseClick(control<QPushButton>(setup, "Command2"), Qt::LeftButton);
        QCOMPARE(forms.find<WorksheetSetupForm>(), nullptr);
        QCOMPARE(forms.current(), forms.find<LevelMenuForm>());
        QVERIFY(messages.shown.isEmpty());
    }

    void thePreviewShowsTheSheetAndPrintingWritesItAsAPdf()
    {
        ScriptedMessages messages;
        FormManager forms;
        WorksheetSetupForm *setup = openSetup(forms);
        // Turns the shuffle off, so that the numbers ①, ② and ③ in the PDF belong to known
        // proverbs.
        control<QCheckBox>(setup, "Check1")->click();
        clickGroup(control<QListWidget>(setup, "List1"), 2, {});
        QTest::mouseClick(control<QPushButton>(setup, "Command1"), Qt::LeftButton);
        auto *page = forms.find<WorksheetPrintForm>();
        QVERIFY(page);
        QCOMPARE(forms.current(), page);
        QCOMPARE(page->objectName(), u"frmPrint"_qs);
        QVERIFY(control<QWidget>(page, "Picture1")->isVisible());
        QVERIFY(!control<QWidget>(page, "Picture4")->isVisible());
        const QStringList shown = previewTexts(page);
        // "⑮" must be there although group 3 fills just three rows.
        for (const QString &text :
             {u"意味"_qs, u"ことわざ１"_qs, u"ことわざ２"_qs, u"猫に"_qs, u"小判"_qs, u"③"_qs, u"⑮"_qs})
            QVERIFY2(shown.contains(text), qPrintable(text));

        QTest::mouseClick(control<QPushButton>(page, "Command9"), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        const QString folder = sharedState().DataRoot + u"印刷/"_qs;
        const QStringList files = QDir(folder).entryList({u"*.pdf"_qs});
        QCOMPARE(files, QStringList{u"ことわざプリント_20261215-101500.pdf"_qs});
        // The message gives the folder with the separators of the system, while DataRoot is joined
        // with "/".
        QVERIFY(messages.shown[0].text.contains(QDir::toNativeSeparators(folder)));
        // Blanks are taken out, so that the gaps between cells in the extracted text don't matter
        // and a row reads as one string.
        const QString text = pdfText(folder + files[0]).remove(u' ');
        // A row is the number, the meaning and both parts in turn. The first is checked only up to
        // "なこ", so neither the rest of its long meaning nor its parts have to follow directly in
        // the text.
        for (const QString &line :
             {u"意味ことわざ１ことわざ２"_qs, u"①値打ちの分からない者に貴重な物を与えても無駄なこ"_qs,
              u"②値打ちの分からない者には役に立たないこと。豚に真珠"_qs,
              u"③名人でも失敗することがある。河童の川流れ"_qs, u"⑮"_qs})
            QVERIFY2(text.contains(line), qPrintable(text));
        // The preview shows the same sheet again.
        QCOMPARE(previewTexts(page), shown);
        QVERIFY(!control<QWidget>(page, "Picture4")->isVisible());

        // Held down, the mouse magnifies the page under it; let go, the page is as it was.
        auto *preview = control<QWidget>(page, "Picture1");
        // grab() draws the widget into an image, so these comparisons see pixels; the list of
        // texts would not tell a magnified page from a whole one.
        const QImage whole = preview->grab().toImage();
        const QPoint at(preview->width() / 2, preview->height() / 3);
        QTest::mousePress(preview, Qt::LeftButton, {}, at);
        QVERIFY(preview->grab().toImage() != whole);
        QTest::mouseRelease(preview, Qt::LeftButton, {}, at);
        QCOMPARE(preview->grab().toImage(), whole);

        // A new choice shows on the page the next time it comes up.
        QTest::mouseClick(control<QPushButton>(page, "Command8"), Qt::LeftButton);
        // Closing the page destroys it but not the set-up, so the setup pointer stays good, while
        // the page has to be looked up again after the next Command1.
        QCOMPARE(forms.find<WorksheetPrintForm>(), nullptr);
        QCOMPARE(forms.current(), setup);
        control<QRadioButton>(setup, "Option1_2")->click();
        QTest::mouseClick(control<QPushButton>(setup, "Command1"), Qt::LeftButton);
        QVERIFY(previewTexts(forms.find<WorksheetPrintForm>()).contains(u"答え"_qs));
        // Still the one message from the print: closing the page and opening it again shows none.
        QCOMPARE(messages.shown.size(), 1);
    }

    void theSetupIsWorkedFromTheKeyboard()
    {
        ScriptedMessages messages;
        FormManager forms;
        WorksheetSetupForm *setup = openSetup(forms);
        auto *groups = control<QListWidget>(setup, "List1");
        QVERIFY(groups->hasFocus());
        // Asked again at each key press, so keys go to the widget that has the focus at that
        // moment, as they would for a user. A wrong tab order then fails the checks that follow.
        const auto focused = [] { return QApplication::focusWidget(); };
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(focused(), key, modifiers);
        };

        // Arrows choose a group; Space takes one more in or out, Ctrl and the arrows only move.
        press(Qt::Key_Down);
        QCOMPARE(groups->selectedItems().size(), 1);
        QVERIFY(groups->item(1)->isSelected());
        // The two moves take the current item from 1 to 3 without touching the selection; Space
        // then adds item 3.
        press(Qt::Key_Down, Qt::ControlModifier);
        press(Qt::Key_Down, Qt::ControlModifier);
        press(Qt::Key_Space);
        QVERIFY(groups->item(1)->isSelected() && groups->item(3)->isSelected());
        QCOMPARE(groups->selectedItems().size(), 2);
        // Items 1 and 3 are groups 2 and 4, and the title joins them in full-width digits.
        QCOMPARE(worksheetHandOff().WorksheetTitle, u"レベル２・レベル４"_qs);
        press(Qt::Key_Space);
        QCOMPARE(groups->selectedItems().size(), 1);
        // Space took item 3 out on the press before and puts it back here.
        press(Qt::Key_Space);

        // Tab: the chosen mode, whose arrows change it, then the check boxes and the buttons.
        press(Qt::Key_Tab);
        QCOMPARE(focused(), control<QWidget>(setup, "Option1_1"));
        // Two steps down from mode 1 select mode 3, and the sheet is rebuilt with six columns
        // without a click.
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QVERIFY(control<QRadioButton>(setup, "Option1_3")->isChecked());
        QCOMPARE(worksheetHandOff().WorksheetColumns, 6);
        const QStringList order{"Check1", "Check2", "Command3", "Command1", "Command2"};
        for (const QString &name : order) {
            press(Qt::Key_Tab);
            QCOMPARE(focused()->objectName(), name);
        }
        // Focus is on the last name, Command2, so the way back starts one before it, at index 3,
        // and ends on Check1. The signed index lets k reach -1 and end the loop. The single Tab
        // further down to Check2 relies on this end.
        for (qsizetype k = order.size() - 2; k >= 0; --k) {
            press(Qt::Key_Backtab);
            QCOMPARE(focused()->objectName(), order[k]);
        }
        // Space on Check2 puts the answers on a page of their own.
        QVERIFY(!control<QCheckBox>(setup, "Check2")->isChecked());
        QCOMPARE(worksheetHandOff().AnswerPage, false);
        press(Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), u"Check2"_qs);
        press(Qt::Key_Space);
        QCOMPARE(worksheetHandOff().AnswerPage, true);

        // Enter on the focused button: "印刷へ" opens the page with "印刷" focused.
        press(Qt::Key_Tab);
        // From Check2 the first Tab reaches Command3 and the second Command1.
        press(Qt::Key_Tab);
        QCOMPARE(focused(), control<QWidget>(setup, "Command1"));
        press(Qt::Key_Return);
        auto *page = forms.find<WorksheetPrintForm>();
        QVERIFY(page);
        QCOMPARE(forms.current(), page);
        QCOMPARE(focused(), control<QWidget>(page, "Command9"));
        QVERIFY(messages.shown.isEmpty());
    }

    void theKeyPageIsPreviewedAndPrintedAfterTheStudentsPage()
    {
        MessagesDuringPrint messages;
        FormManager forms;
        WorksheetSetupForm *setup = openSetup(forms);
        // With the shuffle off the rows are あ to そ. Shuffled, three of the eighteen would be left
        // off, and these might be among them.
        control<QCheckBox>(setup, "Check1")->click();
        control<QRadioButton>(setup, "Option1_5")->click();
        auto *answerPage = control<QCheckBox>(setup, "Check2");
        QCOMPARE(answerPage->text(), u"解答を別ページに"_qs);
        answerPage->click();
        QTest::mouseClick(control<QPushButton>(setup, "Command1"), Qt::LeftButton);
        auto *page = forms.find<WorksheetPrintForm>();
        QVERIFY(page);

        // The student's page: the meanings, the name line, no part of a proverb.
        const QStringList student = previewTexts(page);
        for (const QString &text :
             {u"意味のあです。"_qs, u"レベル１"_qs, u"　　月　　日　名前＿＿＿＿＿＿＿＿"_qs})
            QVERIFY2(student.contains(text), qPrintable(text));
        QVERIFY(!student.contains(u"前のあ"_qs));
        QVERIFY(!student.contains(u"答え"_qs));
        auto *pageSwitch = control<QPushButton>(page, "Command10");
        QVERIFY(pageSwitch->isVisible());
        QCOMPARE(pageSwitch->text(), u"次ページ"_qs);
        pageSwitch->click();
        const QStringList key = previewTexts(page);
        for (const QString &text : {u"解答"_qs, u"前のあ"_qs, u"後のそ"_qs, u"意味のあです。"_qs})
            QVERIFY2(key.contains(text), qPrintable(text));
        QVERIFY(!key.contains(u"　　月　　日　名前＿＿＿＿＿＿＿＿"_qs));
        QCOMPARE(pageSwitch->text(), u"前ページ"_qs);
        // The same button goes back, and the whole list of texts must be the one seen at first.
        pageSwitch->click();
        QCOMPARE(previewTexts(page), student);

        // Printed: both pages in one job, "印刷" off while it runs and without the focus after.
        auto *print = control<QPushButton>(page, "Command9");
        // The focus is set so that Return presses the button. The second Return below goes to
        // whatever has the focus by then; if that were still "印刷" it would print again, and the
        // counts of messages and files would show two.
        print->setFocus();
        QTest::keyClick(print, Qt::Key_Return);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.printEnabled, QList<bool>{false});
        QVERIFY(print->isEnabled());
        QVERIFY(!print->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const QString folder = sharedState().DataRoot + u"印刷/"_qs;
        const QStringList files = QDir(folder).entryList({u"*.pdf"_qs});
        QCOMPARE(files.size(), 1);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(pdfPageCount(folder + files[0]), 2);
        // A form feed separates the pages in the extracted text, so pages[0] is the student's page
        // and pages[1] the answers.
        const QStringList pages = pdfText(folder + files[0]).remove(u' ').split(u'\f');
        QVERIFY(!pages[0].contains(u"前のあ"_qs));
        QVERIFY2(pages[1].contains(u"①意味のあです。前のあ後のあ"_qs), qPrintable(pages[1]));
        QCOMPARE(forms.current(), page);

        // Without the choice the page has no switch.
        QTest::mouseClick(control<QPushButton>(page, "Command8"), Qt::LeftButton);
        // The check box belongs to the set-up, which stayed open behind the page; a second click
        // takes the choice off again.
        answerPage->click();
        QTest::mouseClick(control<QPushButton>(setup, "Command1"), Qt::LeftButton);
        QVERIFY(!control<QPushButton>(forms.find<WorksheetPrintForm>(), "Command10")->isVisible());
    }

private:
    // Needs the teacher, since a student has no visible Command27. QVERIFY returns without a value
    // and can't be used in a function that gives one, so qFatal ends the run before a null pointer
    // gets to a case.
    WorksheetSetupForm *openSetup(FormManager &forms)
    {
        LevelMenuForm *menu = signIn(forms, u"先生"_qs);
        QTest::mouseClick(control<QPushButton>(menu, "Command27"), Qt::LeftButton);
        auto *setup = forms.find<WorksheetSetupForm>();
        if (!setup || forms.current() != setup) qFatal("the worksheet set-up did not open");
        if (setup->objectName() != u"FormPrint0"_qs) qFatal("the set-up is not FormPrint0");
        return setup;
    }

    // row counts from 0, so 2 is group 3. visualItemRect gives viewport coordinates, which is why
    // the click goes to the viewport and not to the list itself.
    void clickGroup(QListWidget *groups, int row, Qt::KeyboardModifiers modifiers)
    {
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, modifiers,
                          groups->visualItemRect(groups->item(row)).center());
    }

    LevelMenuForm *signIn(FormManager &forms, const QString &name)
    {
        return signInToLevelMenu(forms, installation->programFolder(), name);
    }

    std::unique_ptr<TempInstallation> installation;
};

// Starts a QApplication and runs the slots. The class is defined in this source file, so its moc
// output has to be included after it.
QTEST_MAIN(WorksheetFormsTest)
#include "worksheet_forms_test.moc"
