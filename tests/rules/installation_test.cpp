/*
 * Installs into temporary folders and then reads the result back through the program's own
 * loaders, the key gate and the question reader, so that a file the program could not use fails
 * here. Refused and failed installations are judged by a snapshot of the whole folder tree taken
 * before and compared after. The remaining tests cover the argument parser and the built command
 * line tool. Loading a configuration fills one shared state, which the fixture resets around each
 * test.
 */
#include "core/config.h"
#include "core/shared_state.h"
#include "platform/items.h"
#include "platform/text_file.h"
#include "school/question_file.h"
#include "school/roster.h"
#include "teacher/key_gate.h"
#include "tests/support/small_disk.h"
#include "tools/kotowaza_data/installation.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const Bundle bundle{QStringLiteral(KOTOWAZA_PROGRAM_FILE), QStringLiteral(KOTOWAZA_MENU_FILE),
                    QStringLiteral(KOTOWAZA_BUNDLE_DIR "/")};

// Options for a first installation: the site code and name are what a new data root needs. With
// dataRoot left empty, the data goes into データ/ inside the folder itself.
InstallOptions school(const QString &folder)
{
    InstallOptions options;
    options.folder = folder;
    options.siteCode = QStringLiteral("01234");
    options.siteName = QStringLiteral("本校");
    return options;
}

// Options for joining a data root that exists already. Site code and name stay empty, because
// giving them for an existing root is refused.
InstallOptions station(const QString &folder, const QString &dataRoot)
{
    InstallOptions options;
    options.folder = folder;
    options.dataRoot = dataRoot;
    return options;
}

// Every folder and file under root, files with their bytes: shows that nothing changed.
QMap<QString, QByteArray> tree(const QString &root)
{
    QMap<QString, QByteArray> entries;
    // Hidden entries are included, so a leftover whose name begins with a dot also shows up as a
    // difference.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QFile file(info.filePath());
        entries.insert(info.filePath(),
                       info.isDir() || !file.open(QIODevice::ReadOnly) ? QByteArray("/") : file.readAll());
    }
    return entries;
}

// Reads count items as text, numbers too, and fails if the file holds more. The list counts from
// 0, so [4] is the fifth item of the file.
QStringList items(const QString &path, int count)
{
    platform::ItemReader reader = platform::ItemReader::fromFile(path, RosterFileLimit);
    QStringList values;
    for (int i = 0; i < count; ++i) values << reader.text();
    EXPECT_TRUE(reader.atEnd()) << path.toStdString();
    return values;
}

// Trimming drops the final line break before the count: "a\nb\n" leaves one break and gives 2. An
// empty file would give 1.
int linesOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return int(file.readAll().trimmed().count('\n')) + 1;
}

// Each test gets its own temporary folder, deleted with the fixture. The reset on both sides keeps
// a configuration loaded by one test from reaching the next.
class Install : public ::testing::Test {
protected:
    void SetUp() override { resetSharedState(); }
    void TearDown() override { resetSharedState(); }

    QTemporaryDir temp;
    QString path(const QString &relative) const { return temp.path() + u'/' + relative; }
};

} // namespace

