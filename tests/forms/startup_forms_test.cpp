/*
 * Checks the program's first screens, the splash, the cover and the version dialog, and the order
 * in which FormManager loads, activates and unloads forms. Each test creates its own
 * ScriptedMessages and FormManager, shows forms through the manager, and then reads labels, fonts,
 * colours and timers from the widgets by object name. The splash timer is fired by emitting its
 * signal, and the modal dialog is closed from inside the manager's activated signal, so nothing
 * waits for a user. The lifecycle tests use small forms that write each step into a list, which is
 * compared with the expected sequence.
 */
#include "core/cover_form.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "core/splash_form.h"
#include "core/version_form.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/random.h"
#include "tests/forms/form_test_environment.h"
#include "tests/support/scripted_messages.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using platform::FormManager;

namespace {

// Searches all descendants of the form. An unknown name gives null, so the names passed in must
// match the object names the forms give their labels.
QLabel *label(QWidget *form, const char *name)
{
    return form->findChild<QLabel *>(QLatin1String(name));
}

// A form that writes its lifecycle into a log; with showsItself it shows itself while loading.
class LoggingForm : public platform::Form {
public:
    LoggingForm(QStringList &log, const QString &name, bool showsItself = false)
        : m_log(log), m_showsItself(showsItself)
    {
        setObjectName(name);
    }

protected:
    // The form asks to be shown before it writes its load line. The manager therefore has to hold
    // back the activation until loading is over, or the log would read "activate S" ahead of "load
    // S".
    void onLoad() override
    {
        if (m_showsItself) platform::forms().show(this);
        m_log << QStringLiteral("load ") + objectName();
    }
    void onActivate() override { m_log << QStringLiteral("activate ") + objectName(); }
    void onUnload() override { m_log << QStringLiteral("unload ") + objectName(); }

private:
    QStringList &m_log;
    bool m_showsItself;
};

// One class a form, as the manager keeps one instance of each.
template <int> class TestForm : public LoggingForm {
public:
    using LoggingForm::LoggingForm;
};

} // namespace

