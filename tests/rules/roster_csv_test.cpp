/*
 * Runs the built kotowaza-data program as a separate process on a temporary installation and
 * checks how a roster is exported to CSV and imported back. A typical test writes a roster and a
 * list, runs one command, then compares exit code, output and the roster's bytes. Some tests call
 * importRosterCsv directly to see the single faults. Exit code 0 means done, 1 that the input was
 * refused, 2 that the command could not run; after a refusal or a full disk the old roster must
 * still be there unchanged.
 */
#include "platform/spaces.h"
#include "platform/text_file.h"
#include "school/roster.h"
#include "tests/support/installation.h"
#include "tests/support/planted_targets.h"
#include "tests/support/small_disk.h"
#include "tests/support/tool_run.h"
#include "tools/kotowaza_data/roster_csv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The sixth value is the listing: 0 for yes, 1 for no, 2 for conditional. Student 7 has a 3 among
// the values the CSV has no column for, so a test can see whether it survives an import.
const QString CurrentRoster = QStringLiteral("1,2014,0,0,\"山田　花子\",0,\"\",\"\"\r\n"
                                             "5,2012,0,0,\"去年　卒業\",0,\"\",\"\"\r\n"
                                             "7,2015,3,0,\"鈴木　次郎\",0,\"\",\"\"\r\n"
                                             "900,1985,0,0,\"先生\",0,\"\",\"\"\r\n");

// kotowaza-data as a teacher runs it.
ToolRun kotowazaData(const QStringList &arguments, const QString &standardOutput = QString(),
                     const QString &lang = QString())
{
    return runTool(QStringLiteral(KOTOWAZA_DATA), arguments, standardOutput, lang);
}

// The text goes through a real file, so the entries are the ones readRosterFile gives. They are
// copied out before the temporary folder disappears.
std::vector<RosterEntry> entriesOf(const QString &text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("新名簿.txt"));
    platform::writeCp932FileAtomically(path, text);
    std::vector<RosterEntry> entries;
    for (const RosterLine &line : readRosterFile(path).lines) entries.push_back(line.entry);
    return entries;
}

// site is built anew for each test. Paths given to write and writeBytes start at the
// installation's root, where the data folder is data/; dataRoot() is that folder with a slash at
// its end.
class RosterCsv : public ::testing::Test {
protected:
    void SetUp() override { site.write(QStringLiteral("data/新名簿.txt"), CurrentRoster); }

