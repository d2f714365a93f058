/*
 * Writes settings files into a temporary installation, loads the configuration and checks what
 * arrives in sharedState() and programProfile(), or which file and line the error names. Both
 * objects live as long as the process, so the fixture resets them before each of its cases. A case
 * replaces the one file it is about and leaves the others as the installation made them. The
 * splitting of the site item into code and name is also checked by itself, without files.
 */
#include "core/config.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "platform/file_error.h"
#include "tests/support/installation.h"

#include <gtest/gtest.h>

class Configuration : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        programProfile() = ProgramProfile{};
    }
    // Loads and returns the error, or fails when the load succeeded.
    platform::FileError loadExpectingError()
    {
        try {
            loadConfiguration(install.programFolder());
        } catch (const platform::FileError &e) {
            return e;
        }
        ADD_FAILURE() << "configuration loaded";
        // Reached only after the failure is recorded; the empty error lets the caller run on to
        // its own checks.
        return platform::FileError({}, {});
    }
    // GoogleTest builds a new fixture object for each case, so changes to these files don't reach
    // the next one.
    TempInstallation install;
};

TEST_F(Configuration, ResolvesFoldersAndSiteSettings)
{
    loadConfiguration(install.programFolder());
    const SharedState &h = sharedState();
    EXPECT_EQ(h.ProgramFolder, install.programFolder());
    EXPECT_EQ(h.ProgramFolderName, QStringLiteral("kotowaza"));
    EXPECT_EQ(h.DataRoot, install.dataRoot()); // "data\" relative to the folder of パスデータ.txt
    EXPECT_EQ(h.ProgramDataFolder, install.programDataFolder());
    EXPECT_EQ(h.SoundFolder, install.soundFolder());
    EXPECT_EQ(h.SchoolYearStartMonth, 4);
    // Code and name come from a single item, "01234市立第一中学校", which is split after its fifth
    // character.
    EXPECT_EQ(h.SchoolCode, QStringLiteral("01234"));
    EXPECT_EQ(h.SiteName, QStringLiteral("市立第一中学校"));
    EXPECT_EQ(h.ConditionalListing, 0);
    EXPECT_EQ(programProfile().SubjectName, QStringLiteral("ことわざ"));
    EXPECT_EQ(programProfile().WorksheetsEnabled, 1);
    EXPECT_EQ(h.Criteria[24].LowestTime, 84);
    EXPECT_EQ(h.SoundTable[2].count, QStringLiteral("2"));
    EXPECT_EQ(h.SoundTable[4].files[1], QStringLiteral("間違い1"));
}

TEST_F(Configuration, TakesAnAbsoluteDataRoot)
{
    // Ten items: the quoted root and nine zeros. The absolute path is taken as it stands and not
    // joined to the installation's folder.
    install.write(QStringLiteral("パスデータ.txt"),
                  u'"' + install.dataRoot() + QStringLiteral("\",0,0,0,0,0,0,0,0,0"));
    loadConfiguration(install.programFolder());
    EXPECT_EQ(sharedState().DataRoot, install.dataRoot());
}

// The first five characters are read as a number. If it is not 0, those five are the code and the
// rest is the name; otherwise the code is empty and the whole item is the name. "12本校分校" reads as
// 12, so the code is all of "12本校分", text included, and the name is "校".
TEST(SiteCode, SplitsALeadingNonZeroCode)
{
    struct Case {
        const char16_t *item, *code, *name;
    };
    const Case cases[] = {
        {u"01234市立第一中学校", u"01234", u"市立第一中学校"},
        {u"00000本校", u"", u"00000本校"}, // the number is 0: not a code
        {u"12345", u"12345", u""},
        {u"12本校分校", u"12本校分", u"校"}, // begins with a number that is not 0
        {u"本校", u"", u"本校"},
        {u"", u"", u""},
        // the sign belongs to the number
        {u"-1234本校", u"-1234", u"本校"},
        {u"+1234本校", u"+1234", u"本校"},
        {u"-0000本校", u"", u"-0000本校"},
        {u"+本校分校", u"", u"+本校分校"},
        {u"-", u"", u"-"},
        // blanks are passed over, before and inside the number
        {u" 1234本校", u" 1234", u"本校"},
        {u"12 34本校", u"12 34", u"本校"},
        {u"- 123本校", u"- 123", u"本校"},
        {u"    0本校", u"", u"    0本校"},
        {u"     本校", u"", u"     本校"},
        // a decimal point and an exponent are part of the number too
        {u"0.5本校", u"0.5本校", u""},
        {u"0.00本校", u"", u"0.00本校"},
        {u".5本校分", u".5本校分", u""},
        {u"0e5本校", u"", u"0e5本校"},
        // only the first five characters count
        {u"00001本校", u"00001", u"本校"},
        {u"00000１本校", u"", u"00000１本校"},
        // full-width digits and a full-width space are not a number
        {u"１２３４５本校", u"", u"１２３４５本校"},
        {u"　1234本校", u"", u"　1234本校"},
    };
    for (const Case &c : cases) {
        const SiteCode split = splitSiteCode(QString::fromUtf16(c.item));
        // The item is printed with a failure, since the table's rows have no names of their own.
        EXPECT_EQ(split.code, QString::fromUtf16(c.code)) << QString::fromUtf16(c.item).toStdString();
        EXPECT_EQ(split.name, QString::fromUtf16(c.name)) << QString::fromUtf16(c.item).toStdString();
    }
}