// Each test declares ScriptedMessages ahead of FormManager. Locals are destroyed in reverse order,
// so the forms go while messages are still being captured.
class StartupFormsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { beginFormCase(); }
    void cleanup() { endFormCase(); }

    void splashShowsItsTextsAndTheDate_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("date");
        QTest::addColumn<uint>("season");
        // The era year is the calendar year less 2018, so 2026 gives 8 and 2027 gives 9. The month
        // is written without padding, the day with two digits: " 2月 01日".
        QTest::newRow("December") << QDateTime(QDate(2026, 12, 15), QTime(10, 0))
                                  << u"令和8年 12月 15日（火）"_qs << 0xC0FFC0u;
        QTest::newRow("February") << QDateTime(QDate(2027, 2, 1), QTime(8, 30, 15))
                                  << u"令和9年 2月 01日（月）"_qs << 0xFF8000u;
    }

    void splashShowsItsTextsAndTheDate()
    {
        QFETCH(QDateTime, now);
        // The clock is set before the form is shown, because the splash takes its date and the
        // random seed from it. The lambda copies now, so it does not depend on this function's
        // local.
        platform::setClockForTesting([now] { return now; });
        ScriptedMessages messages;
        FormManager forms;

        // The folder does not exist, yet no message is expected at the end: the splash reports
        // missing data when its timer fires, and this test does not fire it.
        SplashForm *splash = forms.show<SplashForm>(QStringLiteral("/nonexistent/kotowaza"));
        QVERIFY(splash);
        QCOMPARE(forms.current(), splash);
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->palette().color(QPalette::Window), QColor(0, 128, 128));

        QLabel *wait = label(splash, "Label1");
        QCOMPARE(wait->text(), u"Just a moment, please."_qs);
        QCOMPARE(wait->palette().color(QPalette::WindowText), QColor(Qt::cyan));
        QCOMPARE(wait->font().families().first(), u"IPAPGothic"_qs);
        QCOMPARE(wait->font().pixelSize(), forms.scale().fontPixels(36));
        QTEST(label(splash, "Label5")->text(), "date");
        QVERIFY(label(splash, "Label5")->font().italic());
        const QFont credit = label(splash, "Label3")->font();
        QVERIFY(!label(splash, "Label3")->text().isEmpty());
        QVERIFY(credit.bold() && credit.italic() && credit.underline());
        QTEST(sharedState().SeasonColour, "season");

        auto *timer = splash->findChild<QTimer *>(u"Timer1"_qs);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 100);
        QVERIFY(timer->isSingleShot());

        // The generator was seeded from the clock.
        const double drawn = platform::nextRandom();
        // Seeding again with the seconds since midnight must repeat the number just drawn: 10:00
        // gives 36000, 08:30:15 gives 30615. This also requires that the splash draws nothing
        // itself after seeding.
        platform::seedRandom(unsigned(now.time().msecsSinceStartOfDay() / 1000));
        QCOMPARE(platform::nextRandom(), drawn);
        QVERIFY(messages.shown.isEmpty());
    }

    void splashStopsOnABrokenInstallation()
    {
        QTemporaryDir installation;
        // Only the program folder is created. The data file is looked for beside it, in the parent
        // folder, so it is the first thing found missing.
        QVERIFY(QDir(installation.path()).mkdir(u"kotowaza"_qs));
        ScriptedMessages messages;
        FormManager forms;
        SplashForm *splash = forms.show<SplashForm>(installation.filePath(u"kotowaza"_qs));
        auto *timer = splash->findChild<QTimer *>(u"Timer1"_qs);

        // Emitting the signal by name runs the handler at once. Unlike a real expiry it does not
        // stop a single-shot timer, so the handler has to do that itself.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QVERIFY(!timer->isActive());
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().text.contains(u"パスデータ.txt"_qs),
                 qPrintable(messages.shown.first().text));
        QCOMPARE(messages.stopLines.size(), 1);
        QCOMPARE(messages.stopLines.first(), u"ファイルエラー: "_qs +
                                                 installation.filePath(u"パスデータ.txt"_qs) +
                                                 u": ファイルがありません。"_qs);
        QVERIFY(messages.ended);
        QCOMPARE(messages.exitCode, 1);
    }

    void splashFollowsTheScreenScale()
    {
        ScriptedMessages messages;
        FormManager forms;
        SplashForm *splash = forms.show<SplashForm>(QStringLiteral("/nonexistent/kotowaza"));

        forms.stage()->resize(1920, 1080);
        // The form keeps a 4:3 shape: a height of 1080 gives a width of 1440, and the remaining
        // 480 pixels are split into 240 on either side.
        QCOMPARE(splash->geometry(), QRect(240, 0, 1440, 1080));
        QCOMPARE(label(splash, "Label1")->geometry(), QRect(0, 664, 1440, 101));
        QCOMPARE(label(splash, "Label1")->font().pixelSize(), 68);
        // The margins beside the form take its colour.
        const QImage shot = forms.stage()->grab().toImage();
        // x = 10 lies in the left margin, 0 to 239, and x = 1909 in the right one, 1680 to 1919.
        QCOMPARE(shot.pixelColor(10, 540), QColor(0, 128, 128));
        QCOMPARE(shot.pixelColor(1909, 540), QColor(0, 128, 128));
    }

    void coverShowsItsWaitingText()
    {
        ScriptedMessages messages;
        FormManager forms;
        CoverForm *cover = forms.show<CoverForm>();
        QCOMPARE(cover->palette().color(QPalette::Window), QColor(0, 128, 128));
        QLabel *wait = label(cover, "Label1");
        QCOMPARE(wait->text(), u"Just a moment, please."_qs);
        QCOMPARE(wait->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(wait->font().families().first(), u"IPAGothic"_qs);
        QCOMPARE(wait->font().pixelSize(), forms.scale().fontPixels(26.25));
        // Comparing doubled values avoids a rounded division, so the gaps on both sides must be
        // equal to the pixel.
        QCOMPARE(2 * wait->x() + wait->width(), cover->width()); // centred
    }

    void versionDialogShowsTheVersionAndReactivatesTheWorkingForm()
    {
        applyProfileStep1(programProfile());
        QStringList log; // outlives the forms, which log their unloading
        ScriptedMessages messages;
        FormManager forms;
        forms.show<TestForm<1>>(log, u"working"_qs);

        QStringList activated;
        QString caption, subject, version;
        bool closedByOk = false;
        // Connected after the working form was shown, so this list starts with the dialog, while
        // the log also holds the working form's first activation. The texts are copied here
        // because the dialog is gone once showModal returns.
        connect(&forms, &FormManager::activated, this, [&](QWidget *form) {
            activated << form->objectName();
            auto *dialog = qobject_cast<VersionForm *>(form);
            if (!dialog) return;
            caption = dialog->windowTitle();
            subject = label(dialog, "Label1")->text();
            version = label(dialog, "Label2")->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"Command1"_qs), Qt::LeftButton);
            closedByOk = !dialog->isVisible();
            if (!closedByOk) dialog->done(0); // never leave the test waiting in the modal loop
        });
        // Returns only after the dialog has closed, which the handler above brings about from
        // within the modal loop.
        forms.showModal<VersionForm>();

        QVERIFY(closedByOk);
        QCOMPARE(caption, u"ﾊﾞｰｼﾞｮﾝ情報"_qs);
        QCOMPARE(subject, u"ことわざ"_qs);
        QCOMPARE(version, QStringLiteral("Version" KOTOWAZA_VERSION));
        QCOMPARE(forms.find<VersionForm>(), nullptr);
        QCOMPARE(activated, (QStringList{u"frmver"_qs, u"working"_qs}));
        // Closing the dialog activates the working form a second time but does not load it again.
        QCOMPARE(log, (QStringList{u"load working"_qs, u"activate working"_qs, u"activate working"_qs}));
    }

    void managerActivatesAndUnloadsInOrder()
    {
        QStringList log; // outlives the forms, which log their unloading
        ScriptedMessages messages;
        FormManager forms;
        auto *a = forms.show<TestForm<1>>(log, u"A"_qs);
        auto *b = forms.show<TestForm<2>>(log, u"B"_qs);
        QVERIFY(!a->isVisible() && b->isVisible()); // one working screen at a time
        forms.show(a);
        forms.show(a); // already the working screen: no second activation
        QCOMPARE(forms.current(), a);
        // Loading alone neither activates C nor changes the current form. That is why unloading A
        // brings back B, which was shown before, and not the more recently loaded C.
        forms.load<TestForm<3>>(log, u"C"_qs);
        forms.unload(a); // the form shown before comes back
        QCOMPARE(forms.current(), b);
        QVERIFY(b->isVisible());
        forms.show<TestForm<4>>(log, u"S"_qs, true); // shows itself while loading
        // Unloads the newest form first: S, C, B. No form is activated on the way, although B
        // would otherwise come back when S goes.
        forms.unloadAll();
        QCOMPARE(forms.current(), nullptr);
        QVERIFY(!forms.stage()->isVisible());

        const QStringList expected{
            u"load A"_qs,   u"activate A"_qs, u"load B"_qs,     u"activate B"_qs, u"activate A"_qs,
            u"load C"_qs,   u"unload A"_qs,   u"activate B"_qs, u"load S"_qs,     u"activate S"_qs,
            u"unload S"_qs, u"unload C"_qs,   u"unload B"_qs,
        };
        QCOMPARE(log, expected);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included after its
// definition.
QTEST_MAIN(StartupFormsTest)
#include "startup_forms_test.moc"
