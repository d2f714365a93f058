/*
 * Runs the report command on a small temporary installation and checks its exit code, its messages
 * and the PDF it leaves. The fixture fixes the clock and writes a roster and a results file before
 * each test; tests then change a file or the arguments and run the command. Most runs go through
 * report(), which calls the command inside the test process and captures its output. Tests that
 * need a real standard output, or a run that can be killed, start the KOTOWAZA_DATA program
 * instead.
 */
#include "platform/clock.h"
#include "records/result_record.h"
#include "records/results_store.h"
#include "tests/support/installation.h"
#include "tests/support/pdf_files.h"
#include "tests/support/small_disk.h"
#include "tools/kotowaza_data/commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The records are dated backwards from this moment, so their distance from the command's idea of
// today is the same on every run.
const QDateTime Now(QDate(2026, 12, 15), QTime(10, 15));

// What one run inside the test process left behind. The fields stand in the order in which
// report() fills them.
struct ToolRun {
    int exitCode;
    std::string out, err;
};

// A small school: three listed students, one who left (status 1) and the teacher.
class ReportCommand : public ::testing::Test {
protected:
    ReportCommand()
    {
        // The sixth field of a roster line is the status: 0 listed, 1 left, 2 teacher. The order
        // 3, 1, 7, 2 differs from the order of the numbers, so a test can tell roster order from
        // sorting.
        platform::setClockForTesting([] { return Now; });
        installation.write(QStringLiteral("data/新名簿.txt"),
                           QStringLiteral("3,2016,0,0,\"上田 蓮\",0,\"\",\"\"\r\n"
                                          "1,2016,0,0,\"青木 陽翔\",0,\"\",\"\"\r\n"
                                          "7,2015,0,0,\"江藤 葵\",1,\"\",\"\"\r\n"
                                          "2,2017,0,0,\"井上 結衣\",0,\"\",\"\"\r\n"
                                          "900,1980,0,0,\"先生\",2,\"\",\"\"\r\n"));
        QByteArray records;
        // Sixteen records, one for each student at each of levels 1 to 4. Student n played n days
        // before Now and took 40 + n seconds, so student 7 has 47 seconds on 8 December.
        for (int level = 1; level <= 4; ++level)
            for (int student : {1, 2, 3, 7})
                records += attemptRecord(Now.addDays(-student), qint16(student), qint16(level), 40 + student,
                                         QStringLiteral("01234"))
                               .encode();
        installation.writeBytes(QStringLiteral("data/kotowaza/") + QString::fromUtf8(ResultsFileName),
                                records);
    }
    // The clock hook outlives the fixture, so it is taken out again before another test can meet
    // it.
    ~ReportCommand() override { platform::setClockForTesting({}); }

    // Calls the command with the installation's folder put before the given arguments. Both
    // captures are closed on each call by fetching their text, because googletest allows only one
    // capture of a stream at a time.
    ToolRun report(QStringList arguments)
    {
        arguments.prepend(installation.root());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = reportCommand(arguments);
        std::string out = testing::internal::GetCapturedStdout();
        return {code, out, testing::internal::GetCapturedStderr()};
    }

    TempInstallation installation;
    // Must stay below installation: members are initialised in the order of declaration, and this
    // path is built from its root.
    const QString pdf = installation.root() + QStringLiteral("reports.pdf");
};