    // Takes bytes, not text, so that a test decides the encoding itself. The name is fixed: a
    // second list replaces the first.
    QString writeCsv(const QByteArray &bytes) const
    {
        site.writeBytes(QStringLiteral("list.csv"), bytes);
        return site.root() + QStringLiteral("list.csv");
    }
    // Returns the raw bytes, so comparisons cover the encoding and the line ends too.
    QByteArray roster() const
    {
        QFile file(site.dataRoot() + QStringLiteral("新名簿.txt"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    TempInstallation site;
};

} // namespace

TEST_F(RosterCsv, ImportWritesTheRosterLinesKeepingTheTeacher)
{
    // As a spreadsheet saves it: byte order mark, CR LF, a quoted name with a comma, spaces
    // around values, an empty row at the end.
    const QString csv = writeCsv("\xEF\xBB\xBF"
                                 "number,name,birth_year,listed,note1,note2\r\n"
                                 "1,山田　花子,2014,yes,,\r\n"
                                 "2,\"佐藤, 一郎\",2013,No,休会中,\r\n"
                                 "7, 鈴木　次郎 ,2015,conditional,,火曜〜木曜\r\n"
                                 ",,,,,\r\n");
    const ToolRun run =
        kotowazaData({QStringLiteral("roster"), QStringLiteral("import"), csv, site.dataRoot()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Student 7 keeps the spare value of his line; 先生 is carried over at the end.
    EXPECT_EQ(roster(),
              platform::encodeCp932(QStringLiteral("1,2014,0,0,\"山田　花子\",0,\"\",\"\"\r\n"
                                                   "2,2013,0,0,\"佐藤, 一郎\",1,\"休会中\",\"\"\r\n"
                                                   "7,2015,3,0,\"鈴木　次郎\",2,\"\",\"火曜～木曜\"\r\n"
                                                   "900,1985,0,0,\"先生\",0,\"\",\"\"\r\n"),
                                    QString()));
    // The four lines are students 1, 2 and 7 and the teacher; the one removed is student 5.
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(QStringLiteral("4 lines written, 先生 kept")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("1 student removed; their records are kept")) << run.out.toStdString();
}

TEST_F(RosterCsv, TheNotesMayBeLeftOutAndTheListsOwnTeacherIsTaken)
{
    const QString csv = writeCsv("number,name,birth_year,listed\n"
                                 "3,田中,2012,yes\n"
                                 "4000,先生,1970,no\n");
    const ToolRun run =
        kotowazaData({QStringLiteral("roster"), QStringLiteral("import"), csv, site.dataRoot()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(roster(), platform::encodeCp932(QStringLiteral("3,2012,0,0,\"田中\",0,\"\",\"\"\r\n"
                                                             "4000,1970,0,0,\"先生\",1,\"\",\"\"\r\n"),
                                              QString()));
    EXPECT_FALSE(QString::fromUtf8(run.out).contains(QStringLiteral("先生 kept"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("4 students removed; their records are kept")) << run.out.toStdString();
}

// Conditional students are hidden unless the site lists them: the import says so when it
// matters, and only then.
TEST_F(RosterCsv, ImportExplainsConditionalListingWhenItHidesStudents)
{
    struct Case {
        const char *listed;
        const char *listingItem;
        bool explained;
    };
    // Only a conditional student together with a third item of 0 calls for the explanation; taking
    // away either one must silence it.
    for (const Case c :
         {Case{"conditional", "0", true}, Case{"conditional", "1", false}, Case{"yes", "0", false}}) {
        site.write(QStringLiteral("data/共通データ.txt"),
                   QStringLiteral("4\r\n\"01234本校\"\r\n%1\r\n0\r\n\"A:\\\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n")
                       .arg(QString::fromUtf8(c.listingItem)));
        // The first student is always listed yes, so the message has exactly one conditional
        // student to count.
        const QString csv = writeCsv(
            QByteArray("number,name,birth_year,listed\n1,山田,2014,yes\n2,佐藤,2014,") + c.listed + "\n");
        const ToolRun run =
            kotowazaData({QStringLiteral("roster"), QStringLiteral("import"), csv, site.dataRoot()});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString out = QString::fromUtf8(run.out);
        EXPECT_EQ(
            out.contains(QStringLiteral("item 3 of ") + site.dataRoot() + QStringLiteral("共通データ.txt")),
            c.explained)
            << c.listed << " " << c.listingItem << ": " << out.toStdString();
        if (c.explained) {
            EXPECT_TRUE(out.contains(QStringLiteral("1 student is listed conditional"))) << out.toStdString();
        }
    }
}

// The teachers' tool answers in Japanese on a Japanese desktop, its help and its messages;
// elsewhere in English.
TEST_F(RosterCsv, TheToolSpeaksTheLanguageOfTheLocale)
{
    // In code page 932 the name 山田 is not valid UTF-8, so the same list gives a help text and a
    // refusal to compare in both languages.
    const QString csv = writeCsv(platform::encodeCp932(QStringLiteral("number,name,birth_year,listed\r\n"
                                                                      "1,山田,2014,yes\r\n"),
                                                       QString()));
    struct Case {
        const char *lang, *help, *refused;
    };
    for (const Case c :
         {Case{"ja_JP.UTF-8", "使い方: kotowaza-data roster import", "UTF-8 のテキストではありません"},
          Case{"C.UTF-8", "usage: kotowaza-data roster import", "not UTF-8 text"}}) {
        const QString lang = QString::fromLatin1(c.lang);
        const ToolRun help = kotowazaData(
            {QStringLiteral("roster"), QStringLiteral("import"), QStringLiteral("--help")}, QString(), lang);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(QString::fromUtf8(help.out).startsWith(QString::fromUtf8(c.help)))
            << help.out.toStdString();
        const ToolRun refused = kotowazaData(
            {QStringLiteral("roster"), QStringLiteral("import"), csv, site.dataRoot()}, QString(), lang);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains(QString::fromUtf8(c.refused))) << refused.err.toStdString();
    }
}

TEST_F(RosterCsv, EveryRefusedLineIsReportedAndTheRosterStaysAsItWas)
{
    const QByteArray csv = "number,name,birth_year,listed,note1,note2\n"
                           "0,零,2014,yes\n"                                          // 2
                           "11,,2014,yes\n"                                           // 3
                           "12,十二,14,maybe\n"                                       // 4: two faults
                           "13,ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵ,2014,yes\n" // 5: 21 characters
                           "14,한국,2014,yes\n"                                       // 6
                           "15,十五,2014,yes,,,extra\n"                               // 7
                           "16,\"引用\"\"符\",2014,yes\n"                             // 8
                           "15,重複,2014,yes\n"                                       // 9
                           "900,九百,2014,yes\n"                                      // 10: 先生's number
                           "17,\xff\xfe,2014,yes\n"                                   // 11
                           "18,良い,2014,yes\n"                                       // fine
                           "20,\u200B,2014,yes\n"                                     // 13: looks empty
                           "21,名\x01前,2014,yes\n"                                   // 14
                           "23,　　,2014,yes\n"                                       // 15: looks empty
                           "24,\" 　 \",2014,yes\n"                                   // 16: looks empty
                           "22," +
                           QByteArray(100000, 'x') +
                           ",2014,yes\n"               // 17: long
                           "19,\"閉じない,2014,yes\n"; // 18
    const RosterImport import = importRosterCsv(csv, entriesOf(CurrentRoster));
    const std::vector<std::pair<int, const char *>> expected = {
        {2, "number \"0\""},     {3, "name missing"},      {4, "birth year \"14\""},
        {4, "listed \"maybe\""}, {5, "longer than 20"},    {6, "code page 932"},
        {7, "more values"},      {8, "double quote"},      {9, "already used on line 7"},
        {10, "belongs to 先生"}, {11, "not UTF-8"},        {13, "U+200B"},
        {14, "U+0001"},          {15, "only blanks"},      {16, "only blanks"},
        {17, "longer than 20"},  {18, "no closing quote"},
    };
    ASSERT_EQ(import.faults.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(import.faults[i].line, expected[i].first) << i;
        EXPECT_TRUE(import.faults[i].problem.contains(QString::fromUtf8(expected[i].second)))
            << import.faults[i].problem.toStdString();
    }
    EXPECT_TRUE(import.entries.empty());
    // A stray megabyte in a cell is not echoed whole.
    EXPECT_LT(import.faults[expected.size() - 2].problem.size(), 120);

    const QByteArray before = roster();
    const ToolRun run =
        kotowazaData({QStringLiteral("roster"), QStringLiteral("import"), writeCsv(csv), site.dataRoot()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(roster(), before);
    EXPECT_TRUE(run.err.contains(QStringLiteral("list.csv line 18: a quoted value has no closing quote")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("16 lines refused"))) << run.err.toStdString();
}

TEST_F(RosterCsv, ExportThenImportGivesTheSameFileByteForByte)
{
    QFile demo(QStringLiteral(KOTOWAZA_DEMO_DIR "/データ/新名簿.txt"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    // The second roster is out of order, has the teacher in the middle, commas inside values and a
    // 3 and a 4 that the CSV does not show. Each of these would be lost if the import sorted the
    // lines or rebuilt them from the list alone.
    const QByteArray rosters[] = {
        demo.readAll(),
        platform::encodeCp932(QStringLiteral("12,2013,3,4,\"佐藤, 一郎\",1,\"休会中\",\"メモ\"\r\n"
                                             "900,1985,0,0,\"先生\",0,\"\",\"\"\r\n"
                                             "3,2015,0,0,\"Ａ\",2,\"月, 木\",\"\"\r\n"),
                              QString()),
    };
    for (const QByteArray &bytes : rosters) {
        site.writeBytes(QStringLiteral("data/新名簿.txt"), bytes);
        const ToolRun exported =
            kotowazaData({QStringLiteral("roster"), QStringLiteral("export"), site.dataRoot()});
        ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        EXPECT_TRUE(exported.out.startsWith("\xEF\xBB\xBFnumber,name,birth_year,listed,note1,note2\n"));
        // The original roster is still in place here, and the import takes from it the values that
        // have no column.
        const ToolRun imported = kotowazaData(
            {QStringLiteral("roster"), QStringLiteral("import"), writeCsv(exported.out), site.dataRoot()});
        EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
        EXPECT_EQ(roster(), bytes);
        EXPECT_FALSE(imported.out.contains("removed"));
    }
}

TEST_F(RosterCsv, CrCrLfEndsOneLine)
{
    // Taking only CR LF as the line end would leave a stray CR in the last value, and taking the
    // first CR as an end of its own would add an empty line. The last row has an empty final value
    // to cover that case as well.
    const RosterImport import = importRosterCsv("number,name,birth_year,listed,note1,note2\r\r\n"
                                                "3,三,2014,yes,,メモ\r\r\n"
                                                "4,四,2014,yes,,\r\r\n",
                                                {});
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(import.faults.empty()) << import.faults.front().problem.toStdString();
    ASSERT_EQ(import.entries.size(), 2u);
    EXPECT_EQ(platform::trimTrailingSpaces(import.entries[0].note2), QStringLiteral("メモ"));
}

TEST_F(RosterCsv, AnUnreadableRosterIsReplacedAfterSayingWhatWasWrong)
{
    // Cut in the middle of its last line, as a full disk used to leave it.
    site.write(QStringLiteral("data/新名簿.txt"),
               QStringLiteral("1,2014,0,0,\"山田　花子\",0,\"\",\"\"\r\n7,2015,3,0,\"鈴"));
    const QString csv = writeCsv("number,name,birth_year,listed\n1,山田　花子,2014,yes\n");
    const ToolRun run =
        kotowazaData({QStringLiteral("roster"), QStringLiteral("import"), csv, site.dataRoot()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("cannot be read"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("新名簿.txt"))) << run.err.toStdString();
    // An unreadable roster does not stop the import: the new file holds the one line of the list,
    // and the complaint goes to standard error while the exit code stays 0.
    EXPECT_EQ(roster(),
              platform::encodeCp932(QStringLiteral("1,2014,0,0,\"山田　花子\",0,\"\",\"\"\r\n"), {}));
}

// A roster no account may read stops every station: the import mends it, and the new one gets
// the default mode instead of that one, which the tool says.
TEST_F(RosterCsv, AnImportOverARosterOfMode000GivesTheNewOneTheDefaultMode)
{
    const QString path = site.dataRoot() + QStringLiteral("新名簿.txt");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    // The mask can be read only by setting it, so it is set to 0 and put back at once. The
    // variable hides the function of the same name, hence the leading colons.
    const mode_t umask = ::umask(0);
    ::umask(umask);
    const QString csv = writeCsv("number,name,birth_year,listed\n1,山田　花子,2014,yes\n");
    const ToolRun run =
        kotowazaData({QStringLiteral("roster"), QStringLiteral("import"), csv, site.dataRoot()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // With the common mask 022 this is 0644, which the message has to show as 644.
    const mode_t defaultMode = 0666 & ~umask;
    EXPECT_EQ(info.st_mode & 07777, defaultMode);
    const QString out = QString::fromUtf8(run.out);
    // The message is checked in two pieces because the reason between the parentheses comes from
    // the system.
    EXPECT_TRUE(out.contains(path + QStringLiteral(": the old roster's mode 000 did not let it be read (")) &&
                out.contains(QStringLiteral("), so the new one has the default mode %1 instead")
                                 .arg(defaultMode, 3, 8, QLatin1Char('0'))))
        << out.toStdString();
}

TEST_F(RosterCsv, OnAFullDiskTheRosterStaysAsItWas)
{
    QByteArray csv = "number,name,birth_year,listed\n";
    QString text;
    // Old and new roster have the same 400 numbers but different names and years, so even a partly
    // replaced file would differ from the old one. Both places marked %1 get the number from the
    // single arg call.
    for (int n = 1; n <= 400; ++n) {
        csv += QByteArray::number(n) + ",生徒　" + QByteArray::number(n) + ",2014,yes\n";
        text += QStringLiteral("%1,2013,0,0,\"去年　%1\",0,\"\",\"\"\r\n").arg(n);
    }
    const QByteArray old = platform::encodeCp932(text, {});
    const QString list = writeCsv(csv);
    // Both rosters take 13384 bytes in code page 932. The largest allowance is 6692 + 4096 =
    // 10788, so the new one does not fit beside the old even then; the three sizes make the write
    // fail at the start, early and well on its way.
    for (const qint64 free : {qint64(0), qint64(4096), qint64(old.size() / 2 + 4096)}) {
        SmallDisk disk;
        if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
        disk.put(QStringLiteral("共通データ.txt"),
                 "4\r\n\"01234本校\"\r\n0\r\n0\r\n\"A:\\\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        disk.put(QStringLiteral("新名簿.txt"), old);
        disk.leaveFree(free);
        // Taken after the disk is filled and with hidden files included, so the same listing at
        // the end shows that no temporary file was left behind.
        const QStringList names =
            QDir(disk.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        const ToolRun run =
            kotowazaData({QStringLiteral("roster"), QStringLiteral("import"), list, disk.root()});
        EXPECT_EQ(run.exitCode, 2) << free;
        EXPECT_TRUE(run.err.contains(disk.root() + QStringLiteral("新名簿.txt"))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(noSpaceText())) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("written")) << free;
        QFile file(disk.root() + QStringLiteral("新名簿.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old) << free;
        EXPECT_EQ(QDir(disk.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), names);
    }
}

TEST_F(RosterCsv, APlantedRosterIsRefusedAndLeftAsItWas)
{
    const QString csv = writeCsv("number,name,birth_year,listed\n1,山田　花子,2014,yes\n");
    const QString path = site.dataRoot() + QStringLiteral("新名簿.txt");
    for (const PlantedCase &planted : plantedCases()) {
        // The roster from SetUp has to go first, since the target is planted under the same name.
        QFile::remove(path);
        PlantedTarget target(planted.kind, path);
        if (!target.made()) continue; // a device node needs root
        const ToolRun run =
            kotowazaData({QStringLiteral("roster"), QStringLiteral("import"), csv, site.dataRoot()});
        EXPECT_EQ(run.exitCode, 2) << planted.name;
        EXPECT_TRUE(run.err.contains(path)) << planted.name << ": " << run.err.toStdString();
        EXPECT_EQ(target.change(), QString()) << planted.name;
        // QFile::remove does not delete a folder, so one planted here is cleared for the next
        // turn.
        QDir(path).removeRecursively();
    }
}

TEST_F(RosterCsv, ExportsToAFullDeviceFailWithTheReason)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full here";
    // Three whole records give the results export something to write. /dev/full can be opened like
    // a file but answers writes with the error for a full disk.
    site.writeBytes(QStringLiteral("data/kotowaza/results.dat"), QByteArray(44 * 3, '\0'));
    const QStringList commands[] = {
        {QStringLiteral("roster"), QStringLiteral("export"), site.dataRoot()},
        {QStringLiteral("results"), QStringLiteral("export"),
         site.dataRoot() + QStringLiteral("kotowaza/results.dat")},
    };
    for (const QStringList &command : commands) {
        const ToolRun run = kotowazaData(command, QStringLiteral("/dev/full"));
        EXPECT_EQ(run.exitCode, 2) << command.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(noSpaceText())) << run.err.toStdString();
    }
}

// Every line the tool prints for the user is checked: where standard output cannot take it,
// the command says so on standard error and fails, even when its work is done.
TEST_F(RosterCsv, AStatusLineThatCannotBeWrittenFailsTheCommand)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full here";
    site.writeBytes(QStringLiteral("data/kotowaza/results.dat"), QByteArray(44 * 3, '\0'));
    const QString list = writeCsv("number,name,birth_year,listed\n1,山田　花子,2014,yes\n");
    QTemporaryDir installs;
    // The import and the installation do their work before reporting it, the check only reports,
    // and the help texts have no work at all. They must still fail alike, since the user would
    // otherwise miss what the command had to say.
    const QStringList commands[] = {
        {"results", "check", site.dataRoot() + QStringLiteral("kotowaza/results.dat")},
        {"roster", "import", list, site.dataRoot()},
        {"install", installs.filePath(QStringLiteral("school")), "--site-code", "01234", "--site-name",
         "本校"},
        {"--help"},
        {"install", "--help"},
        {"roster", "import", "--help"},
    };
    for (const QStringList &command : commands) {
        const ToolRun run = kotowazaData(command, QStringLiteral("/dev/full"));
        const std::string label = command.join(u' ').toStdString();
        // The same kind of import ends with 0 in other tests; here only the lost output turns it
        // into 2.
        EXPECT_EQ(run.exitCode, 2) << label;
        EXPECT_TRUE(run.err.contains(QStringLiteral("cannot write to standard output: ") + noSpaceText()))
            << label << ": " << run.err.toStdString();
    }
}

TEST_F(RosterCsv, TheExitCodeSaysWhetherTheInputWasRefusedOrTheCommandCouldNotRun)
{
    const QString list = writeCsv("number,name,birth_year,listed\n1,山田　花子,2014,yes\n");
    const QString refusedList = writeCsv("number,name,birth_year,listed\n0,山田　花子,2014,yes\n");
    struct Case {
        const char *label;
        QStringList arguments;
        QString roster; // empty: none
        int exitCode;
    };
    // Cut in the middle of its last line.
    const QString cut = QStringLiteral("1,2014,0,0,\"山田　花子\",0,\"\",\"\"\r\n7,2015,3,0,\"鈴");
    const QString root = site.dataRoot();
    // The line between 1 and 2 shows in the pairs: a roster cut short or a bad line was read and
    // refused, so 1; a missing roster or list could not be read at all, so 2, like a wrong command
    // line.
    for (const Case &c :
         {Case{"export", {"roster", "export", root}, CurrentRoster, 0},
          Case{"export of a roster cut short", {"roster", "export", root}, cut, 1},
          Case{"export without a roster", {"roster", "export", root}, {}, 2},
          Case{"import of a refused line", {"roster", "import", refusedList, root}, CurrentRoster, 1},
          Case{"import of a missing list",
               {"roster", "import", root + QStringLiteral("none.csv"), root},
               CurrentRoster,
               2},
          Case{"an unknown option", {"roster", "import", "--keep", list, root}, CurrentRoster, 2},
          Case{"a folder too many", {"roster", "export", root, root}, CurrentRoster, 2},
          Case{"an unknown command", {"rooster"}, CurrentRoster, 2},
          Case{"no command", {}, CurrentRoster, 2}}) {
        // The file is removed in every turn because an empty text stands for no roster, and the
        // one from SetUp or the turn before would still be there.
        QFile::remove(root + QStringLiteral("新名簿.txt"));
        if (!c.roster.isEmpty()) site.write(QStringLiteral("data/新名簿.txt"), c.roster);
        const ToolRun run = kotowazaData(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.label << ": " << run.err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_FALSE(run.err.isEmpty()) << c.label;
        }
    }
}

TEST(RosterCsvCommand, EveryHelpEndsWithTheRuleOfTheExitCodes)
{
    const QStringList helps[] = {{"--help"},
                                 {"questions", "--help"},
                                 {"questions", "encode", "--help"},
                                 {"results", "check", "--help"},
                                 {"report", "--help"},
                                 {"worksheet", "--help"},
                                 {"install", "--help"},
                                 {"roster", "--help"},
                                 {"roster", "export", "--help"}};
    for (const QStringList &arguments : helps) {
        // The language is fixed because the expected ending is the English one, whatever the
        // desktop of the person running the tests.
        const ToolRun run = kotowazaData(arguments, QString(), QStringLiteral("C.UTF-8"));
        EXPECT_EQ(run.exitCode, 0) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.startsWith("usage: kotowaza-data")) << run.out.toStdString();
        EXPECT_TRUE(
            run.out.endsWith("2 usage or environment: the command\nline is wrong, or a file or folder is "
                             "missing, cannot be read or written, or is not what\nthe command needs.\n"))
            << run.out.toStdString();
    }
    const ToolRun japanese = kotowazaData({"--help"}, QString(), QStringLiteral("ja_JP.UTF-8"));
    EXPECT_TRUE(QString::fromUtf8(japanese.out).contains(QStringLiteral("終了コード: 0 完了。")))
        << japanese.out.toStdString();
}

TEST(RosterCsvCommand, RefusesAFolderThatIsNoDataRoot)
{
    // The folder exists but is empty, so the refusal comes from what it lacks and not from a wrong
    // path.
    QTemporaryDir dir;
    const ToolRun run = kotowazaData({QStringLiteral("roster"), QStringLiteral("export"), dir.path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no data root"))) << run.err.toStdString();
}
