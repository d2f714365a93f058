/*
 * Tries out the program menu on small installations built in a temporary folder, from finding the
 * drills to starting one, waiting for it and leaving the menu. The drills are shell scripts that
 * are really started, so /bin/sh is needed. Where a message is expected or ruled out, a
 * ScriptedMessages object stands ready beforehand; it gives the prepared answer and keeps what was
 * shown. The installation is made before the menu in each test and so outlives it.
 */
#include "platform/file_error.h"
#include "tests/support/form_controls.h"
#include "tests/support/scripted_messages.h"
#include "tools/program_menu/family_programs.h"
#include "tools/program_menu/menu_start.h"
#include "tools/program_menu/program_menu_form.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Installations side by side in a temporary folder, with the menu's folder 起動.
class Installation {
public:
    // The menu's folder exists from the start, so a menu can be opened even where no drill was
    // added.
    Installation() { QDir(m_dir.path()).mkdir(QStringLiteral("起動")); }
    QString path(const QString &relative) const { return m_dir.path() + u'/' + relative; }
    QString menuFolder() const { return path(QStringLiteral("起動")); }

    // Makes the folders on the way, so a relative path such as "notes/notes" is enough. A QVERIFY
    // in here leaves just this helper: the test is marked as failed but runs on.
    void writeFile(const QString &relative, const QByteArray &text, bool executable) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // Set outright, so the result does not depend on the account's default mask: 0600 for a
        // plain file, 0700 for a program.
        QFileDevice::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable) permissions |= QFile::ExeOwner;
        QVERIFY(file.setPermissions(permissions));
    }
    // A drill that notes the folder it was started in and ends.
    void addDrill(const QString &name) const
    {
        // Folder and program share one name, which is how the menu recognises a drill. The script
        // writes to a relative path, so the place where its file turns up already tells in which
        // folder it ran.
        writeFile(name + u'/' + name, "#!/bin/sh\npwd > started-in.txt\n", true);
    }

private:
    // Deletes the folder with everything in it when the installation goes out of scope.
    QTemporaryDir m_dir;
};

// With KOTOWAZA_SHOTS set to a folder, the menu is saved there as a PNG file to look at.
void saveShot(QWidget *menu, const QString &name)
{
    // Unset or empty, the variable leaves the test without a picture, and nothing is written.
    const QString folder = qEnvironmentVariable("KOTOWAZA_SHOTS");
    if (!folder.isEmpty()) menu->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

} // namespace

class ProgramMenuTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheDrillsInstalledBesideIt()
    {
        Installation installation;
        installation.addDrill(QStringLiteral("kotowaza"));
        installation.addDrill(QStringLiteral("anzan"));
        // Each of these fails for another reason: this one has the right name but may not be
        // executed, the two data folders hold no file of their own name, and 起動 would qualify but
        // is the menu itself.
        installation.writeFile(QStringLiteral("notes/notes"), "text\n", false); // not a program
        installation.writeFile(QStringLiteral("データ/共通データ.txt"), "4\n", false);
        installation.writeFile(QStringLiteral("キー/keypass.txt"), "", false);
        installation.writeFile(QStringLiteral("起動/起動"), "#!/bin/sh\n", true); // the menu's own folder

        const std::vector<FamilyProgram> programs = familyProgramsBeside(installation.menuFolder());
        QStringList titles, folders;
        for (const FamilyProgram &program : programs) {
            titles << program.title;
            folders << program.folder;
            QCOMPARE(program.program, program.folder + u'/' + QFileInfo(program.folder).fileName());
        }
        // kotowaza was added first yet is expected second, so the order of creation must not show.
        QCOMPARE(titles, (QStringList{u"anzan"_qs, u"ことわざ"_qs}));
        QCOMPARE(folders, (QStringList{installation.path(u"anzan"_qs), installation.path(u"kotowaza"_qs)}));
    }

    void aChosenDrillRunsInItsFolderAndTheMenuComesBack_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("key 1") << true;
        QTest::newRow("button") << false;
    }
    void aChosenDrillRunsInItsFolderAndTheMenuComesBack()
    {
        QFETCH(bool, byKey);
        Installation installation;
        installation.addDrill(QStringLiteral("kotowaza"));
        ScriptedMessages messages;
        ProgramMenuForm menu(installation.menuFolder());
        menu.resize(1024, 768);
        menu.show();
        QCOMPARE(control<QPushButton>(&menu, "programButton1")->text(), u"ことわざ(1)"_qs);
        // The first drill has the focus from the start, so the keyboard is enough to begin.
        QCOMPARE(menu.focusWidget(), control<QPushButton>(&menu, "programButton1"));
        saveShot(&menu, u"program-menu-1024x768"_qs);
        // Connected before the start, so that the end of a very short drill cannot be missed.
        QSignalSpy ended(&menu, &ProgramMenuForm::programEnded);
        if (byKey)
            QTest::keyClicks(&menu, u"1"_qs);
        else
            QTest::mouseClick(control<QPushButton>(&menu, "programButton1"), Qt::LeftButton);
        QVERIFY(menu.programRunning());
        QVERIFY(!menu.isVisible());
        // The ten seconds are a limit and not a delay: wait() returns as soon as the signal comes.
        // It also runs the event loop, through which the menu learns that the drill has ended.
        QVERIFY(ended.wait(10000));
        QVERIFY(menu.isVisible());
        QVERIFY(!menu.programRunning());
        QFile started(installation.path(u"kotowaza/started-in.txt"_qs));
        QVERIFY(started.open(QIODevice::ReadOnly));
        // Both sides are resolved, as pwd may print the real path where the temporary folder is
        // reached through a symbolic link. trimmed() removes the newline pwd adds.
        QCOMPARE(QDir(QString::fromUtf8(started.readAll().trimmed())).canonicalPath(),
                 QDir(installation.path(u"kotowaza"_qs)).canonicalPath());
        QVERIFY(messages.shown.isEmpty());
    }

    void aDrillThatCannotStartIsReportedAndTheMenuStays()
    {
        Installation installation;
        // Marked executable, the file is listed like a drill, but the interpreter in its first
        // line does not exist, so the system refuses to start it.
        installation.writeFile(QStringLiteral("kotowaza/kotowaza"), "#!/no/such/shell\n", true);
        ScriptedMessages messages;
        ProgramMenuForm menu(installation.menuFolder());
        menu.show();
        QTest::keyClicks(&menu, u"1"_qs);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().text.contains(installation.path(u"kotowaza/kotowaza"_qs)),
                 qPrintable(messages.shown.first().text));
        QVERIFY(menu.isVisible());
        QVERIFY(!menu.programRunning());
        // A number without a program does nothing.
        QTest::keyClicks(&menu, u"2"_qs);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(menu.isVisible());
    }

    void endsByItsButtonZeroOrEscape_data()
    {
        // The number picks the case in the lambda below; a new way needs a row here and a case
        // there.
        QTest::addColumn<int>("way");
        QTest::newRow("終了") << 0;
        QTest::newRow("key 0") << 1;
        QTest::newRow("Esc") << 2;
        QTest::newRow("Enter on 終了") << 3;
    }
    void endsByItsButtonZeroOrEscape()
    {
        QFETCH(int, way);
        Installation installation;
        installation.addDrill(QStringLiteral("kotowaza"));
        ProgramMenuForm menu(installation.menuFolder());
        menu.show();
        auto *end = control<QPushButton>(&menu, "endButton");
        QCOMPARE(end->text(), u"終了(0)"_qs);
        // Ending the menu ends the classroom session: it asks first, and "いいえ" keeps it.
        ScriptedMessages messages;
        messages.answer(platform::MessageAnswer::No);
        // Called twice in the same way, first with the answer No and then with Yes, so both
        // answers are tried for each way of leaving.
        const auto leave = [&] {
            switch (way) {
            case 0:
                QTest::mouseClick(end, Qt::LeftButton);
                break;
            case 1:
                QTest::keyClicks(&menu, u"0"_qs);
                break;
            case 2:
                QTest::keyClick(&menu, Qt::Key_Escape);
                break;
            case 3:
                end->setFocus();
                QTest::keyClick(end, Qt::Key_Return);
                break;
            }
        };
        leave();
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, u"プログラムメニューを終わりますか？"_qs);
        QCOMPARE(messages.shown[0].buttons, platform::MessageButtons::YesNo);
        QVERIFY(menu.isVisible());
        messages.answer(platform::MessageAnswer::Yes);
        leave();
        // The count covers both rounds: the question must come again the second time, and the
        // earlier No must not be remembered.
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(!menu.isVisible());
        QVERIFY(!menu.programRunning());
    }

    void coversTheWholeScreenWithoutAWindowManager()
    {
        Installation installation;
        installation.addDrill(QStringLiteral("kotowaza"));
        ProgramMenuForm menu(installation.menuFolder());
        // With no window manager, nobody would enlarge the window or leave off its frame, so the
        // menu has to set its own geometry and flag.
        menu.showOnWholeScreen();
        QCOMPARE(menu.geometry(), menu.screen()->geometry());
        QVERIFY(menu.windowFlags().testFlag(Qt::FramelessWindowHint));
        // Large buttons: a tenth of the screen's height at least.
        QVERIFY(control<QPushButton>(&menu, "programButton1")->height() >= menu.height() / 10);
    }

    void withoutDrillsItSaysSo()
    {
        Installation installation;
        ProgramMenuForm menu(installation.menuFolder());
        menu.show();
        QCOMPARE(control<QLabel>(&menu, "hint")->text(), u"プログラムがありません"_qs);
        // Beside the hint there must be no numbered button left over that a key or click could
        // reach.
        QVERIFY(!menu.findChild<QPushButton *>(u"programButton1"_qs));
    }

    // A second menu leaves quietly: the first waits for its drill. A lock that cannot be
    // taken is said, with the lock file, and the menu fails.
    void endsAtOnceWhenItsLockSaysSo()
    {
        ScriptedMessages messages;
        // Tests for an empty optional, which means that the menu carries on; an exit code of 0
        // would be a value and fail here.
        QVERIFY(!menuMustEnd([] { return false; }));
        // The -1 stands in for an empty optional, so a missing exit code fails the comparison with
        // 0.
        QCOMPARE(menuMustEnd([] { return true; }).value_or(-1), 0);
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(!messages.ended);

        const QString lock = u"/run/user/1000/kotowaza-0a1b.lock"_qs;
        const QString problem = u"ほかのアカウントのファイルです。ロックファイルとしては使いません。"_qs;
        // The lambda throws where taking the lock would fail. It needs the written return type, as
        // a body without a return statement would be taken as void. The path is mere text for the
        // message.
        const std::optional<int> exitCode =
            menuMustEnd([&]() -> bool { throw platform::FileError(lock, problem); });
        QCOMPARE(exitCode.value_or(-1), 1);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown.first().text.contains(lock));
        QVERIFY(messages.shown.first().text.contains(problem));
        QCOMPARE(messages.stopLines.size(), 1);
        // The failure is also passed to the messages object, with the same exit code 1 that
        // menuMustEnd() returns.
        QVERIFY(messages.ended);
        QCOMPARE(messages.exitCode, 1);
    }
};

QTEST_MAIN(ProgramMenuTest)
#include "program_menu_test.moc"