TEST_F(Install, MakesAnInstallationTheProgramsOwnLoadersAccept)
{
    InstallOptions options = school(path(QStringLiteral("school")));
    options.schoolYearMonth = 9;
    const Installation made = makeInstallation(options, bundle);
    EXPECT_TRUE(made.newDataRoot);
    EXPECT_EQ(made.dataRoot, path(QStringLiteral("school/データ/")));

    // From here on the checks look at what the program itself reads from the new folder, not at
    // what the installer reports.
    loadConfiguration(made.programFolder);
    const SharedState &h = sharedState();
    EXPECT_EQ(h.DataRoot, made.dataRoot);
    EXPECT_EQ(h.SchoolYearStartMonth, 9);
    EXPECT_EQ(h.SchoolCode, QStringLiteral("01234"));
    EXPECT_EQ(h.SiteName, QStringLiteral("本校"));
    EXPECT_EQ(h.ConditionalListing, 0);
    EXPECT_EQ(h.ProgramDataFolder, made.dataRoot + QStringLiteral("kotowaza/"));
    for (int level = 1; level <= 24; ++level) EXPECT_GT(h.Criteria[level].LowestTime, 0) << level;
    for (int slot = 1; slot <= 10; ++slot) {
        // The count is stored as text. Text that is no number becomes 0, which fails the next line
        // and skips the file loop. Slots and file names both count from 1.
        const int count = h.SoundTable[slot].count.toInt();
        EXPECT_GT(count, 0) << slot;
        for (int j = 1; j <= count; ++j)
            EXPECT_TRUE(QFile::exists(h.SoundFolder + h.SoundTable[slot].files[j] + QStringLiteral(".wav")));
    }
    EXPECT_TRUE(QFile::exists(h.SoundFolder + QStringLiteral("最高1.wav")));
    EXPECT_TRUE(QFile::exists(h.SoundFolder + QStringLiteral("合格.wav")));

    // The roster lists 先生 alone; the results folder holds only the criteria table.
    RosterTables roster;
    // A fixed date keeps the result the same whatever day the test runs.
    readRosterTables(h.DataRoot + QStringLiteral("新名簿.txt"), QDate(2026, 12, 15), h.SchoolYearStartMonth,
                     h.ConditionalListing, roster);
    // Stops the test here if the count is off, since the lines below rely on entry 1 being the
    // only one.
    ASSERT_EQ(roster.RosterCount, 1);
    EXPECT_EQ(roster.RosterOrder[1], TeacherNumber);
    EXPECT_TRUE(isTeacherName(roster.StudentNames[TeacherNumber]));
    EXPECT_EQ(QDir(h.ProgramDataFolder).entryList(QDir::Files),
              QStringList{QStringLiteral("タイム回数データ.txt")});

    QuestionTable questions;
    readQuestionFile(h.ProgramFolder + QStringLiteral("ことわざ２.csv"), questions);
    // Each line of the source CSV must arrive as one row, so a row lost or split on the way to the
    // stored question file shows up in the count.
    EXPECT_EQ(questions.QuestionRowCount, linesOf(QStringLiteral(KOTOWAZA_PROVERBS_CSV)));

    EXPECT_TRUE(QFileInfo(h.ProgramFolder + QStringLiteral("kotowaza")).isExecutable());
    // The family's program menu, where the drill's "0" starts it.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("school/起動/プログラムメニューc.exe"))).isExecutable());
    // The key file sits in the folder that the site settings name.
    const QString keyFolder = items(h.DataRoot + QStringLiteral("共通データ.txt"), 10)[4];
    EXPECT_EQ(keyFolder, path(QStringLiteral("school/キー")));
    EXPECT_EQ(made.keyFile, keyFolder + QStringLiteral("/keypass.txt"));
    // The key gate gets the folder read from the site settings, not the one the installer
    // returned, so a wrong path in the settings fails here.
    EXPECT_TRUE(checkKey(keyFolder, path(QStringLiteral("school")), h.DataRoot).opens);
    EXPECT_TRUE(made.keyOnStation);
    // One item a line, as the key gate writes them back.
    QFile site(h.DataRoot + QStringLiteral("共通データ.txt"));
    ASSERT_TRUE(site.open(QIODevice::ReadOnly));
    // Compared byte for byte: ten items, each ended by CR LF. The first is the school year month,
    // the second joins site code and name into one quoted text, the third is the conditional
    // listing, and the fifth is the key folder.
    EXPECT_EQ(site.readAll(),
              platform::encodeCp932(QStringLiteral("9\r\n\"01234本校\"\r\n0\r\n0\r\n\"") + keyFolder +
                                        QStringLiteral("\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"),
                                    {}));
    // Its own data root is named relative to the installation, so the installation may move.
    EXPECT_EQ(items(path(QStringLiteral("school/パスデータ.txt")), 10)[0], QStringLiteral("データ/"));
}

