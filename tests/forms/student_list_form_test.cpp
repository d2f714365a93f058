/*
 * Drives the pupil selection screen through real mouse and key events against a temporary
 * installation with a six-line roster. The tests cover listing, display modes, grade filter,
 * sign-in, start-up checks, roster faults, the launch of the program menu and the handover from
 * the splash. A test creates ScriptedMessages and a FormManager, mostly shows the list through
 * showForm, acts on named controls, and then compares the widgets, the shared state and the
 * recorded messages. The clock, the installation and the configuration are set up before each
 * test, because the grades and the sign-in time depend on them.
 */
#include "core/config.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "core/splash_form.h"
#include "core/version_form.h"
#include "menu/level_menu_form.h"
#include "menu/student_list_form.h"
#include "platform/caption_fit.h"
#include "platform/file_error.h"
#include "platform/forms.h"
#include "school/roster.h"
#include "tests/forms/form_test_environment.h"
#include "tests/support/form_controls.h"
#include "tests/support/installation.h"
#include "tests/support/recording_sound_backend.h"
#include "tests/support/scripted_messages.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using platform::FormManager;

namespace {

// School year 2026: born 2016 is grade 4, 2021 is kindergarten, 2010 is grade 10.
const char *const RosterText = "1,2016,0,0,\"青木 陽翔\",0,\"\",\"\"\r\n"
                               "2,2013,0,0,\"中一 太郎\",0,\"\",\"\"\r\n"
                               "3,2011,0,0,\"中三 花子\",0,\"\",\"\"\r\n"
                               "4,2021,0,0,\"園児 はな\",0,\"\",\"\"\r\n"
                               "5,2016,0,0,\"小四 はな\",0,\"\",\"\"\r\n"
                               "6,2010,0,0,\"高一 一郎\",0,\"\",\"\"\r\n";
// Oldest first, then in text order.
const QList<qint16> ListedOrder{6, 3, 2, 5, 1, 4};

} // namespace

