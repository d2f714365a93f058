/*
 * Sends a teacher's report through a print spooler that belongs to the test and reads back the PDF
 * jobs it received. The spooler is started once for the class, and the class is skipped when it
 * does not run. The case writes its own installation, fixes the clock and the waits, chooses two
 * students and four levels, and prints with the keyboard. The message object records the state of
 * the print button at the moment of the message, which could not be seen afterwards.
 */
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "menu/level_menu_form.h"
#include "school/roster.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/wait.h"
#include "records/result_record.h"
#include "records/results_store.h"
#include "tests/support/form_controls.h"
#include "tests/support/installation.h"
#include "tests/support/pdf_files.h"
#include "tests/support/print_spooler.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/sign_in.h"

#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using platform::FormManager;

namespace {

// The panel lists these in reverse, so the teacher is row 0, 井上 結衣 row 1 and 青木 陽翔 row 2.
const char *const RosterText = "1,2016,0,0,\"青木 陽翔\",0,\"\",\"\"\r\n"
                               "2,2016,0,0,\"井上 結衣\",0,\"\",\"\"\r\n"
                               "900,1980,0,0,\"先生\",0,\"\",\"\"\r\n";

const QDateTime Now(QDate(2026, 12, 15), QTime(10, 15, 0));

// Messages answered as a teacher would, each noting whether "印刷" could be pressed while
// it was shown.
class PrintMessages : public ScriptedMessages {
public:
    // The state is noted before the base class answers, while the printing code is still waiting
    // for that answer. Without a button the entry is false.
    platform::MessageAnswer show(const platform::MessageRequest &request) override
    {
        printEnabled.append(printButton && printButton->isEnabled());
        return ScriptedMessages::show(request);
    }
    // Borrowed from the panel and not owned. It stays null until the case has found the button.
    QPushButton *printButton = nullptr;
    QList<bool> printEnabled;
};

} // namespace

// The report printed on a real printer: a spooler of the test's own with a PDF printer as
// its default.
class ReportPrinterTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the cases. Skipping here skips the whole class, and the spooler's own
    // reason goes into the output.
    void initTestCase()
    {
        spooler = std::make_unique<PrivatePrintSpooler>();
        if (!spooler->running()) QSKIP(qPrintable(u"no print spooler for the test: "_qs + spooler->whyNot()));
    }
    void cleanupTestCase() { spooler.reset(); }

    void aTeachersPrintGoesToTheDefaultPrinter()
    {
        TempInstallation installation;
        installation.write(u"data/新名簿.txt"_qs, QString::fromUtf8(RosterText));
        QByteArray records;
        for (int level = 1; level <= 4; ++level)
            for (int day = 0; day < 3; ++day) {
                // The days are 10, 11 and 12 December. Student 1 takes 80, 71 and 62 seconds and
                // student 2 takes 55, 56 and 57, so each level has the three attempts that "3回"
                // stands for below.
                const QDateTime when = Now.addDays(day - 5);
                records += attemptRecord(when, 1, qint16(level), 80 - 9 * day, u"01234"_qs).encode();
                records += attemptRecord(when, 2, qint16(level), 55 + day, u"01234"_qs).encode();
            }
        installation.writeBytes(u"data/kotowaza/"_qs + QString::fromUtf8(ResultsFileName), records);
        platform::setClockForTesting([] { return Now; });
        // Pauses return at once, so the case does not spend real time in them.
        platform::setWaitForTesting([](int) {});

        // Lives outside the block, so it outlasts the forms. They are gone before the clock and
        // the waits are restored.
        PrintMessages messages;
        {
            FormManager forms;
            LevelMenuForm *menu = signInToLevelMenu(forms, installation.programFolder(), u"先生"_qs);
            QTest::mouseClick(control<QRadioButton>(menu, u"Option2_2"_qs), Qt::LeftButton);
            QTest::mouseClick(control<QPushButton>(menu, u"Command17"_qs), Qt::LeftButton);
            auto *panel = control<QWidget>(menu, u"Picture11"_qs);
            auto *print = control<QPushButton>(panel, u"Command24_1"_qs);
            messages.printButton = print;
            QTest::mouseClick(control<QPushButton>(panel, u"Command25"_qs), Qt::LeftButton);
            auto *students = control<QListView>(panel, u"List2"_qs);
            // Select adds a row to the selection and leaves the others as they are.
            students->selectionModel()->select(students->model()->index(1, 0), QItemSelectionModel::Select);
            students->selectionModel()->select(students->model()->index(2, 0), QItemSelectionModel::Select);
            // Four levels: two pages for each student.
            auto *levels = control<QListView>(panel, u"List3"_qs);
            // Row 3 joins the three levels chosen on opening, which puts three blocks on the first
            // page and one on the second.
            levels->selectionModel()->select(levels->model()->index(3, 0), QItemSelectionModel::Select);
            // Whatever was shown up to here is dropped, so the counts below belong to the print
            // alone.
            messages.shown.clear();
            messages.printEnabled.clear();
            // The button must hold the focus before the key press, or its loss afterwards would
            // say nothing.
            print->setFocus();
            QVERIFY(print->hasFocus());
            QTest::keyClick(print, Qt::Key_Space);

            QCOMPARE(messages.shown.size(), 1);
            // Two students with two pages each give the 4 pages. The single false below means one
            // message, shown while the button was disabled.
            QCOMPARE(messages.shown[0].text,
                     u"4ページを「%1」に送りました。"_qs.arg(PrivatePrintSpooler::printerName()));
            QCOMPARE(messages.printEnabled, QList<bool>{false});
            // Afterwards the button can be pressed again, but Enter does not print twice.
            QVERIFY(print->isEnabled());
            QVERIFY(!print->hasFocus());
            QVERIFY(students->hasFocus());
            // The folder for PDF files is not even created when a printer takes the job.
            QVERIFY(!QDir(installation.dataRoot() + u"印刷"_qs).exists());
        }
        platform::setClockForTesting({});
        platform::setWaitForTesting({});

        // Each student a job of its own, as the spooler received it.
        const QStringList documents = spooler->spooledDocuments();
        QCOMPARE(documents.size(), 2);
        // The jobs arrive in the order of the list rows, not of the student numbers.
        const QString names[] = {u"井上 結衣"_qs, u"青木 陽翔"_qs};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(pdfPageCount(documents[i]), 2);
            const QString text = pdfText(documents[i]);
            QVERIFY2(text.contains(names[i]), qPrintable(text));
            // "レベル２練習" is the fourth level and stands on the second page, so the text is checked
            // across both pages.
            for (const QString &line : {u"ことわざ レベル１－1"_qs, u"ことわざ レベル２練習"_qs, u"回数"_qs,
                                        u"3回"_qs, u"自己ベスト"_qs})
                QVERIFY2(text.contains(line), qPrintable(line + u"\n"_qs + text));
        }
    }

private:
    std::unique_ptr<PrivatePrintSpooler> spooler;
};

QTEST_MAIN(ReportPrinterTest)
#include "report_printer_test.moc"