TEST_F(Install, AFurtherStationSharesTheDataRootAndChangesNothingInIt)
{
    // The data root lies outside the station's folder and does not exist yet, so this first
    // installation has to make it.
    InstallOptions first = school(path(QStringLiteral("station1")));
    first.dataRoot = path(QStringLiteral("share/kotowaza-data"));
    const Installation one = makeInstallation(first, bundle);
    EXPECT_TRUE(one.newDataRoot);
    const QMap<QString, QByteArray> shared = tree(one.dataRoot);

    const Installation two =
        makeInstallation(station(path(QStringLiteral("station2")), one.dataRoot), bundle);
    EXPECT_FALSE(two.newDataRoot);
    // File contents are compared as well as names, so even a rewritten setting in the shared root
    // would fail.
    EXPECT_EQ(tree(one.dataRoot), shared);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("station2/データ"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("station2/キー"))));

    loadConfiguration(two.programFolder);
    EXPECT_EQ(sharedState().DataRoot, one.dataRoot);
    // The second station was given no site name, so this one can only come from the shared data
    // root.
    EXPECT_EQ(sharedState().SiteName, QStringLiteral("本校"));
    // The second station makes no key of its own; it is told where the shared one is looked for.
    EXPECT_TRUE(two.keyFile.isEmpty());
    // The site settings in the shared root still name the first station's key folder, and that is
    // the one reported.
    EXPECT_EQ(two.keyFolder, path(QStringLiteral("station1/キー")));
}

TEST_F(Install, ARefusedInstallationLeavesNothing)
{
    // The folders the cases below run into: one that already holds a kotowaza folder, one that is
    // empty, and one with a file that has nothing to do with a data root.
    QDir(temp.path()).mkpath(QStringLiteral("used/kotowaza"));
    QDir(temp.path()).mkpath(QStringLiteral("empty"));
    QDir(temp.path()).mkpath(QStringLiteral("notes"));
    QFile note(path(QStringLiteral("notes/memo.txt")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("not a data root");
    note.close();
    // A data root that has its site settings but neither roster nor anything else.
    QDir(temp.path()).mkpath(QStringLiteral("bare"));
    // Ten items in the same layout as a real installation writes, with an empty key folder. The
    // settings alone therefore pass, and the refusal has to come from the files that are not
    // there.
    platform::writeCp932FileAtomically(
        path(QStringLiteral("bare/共通データ.txt")),
        QStringLiteral("4\r\n\"01234本校\"\r\n0\r\n0\r\n\"\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"));
    // Made before the snapshot, so it belongs to the expected tree. A refused station that changed
    // this shared root would be noticed.
    const Installation shared = makeInstallation(school(path(QStringLiteral("first"))), bundle);

    struct Case {
        InstallOptions options;
        const char *because; // in the message
    };
    // Most cases aim at the folder "new", which does not exist, so anything made before the
    // refusal stands out in the tree.
    InstallOptions noSite = school(path(QStringLiteral("new")));
    noSite.siteCode.clear();
    InstallOptions siteAgain = school(path(QStringLiteral("new")));
    siteAgain.dataRoot = shared.dataRoot;
    // Month and listing belong to the shared data root. A station that joins may not set them,
    // even without a site code or name.
    InstallOptions monthAgain = station(path(QStringLiteral("new")), shared.dataRoot);
    monthAgain.schoolYearMonth = 4;
    InstallOptions listingAgain = station(path(QStringLiteral("new")), shared.dataRoot);
    listingAgain.listConditional = true;
    InstallOptions notARoot = school(path(QStringLiteral("new")));
    notARoot.dataRoot = path(QStringLiteral("notes"));
    // The installation folder itself is acceptable here. The failure comes from the data root,
    // whose path runs through a plain file.
    InstallOptions rootUnderAFile = school(path(QStringLiteral("empty")));
    rootUnderAFile.dataRoot = path(QStringLiteral("notes/memo.txt/data"));
    const Case cases[] = {
        {school(path(QStringLiteral("used"))), "never overwritten"},
        {noSite, "needs --site-code and --site-name"},
        {siteAgain, "keeps its settings"},
        {monthAgain, "keeps its settings"},
        {listingAgain, "keeps its settings"},
        {notARoot, "is no data root"},
        // Found by the program's own loaders, before anything is made.
        {station(path(QStringLiteral("new")), path(QStringLiteral("bare"))), "タイム回数データ.txt"},
        {school(path(QStringLiteral("notes/memo.txt/school"))), "cannot make the folder"},
        // The installation folder was there and empty: it stays, empty.
        {rootUnderAFile, "cannot make the folder"},
        // A parent is made before a name too long for the file system stops the rest.
        {school(path(QStringLiteral("made/") + QString(300, u'x') + QStringLiteral("/school"))),
         "cannot make the folder"},
    };
    // Taken after all the preparation above; every later comparison is against this one state.
    const QMap<QString, QByteArray> before = tree(temp.path());
    for (const Case &c : cases) {
        try {
            makeInstallation(c.options, bundle);
            ADD_FAILURE() << c.because;
        } catch (const SetupError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.because))) << e.what();
        }
        // Compared after each case rather than once at the end, so that a leftover is reported
        // with the case that made it.
        EXPECT_EQ(tree(temp.path()), before) << c.because;
    }
    // A missing share folder and then a missing menu file, each with the other parts of the bundle
    // in place. Only the exception type is checked, and the tree once after both.
    EXPECT_THROW(makeInstallation(school(path(QStringLiteral("new"))),
                                  Bundle{bundle.program, bundle.menu, path(QStringLiteral("missing/"))}),
                 SetupError);
    EXPECT_THROW(makeInstallation(school(path(QStringLiteral("new"))),
                                  Bundle{bundle.program, path(QStringLiteral("missing/menu")), bundle.share}),
                 SetupError);
    EXPECT_EQ(tree(temp.path()), before);
}