// QtTest runs init and cleanup around each test and each data row, so every case starts with a new
// installation. Tests may therefore rewrite or delete its files freely.
class NameselTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The fixed time decides expected values further down: 10:00:07 is 36007 seconds after
        // midnight, and the date puts the roster in school year 2026.
        beginFormCase(QDateTime(QDate(2026, 12, 15), QTime(10, 0, 7)));
        installation = installationWithRoster(RosterText);
        // The configuration is read from the temporary installation, so the installation has to
        // exist first.
        loadConfiguration(installation->programFolder());
    }
    // The form case is ended while the installation's files still exist; only then is the folder
    // released.
    void cleanup()
    {
        endFormCase();
        installation.reset();
    }

    void listsTheRosterInModeOne()
    {
        ScriptedMessages messages;
        FormManager forms;
        StudentListForm *form = showForm(forms);
        QCOMPARE(forms.current(), form);
        QCOMPARE(form->windowTitle(), u"moribex"_qs);
        QCOMPARE(control<QLabel>(form, u"Label4"_qs)->text(), u"ことわざ"_qs);
        QCOMPARE(control<QLabel>(form, u"Label1"_qs)->text(), u"名前を選びなさい"_qs);
        QVERIFY(control<QRadioButton>(form, u"Option1_1"_qs)->isChecked());
        QVERIFY(!control<QWidget>(form, u"Picture5"_qs)->isVisible());
        QCOMPARE(control<QComboBox>(form, u"Combo1"_qs)->count(), 12);
        QListWidget *list = control<QListWidget>(form, u"List1"_qs);
        // Six pupils and the dashed line in row 0, which stands for no choice.
        QCOMPARE(list->count(), 7);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->item(0)->text(), u"－－－－－－"_qs);
        // A grade is the school year less the birth year less 6. Born in 2010 gives 10, shown as
        // 高1; born in 2021 gives -1, shown as 幼2 in the last row.
        QCOMPARE(list->item(1)->text(), u"高1 高一 一郎　  　/       "_qs);
        QCOMPARE(list->item(6)->text(), u"幼2 園児 はな　  　/       "_qs);
        QVERIFY(messages.shown.isEmpty());
    }

    void displayModesAndTheKindergartenPad()
    {
        ScriptedMessages messages;
        FormManager forms;
        StudentListForm *form = showForm(forms);
        QListWidget *list = control<QListWidget>(form, u"List1"_qs);
        // Clicking a mode rewrites the rows of the same list widget, so the pointer taken above
        // stays in use.
        QTest::mouseClick(control<QRadioButton>(form, u"Option1_0"_qs), Qt::LeftButton);
        // Same name length: the kindergarten row has two more full-width spaces.
        QCOMPARE(list->item(4)->text(), u"小4 小四 はな　     /     　"_qs);
        QCOMPARE(list->item(6)->text(), u"幼2 園児 はな　　　     /     　"_qs);
        QTest::mouseClick(control<QRadioButton>(form, u"Option1_3"_qs), Qt::LeftButton);
        // Mode 3 puts two more half-width spaces before the slash than mode 0 does; the name and
        // its full-width pad stay the same.
        QCOMPARE(list->item(6)->text(), u"幼2 園児 はな　　　       /     　"_qs);
    }

    void gradeFilterListsJuniorHighOnly()
    {
        ScriptedMessages messages;
        FormManager forms;
        StudentListForm *form = showForm(forms);
        auto *combo = control<QComboBox>(form, u"Combo1"_qs);
        // One step down selects the second entry. The choice has to reach both the shared filter
        // and the list.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), u"中学生全体"_qs);
        QCOMPARE(sharedState().GradeFilter, u"中学生全体"_qs);
        const QStringList shown = rows(control<QListWidget>(form, u"List1"_qs));
        // Of the six pupils only grades 9 and 7 remain, born in 2011 and 2013. The dashed line is
        // kept, so there are three rows and the older pupil still comes first.
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0], u"－－－－－－"_qs);
        QVERIFY(shown[1].startsWith(u"中3 中三 花子"_qs));
        QVERIFY(shown[2].startsWith(u"中1 中一 太郎"_qs));
    }

    void okSignsInTheChosenStudent_data()
    {
        QTest::addColumn<QString>("how");
        // Each row is named after the way it confirms the choice, and the test branches on that
        // same text.
        for (const char *how : {"button", "key 1", "space", "enter", "double click"})
            QTest::newRow(how) << how;
    }
    void okSignsInTheChosenStudent()
    {
        QFETCH(QString, how);
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        StudentListForm *form = showForm(forms);
        QListWidget *list = control<QListWidget>(form, u"List1"_qs);
        auto *ok = control<QPushButton>(form, u"Command14"_qs);
        // Row 0 is the dashed line and older pupils come first. The two pupils in grade 4 follow
        // in text order, 小四 before 青木, which puts number 1 in row 5.
        QListWidgetItem *row = list->item(5); // 青木 陽翔, number 1
        // visualItemRect answers in viewport coordinates, so the clicks below are sent to the
        // viewport and not to the list itself.
        const QPoint where = list->visualItemRect(row).center();
        if (how == u"double click") {
            // A real double click begins with a click.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
        } else {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
            // The full-width pad after the name is part of the first ten characters.
            QCOMPARE(control<QLabel>(form, u"Label1"_qs)->text(), u"小4 青木 陽翔　"_qs);
            if (how == u"button")
                QTest::mouseClick(ok, Qt::LeftButton);
            else if (how == u"key 1")
                QTest::keyClicks(list, u"1"_qs);
            else
                QTest::keyClick(list, how == u"space" ? Qt::Key_Space : Qt::Key_Return);
        }
        // Signing in has unloaded the form by now, so from here on only the shared state and the
        // manager are read, not list, row or ok.
        const SharedState &h = sharedState();
        QCOMPARE(h.CurrentBangou, qint16(1));
        // The stored name has a fixed width: five characters are filled up to 20 with half-width
        // spaces.
        QCOMPARE(h.CurrentStudentName, u"青木 陽翔"_qs.leftJustified(20));
        // The stored label has a full-width digit, 小４, whereas the list row shows a half-width
        // one, 小4.
        QCOMPARE(h.CurrentGradeLabel, u"小４"_qs);
        // 10 × 3600 + 7 seconds, from the clock set in init.
        QCOMPARE(h.SignInTime, 36007);
        QCOMPARE(h.GradeFilter, u"全学年"_qs);
        QCOMPARE(programProfile().LevelCount, qint16(24));
        QVERIFY(sounds.played.isEmpty());
        // The level menu takes over and unloads the list.
        QVERIFY(forms.find<LevelMenuForm>());
        // Finding the level menu shows that it is loaded; this comparison shows that it is also
        // the working screen.
        QCOMPARE(forms.current(), forms.find<LevelMenuForm>());
        QCOMPARE(forms.find<StudentListForm>(), nullptr);
    }

    void okWithoutANamePlaysTheWrongSound_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("key 1") << true;
    }
    void okWithoutANamePlaysTheWrongSound()
    {
        QFETCH(bool, byKey);
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        StudentListForm *form = showForm(forms);
        QListWidget *list = control<QListWidget>(form, u"List1"_qs);
        // The dashed line is already current when the list opens. The click makes it an explicit
        // choice, which still must not count as a pupil.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        if (byKey)
            QTest::keyClicks(form, u"1"_qs);
        else
            QTest::mouseClick(control<QPushButton>(form, u"Command14"_qs), Qt::LeftButton);
        QCOMPARE(sounds.played.size(), 1);
        QVERIFY2(sounds.played.first().contains(u"間違い1"_qs), qPrintable(sounds.played.first()));
        // A successful sign-in leaves 24 levels and a sign-in time of 36007. Zero in both shows
        // that no part of it ran.
        QCOMPARE(programProfile().LevelCount, qint16(0));
        QCOMPARE(sharedState().SignInTime, 0);
        QVERIFY(messages.shown.isEmpty());
    }

    void closingTheVersionDialogResetsTheDisplayMode()
    {
        ScriptedMessages messages;
        FormManager forms;
        StudentListForm *form = showForm(forms);
        QListWidget *list = control<QListWidget>(form, u"List1"_qs);
        auto *combo = control<QComboBox>(form, u"Combo1"_qs);
        // Both the filter and the display mode are moved away from their starting values, so that
        // a reset can be seen afterwards.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(control<QRadioButton>(form, u"Option1_0"_qs), Qt::LeftButton);
        QVERIFY(list->item(1)->text().endsWith(u"     /     　"_qs));

        bool dialogShown = false;
        // The click on Label4 below does not return before the dialog is closed, so the button has
        // to be pressed from this handler. The signal also comes for the list when it is
        // reactivated, and the cast lets that pass.
        connect(&forms, &FormManager::activated, this, [&](QWidget *shown) {
            if (auto *dialog = qobject_cast<VersionForm *>(shown)) {
                dialogShown = true;
                QTest::mouseClick(dialog->findChild<QPushButton *>(u"Command1"_qs), Qt::LeftButton);
                if (dialog->isVisible()) dialog->done(0); // never leave the test waiting in the modal loop
            }
        });
        QTest::mouseClick(control<QLabel>(form, u"Label4"_qs), Qt::LeftButton);

        QVERIFY(dialogShown);
        QCOMPARE(forms.current(), form);
        QVERIFY(control<QRadioButton>(form, u"Option1_1"_qs)->isChecked());
        // The first pupil differs before and after, as the filter has changed, so only the end of
        // the row, which depends on the mode, is compared.
        QVERIFY(list->item(1)->text().endsWith(u"  　/       "_qs));
        QCOMPARE(sharedState().GradeFilter, u"全学年"_qs);
        // The shared filter goes back to all grades, while the combo box keeps the text that was
        // chosen.
        QCOMPARE(combo->currentText(), u"中学生全体"_qs);
        // Still 12 entries: filling the box a second time without clearing it would give 24.
        QCOMPARE(combo->count(), 12);
        QCOMPARE(control<QLabel>(form, u"Label1"_qs)->text(), u"名前を選びなさい"_qs);
    }

    void aPreviousInstanceEndsTheProgram()
    {
        ScriptedMessages messages;
        FormManager forms;
        // Taken before the form is shown and compared at the end, to prove that a refused start
        // leaves the installation's files unchanged.
        const auto before = installation->snapshot();
        // The callable tells the form whether the program already runs. On true the form is not
        // kept and show returns null.
        QCOMPARE(forms.show<StudentListForm>([] { return true; }), nullptr);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().title, u"注意"_qs);
        QCOMPARE(messages.shown.first().icon, platform::MessageIcon::Critical);
        QVERIFY(messages.shown.first().text.startsWith(u"このプログラムと同じプログラムがすでに起動され"_qs));
        QCOMPARE(messages.stopLines, QStringList{u"注意: "_qs + messages.shown.first().text});
        QVERIFY(messages.ended);
        // A second start ends with 0, whereas a lock that cannot be taken ends with 1.
        QCOMPARE(messages.exitCode, 0);
        QCOMPARE(installation->snapshot(), before);
    }

    // Without its lock nobody can tell whether the program already runs: the reason, with the
    // lock file, and the program fails.
    void aLockThatCannotBeTakenEndsTheProgram()
    {
        ScriptedMessages messages;
        FormManager forms;
        const auto before = installation->snapshot();
        const QString lock = u"/tmp/kotowaza-1000/kotowaza-0a1b.lock"_qs;
        const QString problem = u"シンボリックリンクです。ロックファイルとしては使いません。"_qs;
        // The body only throws, so without the explicit bool the return type would be deduced as
        // void. The exception must not leave show: it becomes one message and one stop line.
        QCOMPARE(forms.show<StudentListForm>([&]() -> bool { throw platform::FileError(lock, problem); }),
                 nullptr);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().icon, platform::MessageIcon::Critical);
        QVERIFY(messages.shown.first().text.contains(lock));
        QVERIFY(messages.shown.first().text.contains(problem));
        QCOMPARE(messages.stopLines, QStringList{u"ファイルエラー: "_qs + lock + u": "_qs + problem});
        QVERIFY(messages.ended);
        QCOMPARE(messages.exitCode, 1);
        QCOMPARE(installation->snapshot(), before);
    }

    void aMissingProgramMenuIsReportedAndTheProgramEnds_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("notExecutable");
        QTest::newRow("button") << false << false;
        QTest::newRow("key 0") << true << false;
        // Here the file is present but cannot be run, and the outcome must be the same as for a
        // missing file.
        QTest::newRow("cannot start") << false << true;
    }
    // A pupil is never left in the full-screen window: the message, then the program ends.
    void aMissingProgramMenuIsReportedAndTheProgramEnds()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, notExecutable);
        // Plain text without an interpreter line, and without the execute permission that the next
        // test sets.
        if (notExecutable) installation->write(u"起動/プログラムメニューc.exe"_qs, u"not a program\n"_qs);
        ScriptedMessages messages;
        FormManager forms;
        StudentListForm *form = showForm(forms);
        if (byKey)
            QTest::keyClicks(control<QListWidget>(form, u"List1"_qs), u"0"_qs);
        else
            QTest::mouseClick(control<QPushButton>(form, u"Command7"_qs), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        // root() is joined without a separator, so it has to end in a slash. The message must give
        // the full path of the program.
        QVERIFY2(
            messages.shown.first().text.contains(installation->root() + u"起動/プログラムメニューc.exe"_qs),
            qPrintable(messages.shown.first().text));
        QVERIFY(messages.ended);
        QCOMPARE(messages.exitCode, 1);
    }

    void theProgramMenuStartsAndThisProgramEnds()
    {
        // A shell script takes the place of the menu program. The .exe ending does not matter
        // here: the interpreter line and the execute permission let the system start it.
        installation->write(u"起動/プログラムメニューc.exe"_qs, u"#!/bin/sh\nexit 0\n"_qs);
        // The file has to be written first, as permissions can only be set on an existing file.
        QFile::setPermissions(installation->root() + u"起動/プログラムメニューc.exe"_qs,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ScriptedMessages messages;
        FormManager forms;
        StudentListForm *form = showForm(forms);
        QTest::mouseClick(control<QPushButton>(form, u"Command7"_qs), Qt::LeftButton);
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(messages.ended);
        QCOMPARE(messages.exitCode, 0);
    }

    void rosterFaultsAreReported_data()
    {
        QTest::addColumn<QString>("roster");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QString() << true << u"新名簿.txt"_qs;
        // This line has six fields where the valid roster lines have eight. The message must give
        // the line number.
        QTest::newRow("short line") << u"1,2016,0,0,\"青木\",0\r\n"_qs << true << u"1 行目"_qs;
        // The first line is valid and the second has number 6001. This fault is reported, but
        // unlike the other two it does not end the program.
        QTest::newRow("number out of range")
            << u"1,2016,0,0,\"青木\",0,\"\",\"\"\r\n6001,2016,0,0,\"x\",0,\"\",\"\"\r\n"_qs << false
            << u"番号 6001"_qs;
    }
    void rosterFaultsAreReported()
    {
        QFETCH(QString, roster);
        QFETCH(bool, ends);
        QFETCH(QString, message);
        // The row without roster text stands for a file that is not there, so the file is deleted
        // instead of being written empty.
        if (roster.isEmpty())
            installation->remove(u"data/新名簿.txt"_qs);
        else
            installation->write(u"data/新名簿.txt"_qs, roster);
        ScriptedMessages messages;
        FormManager forms;
        forms.show<StudentListForm>([] { return false; });
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().text.contains(message), qPrintable(messages.shown.first().text));
        QCOMPARE(messages.ended, ends);
        // The exit code is compared only where the program is expected to end.
        if (ends) QCOMPARE(messages.exitCode, 1);
    }

    void theSplashHandsOverToTheList()
    {
        ScriptedMessages messages;
        FormManager forms;
        SplashForm *splash = forms.show<SplashForm>(installation->programFolder());
        // Here the splash shows the list itself, so the list comes up without the callable that
        // the other tests pass in.
        QVERIFY(QMetaObject::invokeMethod(splash->findChild<QTimer *>(u"Timer1"_qs), "timeout"));
        auto *list = forms.find<StudentListForm>();
        QVERIFY(list);
        QCOMPARE(forms.current(), list);
        QCOMPARE(forms.find<SplashForm>(), nullptr);
        QCOMPARE(control<QListWidget>(list, u"List1"_qs)->count(), 7);
    }

    // From the splash and back from the level menu, the arrow keys move through the names at once.
    void theKeyboardWorksTheListFromTheStartAndOnReturn()
    {
        ScriptedMessages messages;
        RecordingSoundBackend sounds;
        FormManager forms;
        SplashForm *splash = forms.show<SplashForm>(installation->programFolder());
        QVERIFY(QMetaObject::invokeMethod(splash->findChild<QTimer *>(u"Timer1"_qs), "timeout"));
        // The first round reaches the list from the splash, the second from the level menu, where
        // the 0 key at the end of the round leads back.
        for (int round = 0; round < 2; ++round) {
            auto *form = forms.find<StudentListForm>();
            QVERIFY(form);
            QCOMPARE(forms.current(), form);
            // The row's first ten characters, the full-width pad kept.
            press(forms, Qt::Key_Down);
            QCOMPARE(control<QLabel>(form, u"Label1"_qs)->text(), u"高1 高一 一郎　"_qs);
            // The first press moved from the dashed line to row 1. Four more, for rows 2 to 5,
            // reach pupil number 1.
            for (int row = 2; row <= 5; ++row) press(forms, Qt::Key_Down);
            QVERIFY(control<QLabel>(form, u"Label1"_qs)->text().startsWith(u"小4 青木 陽翔　"_qs));
            press(forms, Qt::Key_Return);
            QVERIFY(forms.find<LevelMenuForm>());
            QCOMPARE(forms.current(), forms.find<LevelMenuForm>());
            QCOMPARE(sharedState().CurrentBangou, qint16(1));
            press(forms, Qt::Key_0, u"0"_qs);
        }
    }

    // "ﾌﾟﾟﾛｸﾞﾗﾑメニューへ(0)" is too wide for its button at the design size. On a classroom's
    // 1024x768 screen and smaller it shows on two lines, broken where the half-width letters
    // end, large enough to read; on a larger screen it fits one line again.
    void theProgramMenuCaptionShowsWholeAtALegibleSize()
    {
        ScriptedMessages messages;
        FormManager forms;
        StudentListForm *form = showForm(forms);
        auto *button = control<QPushButton>(form, u"Command7"_qs);
        struct Case {
            QSize screen;
            QString shown;
        };
        // The first size comes again at the end, after the large screen. This shows that the
        // caption is broken anew each time and does not keep the result of an earlier size.
        for (const Case &c : {Case{QSize(800, 600), u"ﾌﾟﾟﾛｸﾞﾗﾑ\nメニューへ(0)"_qs},
                              Case{QSize(1024, 768), u"ﾌﾟﾟﾛｸﾞﾗﾑ\nメニューへ(0)"_qs},
                              Case{QSize(1920, 1080), u"ﾌﾟﾟﾛｸﾞﾗﾑメニューへ(0)"_qs},
                              Case{QSize(800, 600), u"ﾌﾟﾟﾛｸﾞﾗﾑ\nメニューへ(0)"_qs}}) {
            forms.stage()->resize(c.screen);
            form->grab(); // paints, as the screen does
            QCOMPARE(button->text(), c.shown);
            // The button's text may contain the line break, but the given caption stays whole, so
            // that a later size can be fitted from it.
            QCOMPARE(platform::givenCaption(button), u"ﾌﾟﾟﾛｸﾞﾗﾑメニューへ(0)"_qs);
            const QFontMetricsF metrics(button->font());
            // Margin and frame are taken off on both sides: a button 150 pixels wide with a margin
            // of 6 and a frame of 2 would leave 150 - 2 × 8 = 134.
            const int room =
                button->width() - 2 * (button->style()->pixelMetric(QStyle::PM_ButtonMargin) +
                                       button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
            // size() treats the newline as a line break, so the width is that of the widest line
            // and the height below covers all lines.
            QVERIFY2(metrics.size(0, button->text()).width() <= room, qPrintable(QString::number(room)));
            QVERIFY(metrics.size(0, button->text()).height() <= button->height());
            // QFontInfo reports the font in actual use, which can differ from the one requested.
            QVERIFY(QFontInfo(button->font()).pixelSize() >= platform::ComfortableCaptionPixels);
        }
        // The other captions fit at their design size.
        QCOMPARE(QFontInfo(control<QPushButton>(form, u"Command14"_qs)->font()).pixelSize(),
                 forms.scale().fontPixels(18));
    }

    void theSplashBuildsTheListWhileItsTimerRunsAndShowsItWhenItFires()
    {
        ScriptedMessages messages;
        FormManager forms;
        SplashForm *splash = forms.show<SplashForm>(installation->programFolder());
        auto *timer = splash->findChild<QTimer *>(u"Timer1"_qs);
        // Looks among the application's top-level widgets, because the manager does not find a
        // form that has been built but not loaded.
        const auto built = [] {
            QList<StudentListForm *> lists;
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *list = qobject_cast<StudentListForm *>(widget)) lists << list;
            return lists;
        };
        QVERIFY(built().isEmpty());
        // One turn of the event loop is enough for the splash to build the list. The timer must
        // not expire during it, which the next check confirms.
        QCoreApplication::processEvents(); // the splash has painted

        QVERIFY(timer->isActive());
        QCOMPARE(built().size(), 1);
        StudentListForm *prepared = built().first();
        QVERIFY(!prepared->isVisible());
        QCOMPARE(forms.find<StudentListForm>(), nullptr); // not loaded: nothing read yet
        QCOMPARE(forms.current(), splash);
        // The form waits at the size of the design area, not at the size of the screen.
        QCOMPARE(prepared->size(), forms.scale().designArea().size());

        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        // The same pointer as before: the timer shows the form that was prepared and does not
        // build a second one.
        QCOMPARE(forms.find<StudentListForm>(), prepared);
        QCOMPARE(forms.current(), prepared);
        QCOMPARE(forms.find<SplashForm>(), nullptr);
        QCOMPARE(control<QListWidget>(prepared, u"List1"_qs)->count(), 7);
        QVERIFY(messages.shown.isEmpty());
    }

private:
    // Sends the key to the stage's window instead of a chosen widget, so Qt passes it to whatever
    // has the focus. The keyboard test depends on this, since a key sent straight to the list
    // would succeed without focus. The stage must have been shown, or it has no window handle.
    static void press(FormManager &forms, Qt::Key key, const QString &text = {})
    {
        QTest::sendKeyEvent(QTest::Click, forms.stage()->windowHandle(), key, text, Qt::NoModifier);
    }

    // Shows the list with a check that reports no other running instance. The stage is resized
    // after the form is up, so the form also has to follow a change of size.
    StudentListForm *showForm(FormManager &forms)
    {
        StudentListForm *form = forms.show<StudentListForm>([] { return false; });
        forms.stage()->resize(1024, 768);
        return form;
    }

    // Created in init and released in cleanup, so it is set for the whole of each test.
    std::unique_ptr<TempInstallation> installation;
};

QTEST_MAIN(NameselTest)
#include "student_list_form_test.moc"
