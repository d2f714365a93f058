/*
 * Runs the results subcommands inside the test process on files planted byte by byte, and compares
 * their exit code and captured output. Export has to show whatever is stored, including values the
 * program would refuse, while check has to name those values. Exit code 0 means nothing to report,
 * 1 that records would be refused, 2 a wrong command line or a file that cannot be read.
 */
#include "tests/rules/result_files.h"
#include "tools/kotowaza_data/commands.h"

#include <random>

namespace {

struct ToolRun {
    int exitCode;
    std::string out, err;
};

ToolRun results(const QStringList &arguments)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = resultsCommand(arguments);
    std::string out = testing::internal::GetCapturedStdout();
    return {code, out, testing::internal::GetCapturedStderr()};
}

// The array type takes exactly five characters and the closing zero, so a text of another length
// does not compile. The bytes go in unconverted, which lets a test plant ones that are not
// readable text.
ResultRecord withSite(ResultRecord r, const char (&site)[6])
{
    std::copy(site, site + 5, r.schoolCode.begin());
    return r;
}

} // namespace

using ResultsTool = ResultsFolder;

TEST_F(ResultsTool, ExportsEveryRecordAsStored)
{
    ResultRecord late = attempt(6000, 40, 99999, QDate(2026, 12, 15));
    late.time = (16 * 3600 + 29 * 60 + 59.6) / 86400; // rounds up, never cut
    ResultRecord broken = withSite(attempt(-3, 0, -1), "\x82\xa0\x01  ");
    broken.date = NAN;
    // Five whole records give five rows; the nine bytes after them give none. Trailing spaces of
    // the site are cut, a comma or quote puts it in quotes with inner quotes doubled, and a site
    // with a control character is written as escapes. A NaN date leaves its column empty.
    writeBytes(path, recordBytes({attempt(7, 2, 61, TestDay, QTime(9, 5, 7)), late,
                                  withSite(attempt(1, 1, 1), "     "), withSite(attempt(2, 2, 2), "1,\"2 "),
                                  broken}) +
                         QByteArray(9, 'x'));
    const ToolRun run = results({QStringLiteral("export"), path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "record,date,time,student,level,result,site\n"
                       "1,2024/05/10,9:05:07,7,2,61,01234\n"
                       "2,2026/12/15,16:30:00,6000,40,99999,01234\n"
                       "3,2024/05/10,16:30:00,1,1,1,\n"
                       "4,2024/05/10,16:30:00,2,2,2,\"1,\"\"2\"\n"
                       "5,,16:30:00,-3,0,-1,\\x82\\xa0\\x01\n");
}

TEST_F(ResultsTool, ChecksForRecordsTheProgramWouldRefuse)
{
    writeBytes(path, recordBytes({attempt(5000, 35, 1), attempt(0, 0, 1)}));
    ToolRun run = results({QStringLiteral("check"), path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, path.toStdString() + ": 2 records\n");

    // Record 4 breaks both ranges and gets two lines, but the closing count is of records: 2, 3
    // and 4 make three.
    writeBytes(path,
               recordBytes({attempt(1, 2, 3), attempt(5001, 2, 3), attempt(7, 36, 3), attempt(-1, -1, 3)}) +
                   QByteArray(10, '\0'));
    run = results({QStringLiteral("check"), path});
    EXPECT_EQ(run.exitCode, 1);
    const std::string file = path.toStdString();
    EXPECT_EQ(run.out, file + ": 4 records\n" + file +
                           ": a trailing partial record of 10 bytes (ignored by the program)\n" +
                           "record 2: student 5001 outside 0..5000\n"
                           "record 3: level 36 outside 0..35\n"
                           "record 4: student -1 outside 0..5000\n"
                           "record 4: level -1 outside 0..35\n" +
                           file + ": 3 records the program would refuse to load\n");
}

TEST_F(ResultsTool, HelpsOnEveryCommandAndNamesTheFileOnErrors)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        const char *outStart, *errStart;
    };
    const QString missing = dir.filePath(QStringLiteral("none.dat"));
    for (const Case &c :
         {Case{{"--help"}, 0, "usage: kotowaza-data results", ""},
          Case{{"export", "--help"}, 0, "usage: kotowaza-data results export", ""},
          Case{{"check", "--help"}, 0, "usage: kotowaza-data results check", ""}, Case{{}, 2, "", "usage:"},
          Case{{"export"}, 2, "", "usage:"}, Case{{"check", "a", "b"}, 2, "", "usage:"},
          Case{{"import", "a"}, 2, "", "usage:"}, Case{{"export", missing}, 2, "", "kotowaza-data: "},
          Case{{"check", missing}, 2, "", "kotowaza-data: "}}) {
        const ToolRun run = results(c.arguments);
        const std::string label = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << label;
        // rfind from position 0 tests the beginning of the text. An empty expectation matches any
        // output, so those cases leave that stream unchecked.
        EXPECT_EQ(run.out.rfind(c.outStart, 0), 0u) << label << ": " << run.out;
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << label << ": " << run.err;
        if (c.arguments.contains(missing)) {
            EXPECT_NE(run.err.find(missing.toStdString()), std::string::npos) << label;
        }
    }
}

TEST_F(ResultsTool, ReadsRandomBytesWithoutFault)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    for (int iteration = 0; iteration < 100; ++iteration) {
        QByteArray bytes(int(random() % 400), '\0');
        for (char &byte : bytes) byte = char(random());
        writeBytes(path, bytes);
        const ToolRun exported = results({QStringLiteral("export"), path});
        ASSERT_EQ(exported.exitCode, 0);
        // The header and one row for each whole record: 100 bytes hold two records and give three
        // lines. A line break among the random site bytes must therefore not reach the output as
        // it is.
        ASSERT_EQ(std::count(exported.out.begin(), exported.out.end(), '\n'), 1 + bytes.size() / 44);
        EXPECT_NE(results({QStringLiteral("check"), path}).exitCode, 2);
    }
}