TEST_F(Install, OnAFullDiskNothingIsLeftBehind)
{
    // With no space the installation cannot store any data; with 64 KiB it can get further before
    // the disk is full, and then has more to take back.
    for (const qint64 free : {qint64(0), qint64(64 * 1024)}) {
        // A new disk for each amount, so the second round does not depend on what the first one
        // left.
        SmallDisk disk(512 * 1024);
        // Where no small disk can be mounted the test is skipped with the reason, not failed.
        if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
        disk.leaveFree(free);
        const QMap<QString, QByteArray> before = tree(disk.root());
        try {
            // The parent folder "schools" does not exist either, so both levels have to be gone
            // afterwards.
            makeInstallation(school(disk.root() + QStringLiteral("schools/first")), bundle);
            ADD_FAILURE() << free << " bytes free: installed";
        } catch (const SetupError &e) {
            // The message must carry the system's own text for a full disk, so the user learns the
            // cause and not just that a write failed.
            EXPECT_TRUE(e.message().contains(noSpaceText())) << e.what();
        }
        EXPECT_EQ(tree(disk.root()), before) << free;
    }
}

TEST(InstallArguments, TakeTheFolderAndTheSite)
{
    // The name comes before the code here and a flag without a value stands between two options
    // that take one, so the order of options must not matter.
    const InstallOptions options = parseInstallArguments(
        {QStringLiteral("/srv/school"), QStringLiteral("--site-name"), QStringLiteral("本校"),
         QStringLiteral("--site-code"), QStringLiteral("01234"), QStringLiteral("--school-year-month"),
         QStringLiteral("9"), QStringLiteral("--list-conditional"), QStringLiteral("--data-root"),
         QStringLiteral("/mnt/share/data")});
    EXPECT_TRUE(options.listConditional);
    EXPECT_EQ(options.folder, QStringLiteral("/srv/school"));
    EXPECT_EQ(options.siteCode, QStringLiteral("01234"));
    EXPECT_EQ(options.siteName, QStringLiteral("本校"));
    EXPECT_EQ(options.schoolYearMonth, 9);
    EXPECT_EQ(options.dataRoot, QStringLiteral("/mnt/share/data"));
    // A month that was not given stays empty instead of becoming a default. That is how joining a
    // shared data root can tell an omitted month from a given one.
    EXPECT_FALSE(parseInstallArguments({QStringLiteral("dir")}).schoolYearMonth.has_value());
    EXPECT_FALSE(parseInstallArguments({QStringLiteral("dir")}).listConditional);

    // In order: no folder, two folders, an option without its value, codes that are too short, all
    // zeros or not all digits, then names that are blank, contain quotes or cannot be written in
    // CP932, which the settings file uses. After these come a month out of range, a month as a
    // word, a repeated option, an unknown option and a repeated flag.
    const QStringList wrong[] = {
        {},
        {QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("dir"), QStringLiteral("--site-code")},
        {QStringLiteral("dir"), QStringLiteral("--site-code"), QStringLiteral("1234")},
        {QStringLiteral("dir"), QStringLiteral("--site-code"), QStringLiteral("00000")},
        {QStringLiteral("dir"), QStringLiteral("--site-code"), QStringLiteral("0123a")},
        {QStringLiteral("dir"), QStringLiteral("--site-name"), QStringLiteral(" ")},
        {QStringLiteral("dir"), QStringLiteral("--site-name"), QStringLiteral("\"本校\"")},
        {QStringLiteral("dir"), QStringLiteral("--site-name"), QStringLiteral("한국")},
        {QStringLiteral("dir"), QStringLiteral("--school-year-month"), QStringLiteral("13")},
        {QStringLiteral("dir"), QStringLiteral("--school-year-month"), QStringLiteral("April")},
        {QStringLiteral("dir"), QStringLiteral("--site-code"), QStringLiteral("01234"),
         QStringLiteral("--site-code"), QStringLiteral("01234")},
        {QStringLiteral("dir"), QStringLiteral("--site"), QStringLiteral("本校")},
        {QStringLiteral("dir"), QStringLiteral("--list-conditional"), QStringLiteral("--list-conditional")},
    };
    for (const QStringList &arguments : wrong)
        EXPECT_THROW(parseInstallArguments(arguments), SetupError) << arguments.join(u' ').toStdString();
}