TEST_F(Configuration, QuotedSiteItemKeepsItsCommaUnquotedEndsAtIt)
{
    install.write(QStringLiteral("data/共通データ.txt"),
                  QStringLiteral("4,\"54321学習塾,本校\",1,0,\"A:\\\",0,0,0,0,0"));
    loadConfiguration(install.programFolder());
    EXPECT_EQ(sharedState().SchoolCode, QStringLiteral("54321"));
    EXPECT_EQ(sharedState().SiteName, QStringLiteral("学習塾,本校"));
    EXPECT_EQ(sharedState().ConditionalListing, 1);

    // Without quotes the comma ends the item, and each later one moves up a place: "本校" lands
    // where the 1 for ConditionalListing stood. The line now has eleven items, and the load still
    // succeeds.
    install.write(QStringLiteral("data/共通データ.txt"),
                  QStringLiteral("4,54321学習塾,本校,1,0,\"A:\\\",0,0,0,0,0"));
    loadConfiguration(install.programFolder());
    EXPECT_EQ(sharedState().SiteName, QStringLiteral("学習塾"));
    EXPECT_EQ(sharedState().ConditionalListing, 0); // "本校" read as a number
}

// Blanks before an unquoted item are skipped by the reader, so only a quoted item can
// begin its code with one.
TEST_F(Configuration, ASignedOrBlankLedSiteCodeComesFromTheFile)
{
    struct Case {
        const char *item, *code, *name;
    };
    // The fourth row shows the difference: its blanks are dropped before the split, which leaves
    // "1234本校", so the five characters are "1234本" and the name is "校". Quoted, a leading blank
    // counts as one of the five.
    for (const Case c : {Case{"\"-1234本校\"", "-1234", "本校"}, Case{"+1234本校", "+1234", "本校"},
                         Case{"\" 1234本校\"", " 1234", "本校"}, Case{"  1234本校", "1234本", "校"},
                         Case{"\"-0000本校\"", "", "-0000本校"}}) {
        // The rounds share one fixture, so the state is reset here to keep one round's code and
        // name from passing for the next one's.
        resetSharedState();
        install.write(QStringLiteral("data/共通データ.txt"),
                      QStringLiteral("4,%1,0,0,\"A:\\\",0,0,0,0,0").arg(QString::fromUtf8(c.item)));
        loadConfiguration(install.programFolder());
        EXPECT_EQ(sharedState().SchoolCode, QString::fromUtf8(c.code)) << c.item;
        EXPECT_EQ(sharedState().SiteName, QString::fromUtf8(c.name)) << c.item;
    }
}

TEST_F(Configuration, EveryFaultOfTheSettingsFilesStopsNamingTheFile)
{
    struct Case {
        const char *what;
        QString file;    // relative to the installation root
        QString content; // empty: the file is removed
        QString named;   // the path the message must name
        // The line where reading stopped, counted from 1, or 0 when the file could not be opened
        // at all.
        int line;
    };
    const QString paths = QStringLiteral("パスデータ.txt"), site = QStringLiteral("data/共通データ.txt"),
                  criteria = QStringLiteral("data/kotowaza/タイム回数データ.txt"),
                  sounds = QStringLiteral("data/音フォルダ/新音ファイル.txt");
    const QString r = install.root();
    const Case cases[] = {
        {"paths missing", paths, {}, r + paths, 0},
        {"paths short", paths, QStringLiteral("\"data\\\",0,0,0,0,0,0,0,0"), r + paths, 1},
        {"site missing", site, {}, r + site, 0},
        {"site short", site, QStringLiteral("4\r\n\"本校\"\r\n0\r\n"), r + site, 4},
        {"criteria missing", criteria, {}, r + criteria, 0},
        {"criteria short last line", criteria, QStringLiteral("a,b,c,d,e,f,g,h,i,,,\r\n30,60,100\r\n"),
         r + criteria, 2},
        {"sounds missing", sounds, {}, r + sounds, 0},
        {"sound group runs past the end", sounds, QStringLiteral("正解音2\r\n正解1\r\n"), r + sounds, 3},
        {"data root without separator", paths, QStringLiteral("\"data\",0,0,0,0,0,0,0,0,0"),
         r + QStringLiteral("data共通データ.txt"), 0},
    };
    for (const Case &c : cases) {
        TempInstallation fresh;
        // The expected paths were built with the fixture's root, but each round loads from its own
        // installation, so the root is exchanged.
        const QString named = QString(c.named).replace(r, fresh.root());
        if (c.content.isEmpty())
            fresh.remove(c.file);
        else
            fresh.write(c.file, c.content);
        // Compared again after the error, since a load that fails must not create or change a
        // file.
        const auto before = fresh.snapshot();
        try {
            loadConfiguration(fresh.programFolder());
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const platform::FileError &e) {
            EXPECT_EQ(e.path(), named) << c.what;
            EXPECT_EQ(e.line(), c.line) << c.what;
            EXPECT_TRUE(e.message().contains(named)) << c.what;
        }
        EXPECT_EQ(fresh.snapshot(), before) << c.what << ": wrote a file";
    }
}

TEST_F(Configuration, BytesThatAreNotCp932AreAnErrorOfTheFile)
{
    install.writeBytes(QStringLiteral("data/共通データ.txt"),
                       QByteArray("4\r\n\"\x82\"\r\n0,0,0,0,0,0,0,0\r\n"));
    const platform::FileError e = loadExpectingError();
    EXPECT_EQ(e.path(), install.dataRoot() + QStringLiteral("共通データ.txt"));
    EXPECT_EQ(e.line(), 2);
}