TEST_F(ReportCommand, WritesEachStudentFromANewPage)
{
    const ToolRun run = report({"--student", "2", "--student", "7", "--levels", "2", "--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // One page for each of the two students, although a single level would leave room for both on
    // one page.
    EXPECT_EQ(pdfPageCount(pdf), 2);
    const QString text = pdfText(pdf);
    // Who left the class still has a report; only the chosen level is in it.
    EXPECT_TRUE(text.contains(QStringLiteral("井上 結衣"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("江藤 葵")));
    EXPECT_TRUE(text.contains(QStringLiteral("ことわざ レベル１－1")));
    EXPECT_FALSE(text.contains(QStringLiteral("レベル１練習")));
    // On the roster student 7 stands before student 2, so the pages follow the arguments and not
    // the roster.
    EXPECT_LT(text.indexOf(QStringLiteral("井上 結衣")), text.indexOf(QStringLiteral("江藤 葵")));
}

// A student asked for again, by number or by 'all', has one report, where first asked for.
TEST_F(ReportCommand, AStudentAskedForTwiceIsReportedOnce)
{
    // Runs the command and returns page count and text by value, because the next call writes over
    // the same PDF. The exit code is checked with EXPECT, since a lambda that returns a value
    // cannot use ASSERT.
    const auto written = [&](const QStringList &students) {
        QStringList arguments{"--pdf", pdf};
        for (const QString &student : students) arguments << QStringLiteral("--student") << student;
        const ToolRun run = report(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return std::pair(pdfPageCount(pdf), pdfText(pdf));
    };
    // The arguments under test, and the list without repetitions that must give the same PDF.
    struct Case {
        QStringList asked, once;
    };
    // The roster lists 3, 1 and 2 in that order.
    for (const Case &c : {Case{{"1", "1"}, {"1"}}, Case{{"2", "all", "2"}, {"2", "3", "1"}}}) {
        // In the second case 2 comes first, 'all' then adds 3 and 1 but skips 2, and the last 2
        // adds nothing: three pages.
        const auto [pages, text] = written(c.asked);
        EXPECT_EQ(pages, c.once.size()) << c.asked.join(u' ').toStdString();
        EXPECT_EQ(text, written(c.once).second) << c.asked.join(u' ').toStdString();
    }
}

// Here 'all' means status 0 only: student 7, who left, has no page unless asked for by number, and
// the teacher's line adds none either.
TEST_F(ReportCommand, ReportsTheListedStudentsInRosterOrder)
{
    ToolRun run = report({"--student", "all", "--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Levels 1 to 3 fill one page a student.
    EXPECT_EQ(pdfPageCount(pdf), 3);
    QString text = pdfText(pdf);
    const qsizetype first = text.indexOf(QStringLiteral("上田 蓮"));
    // A missing name gives -1, which would pass the comparison below, so the first name has to be
    // found on its own account.
    EXPECT_GE(first, 0);
    EXPECT_LT(first, text.indexOf(QStringLiteral("青木 陽翔")));
    EXPECT_LT(text.indexOf(QStringLiteral("青木 陽翔")), text.indexOf(QStringLiteral("井上 結衣")));
    EXPECT_FALSE(text.contains(QStringLiteral("江藤 葵")));

    // A range and a single level can be joined by a comma. The fourth level no longer fits on the
    // first page, so one student now takes two.
    run = report({"--student", "1", "--levels", "1-3,4", "--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(pdfPageCount(pdf), 2);
}

TEST_F(ReportCommand, RefusesBadArgumentsAndWritesNothing)
{
    struct Case {
        QStringList arguments;
        const char *message;
    };
    // Each case breaks one rule and leaves the other arguments valid, so the message can only come
    // from that rule. For the levels these are 0 below the range, 3-1 running backwards, 20-25
    // passing the end at 24, and 2- without an end.
    for (const Case &c :
         {Case{{"--student", "1"}, "no --pdf"}, Case{{"--pdf", pdf}, "no --student"},
          Case{{"--student", "77", "--pdf", pdf}, "no student 77"},
          Case{{"--student", "x", "--pdf", pdf}, "no student x"},
          Case{{"--student", "1", "--levels", "0", "--pdf", pdf}, "levels must be 1..24"},
          Case{{"--student", "1", "--levels", "3-1", "--pdf", pdf}, "levels must be"},
          Case{{"--student", "1", "--levels", "20-25", "--pdf", pdf}, "levels must be"},
          Case{{"--student", "1", "--levels", "2-", "--pdf", pdf}, "levels must be"},
          Case{{"--student", "1", "--colour", "red", "--pdf", pdf}, "unknown option --colour"},
          Case{{"--student", "1", "--pdf"}, "--pdf needs a value"},
          Case{{"--student", "1", "--levels", "1", "--levels", "2", "--pdf", pdf}, "--levels is given twice"},
          Case{{"--student", "1", "--pdf", pdf, "--pdf", pdf}, "--pdf is given twice"}}) {
        const ToolRun run = report(c.arguments);
        const std::string label = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << label;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << label << ": " << run.err;
        // The cases share one path, so a PDF left by one of them would also fail those after it.
        EXPECT_FALSE(QFileInfo::exists(pdf)) << label;
    }
}

TEST_F(ReportCommand, RefusesAnInstallationItCannotRead)
{
    // A file of the installation that holds what the program refuses is refused input.
    installation.writeBytes(QStringLiteral("data/kotowaza/タイム回数データ.txt"), "\x81");
    // Exit code 1 stands for a file that is there but whose content is refused; the missing file
    // further down gives 2. Both messages must name the file.
    ToolRun run = report({"--student", "1", "--pdf", pdf});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("タイム回数データ.txt"), std::string::npos) << run.err;

    installation.remove(QStringLiteral("data/kotowaza/タイム回数データ.txt"));
    run = report({"--student", "1", "--pdf", pdf});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("タイム回数データ.txt"), std::string::npos) << run.err;

    // report() would put the good folder in front, so the command is called directly here, with a
    // capture of its own.
    testing::internal::CaptureStderr();
    const int code =
        reportCommand({installation.root() + QStringLiteral("nowhere"), QStringLiteral("--student"),
                       QStringLiteral("1"), QStringLiteral("--pdf"), pdf});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("パスデータ.txt"), std::string::npos) << err;
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace

// With only the teacher on the roster 'all' stands for nobody, which is an error and not an empty
// PDF.
TEST_F(ReportCommand, AClassWithoutStudentsIsRefused)
{
    installation.write(QStringLiteral("data/新名簿.txt"),
                       QStringLiteral("900,1980,0,0,\"先生\",2,\"\",\"\"\r\n"));
    const ToolRun run = report({"--student", "all", "--pdf", pdf});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("no students"), std::string::npos) << run.err;
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(ReportCommand, OnAFullDiskTheOldPdfStaysAndTheRunFails)
{
    // A first run on the normal disk tells how large the PDF is; the small disk and its free space
    // are measured by that.
    ASSERT_EQ(report({"--student", "all", "--pdf", pdf}).exitCode, 0);
    const qint64 size = QFileInfo(pdf).size();
    // With no space, one block of 4096 bytes, or half of the PDF's size, the writing can fail at
    // its start or on the way.
    for (const qint64 free : {qint64(0), qint64(4096), size / 2}) {
        SmallDisk disk(size * 4);
        if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
        const QByteArray old = "%PDF-1.4 last week's reports\n";
        // The old file has to be put there before the free space is cut down, or there might be no
        // room for it.
        disk.put(QStringLiteral("out.pdf"), old);
        disk.leaveFree(free);
        const QString out = disk.root() + QStringLiteral("out.pdf");

        const ToolRun run = report({"--student", "all", "--pdf", out});
        EXPECT_EQ(run.exitCode, 2) << free;
        EXPECT_NE(run.err.find(out.toStdString()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(noSpaceText().toStdString()), std::string::npos) << run.err;
        // Nothing may be reported as written when the PDF was not replaced.
        EXPECT_EQ(run.out, "") << free;
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old) << free;
        // No partial or temporary file may stay beside the old PDF. QDir::Hidden is needed for
        // names that begin with a dot to be listed at all.
        EXPECT_EQ(QDir(disk.root()).entryList({"*.pdf*", ".out*"}, QDir::Files | QDir::Hidden),
                  QStringList{"out.pdf"});
    }
}

TEST_F(ReportCommand, APdfAskedForOnStandardOutputGoesThereWholeOrFails)
{
    // The program takes the name of the command first, which reportCommand() is not given. A dash
    // as the PDF's path means standard output.
    const QStringList arguments{"report", installation.root(), "--student", "1", "--pdf", "-"};
    QProcess tool;
    tool.setStandardOutputFile(installation.root() + QStringLiteral("stdout.pdf"));
    tool.start(QStringLiteral(KOTOWAZA_DATA), arguments);
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(pdfPageCount(installation.root() + QStringLiteral("stdout.pdf")), 1);

    QProcess full;
    // On Linux every write to /dev/full fails for lack of space, so this needs no small disk.
    full.setStandardOutputFile(QStringLiteral("/dev/full"));
    full.start(QStringLiteral(KOTOWAZA_DATA), arguments);
    ASSERT_TRUE(full.waitForFinished(60000));
    EXPECT_NE(full.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(full.readAllStandardError()).contains(noSpaceText()));
}

// The line that says what went into the PDF is checked too: the PDF is there, but a run
// whose output was lost fails.
TEST_F(ReportCommand, ASayingOfWhatWasWrittenThatCannotBeWrittenFailsTheRun)
{
    QProcess full;
    full.setStandardOutputFile(QStringLiteral("/dev/full"));
    full.start(QStringLiteral(KOTOWAZA_DATA),
               {"report", installation.root(), "--student", "1", "--pdf", pdf});
    ASSERT_TRUE(full.waitForFinished(60000));
    EXPECT_EQ(full.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(full.readAllStandardError())
                    .contains(QStringLiteral("cannot write to standard output: ") + noSpaceText()));
    // The PDF is finished before the line about it is printed, so it is complete although the run
    // failed.
    EXPECT_EQ(pdfPageCount(pdf), 1);
}

// Reading it would wait for a writer for ever: the tool names it and ends.
TEST_F(ReportCommand, AFifoAsTheResultsFileIsRefusedAtOnce)
{
    const QString results = installation.programDataFolder() + QString::fromUtf8(ResultsFileName);
    // mkfifo does not replace an existing file, so the results file of the fixture has to go
    // first.
    ASSERT_TRUE(QFile::remove(results));
    ASSERT_EQ(::mkfifo(QFile::encodeName(results).constData(), 0644), 0);
    QProcess tool;
    tool.start(QStringLiteral(KOTOWAZA_DATA),
               {"report", installation.root(), "--student", "1", "--pdf", pdf});
    // The outcome is kept before the process is killed, so that a hanging run is both cleaned up
    // and reported as a failure.
    const bool ended = tool.waitForFinished(20000);
    if (!ended) tool.kill();
    ASSERT_TRUE(ended) << "it waited on the FIFO";
    EXPECT_EQ(tool.exitCode(), 2);
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_TRUE(err.contains(results) && err.contains(QStringLiteral("FIFO"))) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}