TEST_F(Install, ListConditionalListsTheRostersConditionalStudents)
{
    InstallOptions options = school(path(QStringLiteral("school")));
    options.listConditional = true;
    const Installation made = makeInstallation(options, bundle);
    loadConfiguration(made.programFolder);
    // Checked twice: as the program loads it, and below as the third item of the site settings.
    EXPECT_EQ(sharedState().ConditionalListing, 1);
    EXPECT_EQ(items(made.dataRoot + QStringLiteral("共通データ.txt"), 10)[2], QStringLiteral("1"));
}

// A new user runs the tool just built: it takes the program, the menu and the bundle from
// the build tree, and its help says where it looks.
TEST_F(Install, TheToolOfABuildInstallsFromTheBuild)
{
    QProcess tool;
    tool.start(QStringLiteral(KOTOWAZA_DATA),
               {QStringLiteral("install"), path(QStringLiteral("school")), QStringLiteral("--site-code"),
                QStringLiteral("01234"), QStringLiteral("--site-name"), QStringLiteral("本校")});
    // The process runs on its own, so its exit code and files mean something only once it has
    // ended. A tool that hangs fails after 30 seconds.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    for (const char *file : {"school/kotowaza/kotowaza", "school/起動/プログラムメニューc.exe"})
        EXPECT_TRUE(QFileInfo(path(QString::fromUtf8(file))).isExecutable()) << file;
    QFile copied(path(QStringLiteral("school/kotowaza/kotowaza"))),
        built(QStringLiteral(KOTOWAZA_PROGRAM_FILE));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly) && built.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole executables.
    EXPECT_TRUE(copied.readAll() == built.readAll());

    // The same process object can start again because the first run has finished.
    tool.start(QStringLiteral(KOTOWAZA_DATA), {QStringLiteral("install"), QStringLiteral("--help")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString help = QString::fromUtf8(tool.readAllStandardOutput());
    // The help is expected to show the folder's canonical path, with links and ".." resolved, so
    // the build's path is resolved the same way before the search.
    EXPECT_TRUE(help.contains(QFileInfo(QStringLiteral(KOTOWAZA_BUNDLE_DIR)).canonicalFilePath()))
        << help.toStdString();
}
