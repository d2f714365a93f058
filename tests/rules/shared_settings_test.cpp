/*
 * Checks how the settings file is turned into typed fields and back into CP932 bytes. Most tests
 * take bytes through fromBytes and toBytes and compare the result with expected bytes; the later
 * ones go through a file in a temporary folder with write, read, storeKeyFolder and readKeyFolder.
 * The rule behind them is that an item keeps the spelling it was read with until its field gets
 * another value, and then takes the program's own form. Fewer than ten items, or text that CP932
 * cannot hold, end in a FileError.
 */
#include "core/shared_settings.h"
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "teacher/key_gate.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

QByteArray cp932(const QString &text)
{
    return platform::encodeCp932(text, {});
}

// Gives empty bytes when the file cannot be opened, so a caller that needs the content has to
// check for that itself.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Items = std::vector<const char *>;

// Items one a line, as the program writes them.
QString lines(const Items &items)
{
    QString text;
    // The last item gets a line break too; a case whose file must end without one adds its tail by
    // hand.
    for (const char *item : items) text += QString::fromUtf8(item) + QStringLiteral("\r\n");
    return text;
}

} // namespace

// What the program reads it writes back byte for byte: the demo's settings and settings
// that use the format's freedoms.
TEST(SharedSettings, ReadThenWrittenGivesTheSameBytes)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // Spellings such as 04, 1.0 and +2 would come back as 4, 1 and 2 if they were written from the
    // numbers, so a plain conversion there and back fails here. A backslash is an ordinary
    // character: in "A:\" the quote after it still ends the text.
    const Case cases[] = {
        {"the demo",
         fileBytes(QStringLiteral(KOTOWAZA_DEMO_SOURCE_DIR) + QStringLiteral("/データ/共通データ.txt"))},
        {"numbers as someone typed them", cp932(lines({"04", "\"01234市立第一中学校\"", "1.0", "-3",
                                                       "\"A:\\\"", "0.5", "07", "+2", "1e1", "9"}))},
        {"quoted numbers and empty texts",
         cp932(lines({"\"4\"", "\"\"", "\"1\"", "\"\"", "\"\"", "\"0\"", "\"\"", "0", "0", "0"}))},
        {"commas, blanks and full-width text inside quotes",
         cp932(lines({"4", "\"54321学習塾, 本校　分室\"", "0", "\"メモ, 付き\"",
                      "\"\\\\server\\鍵 floppy\\\"", "0", "0", "0", "0", "\"終\""}))},
        {"a site code with a sign",
         cp932(lines({"4", "\"-1234本校\"", "0", "0", "\"キー\"", "0", "0", "0", "0", "0"}))},
        {"lines after the tenth item", cp932(lines({"4", "\"01234本校\"", "0", "0", "\"キー\"", "0", "0", "0",
                                                    "0", "0", "\"増設\"", "1, 2,\"a,b\"", "", "07"}))},
        {"more items on the tenth line, no line break at the end",
         cp932(lines({"4", "\"01234本校\"", "0", "0", "\"キー\"", "0", "0", "0", "0"}) +
               QStringLiteral("0,\"x\",7\n\"y\""))},
    };
    for (const Case &c : cases) {
        // If the demo file could not be read, fileBytes gave nothing; stopping here names the case
        // instead of failing later inside fromBytes.
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        const SharedSettings settings = SharedSettings::fromBytes(c.bytes, QStringLiteral("共通データ.txt"));
        EXPECT_EQ(settings.toBytes({}), c.bytes) << c.name;
    }
}

TEST(SharedSettings, ItemsReadIntoTypedFields)
{
    // All ten items stand on one line here: a comma outside quotes separates items, the one inside
    // them belongs to the site's text.
    const SharedSettings settings =
        SharedSettings::fromBytes(cp932(QStringLiteral("4,\"54321学習塾,本校\",1,0,\"A:\\\",0,0,0,0,0")),
                                  QStringLiteral("共通データ.txt"));
    EXPECT_EQ(settings.schoolYearStartMonth, 4);
    EXPECT_EQ(settings.site, QStringLiteral("54321学習塾,本校"));
    // The first five characters of the site are its code and the rest is its name, comma included.
    EXPECT_EQ(settings.siteCode().code, QStringLiteral("54321"));
    EXPECT_EQ(settings.siteCode().name, QStringLiteral("学習塾,本校"));
    EXPECT_EQ(settings.conditionalListing, 1);
    EXPECT_EQ(settings.keyFolder, QStringLiteral("A:\\"));
    // The program writes one item a line; a number stays bare, a text is quoted.
    EXPECT_EQ(settings.toBytes({}),
              cp932(lines({"4", "\"54321学習塾,本校\"", "1", "0", "\"A:\\\"", "0", "0", "0", "0", "0"})));

    // Items as numbers are read: anything not a number is 0.
    const SharedSettings odd = SharedSettings::fromBytes(
        cp932(lines({"四月", "x", "\"1\"", "0", "k", "0", "0", "0", "0", "0"})), {});
    EXPECT_EQ(odd.schoolYearStartMonth, 0);
    // The item is "1" in quotes: it still reads as the number 1, and its quotes return when it is
    // written.
    EXPECT_EQ(odd.conditionalListing, 1);
    // What was not written as a plain number comes back quoted.
    EXPECT_EQ(odd.toBytes({}),
              cp932(lines({"\"四月\"", "\"x\"", "\"1\"", "0", "\"k\"", "0", "0", "0", "0", "0"})));
}

// A field set anew is written in the program's form; every other item stays as it was read.
TEST(SharedSettings, AChangedFieldChangesOnlyItsOwnLine)
{
    const Items read{"04", "\"01234本校\"", "1", "\"メモ\"", "\"A:\\\"", "0.5", "07", "-3", "\"終\"", "0"};
    struct Case {
        const char *name;
        std::function<void(SharedSettings &)> change;
        // Index into the items from 0, so the key folder, the fifth item, is 4.
        int line;
        const char *written;
    };
    // The last case assigns 4 to a month read from "04". The value is the same, so the line must
    // stay "04": what counts is a different value, not the assignment.
    const Case cases[] = {
        {"month", [](SharedSettings &s) { s.schoolYearStartMonth = 9; }, 0, "9"},
        {"site", [](SharedSettings &s) { s.site = QStringLiteral("54321分校"); }, 1, "\"54321分校\""},
        {"listing", [](SharedSettings &s) { s.conditionalListing = 0; }, 2, "0"},
        {"key folder", [](SharedSettings &s) { s.keyFolder = QStringLiteral("鍵\\floppy"); }, 4,
         "\"鍵\\floppy\""},
        {"month set to its own value", [](SharedSettings &s) { s.schoolYearStartMonth = 4; }, 0, "04"},
    };
    for (const Case &c : cases) {
        // Read anew for each case, so that one change does not show up in the next expectation.
        SharedSettings settings = SharedSettings::fromBytes(cp932(lines(read)), {});
        c.change(settings);
        Items expected = read;
        expected[c.line] = c.written;
        EXPECT_EQ(settings.toBytes({}), cp932(lines(expected))) << c.name;
    }
}

// Storing the key folder replaces its own line; every other line of the file stays, also
// those after the tenth item.
TEST(SharedSettings, StoringTheKeyFolderKeepsEveryOtherLine)
{
    Items read{"4", "\"01234本校\"", "0", "0", "\"A:\\\"", "0", "0", "0", "0", "0", "\"増設\"", "1,2", "07"};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("共通データ.txt"));
    platform::writeCp932FileAtomically(path, lines(read));
    storeKeyFolder(path, QStringLiteral("/srv/キー"));
    // Index 4 is the key folder's line. The line "1,2" after the tenth item would break into two
    // if the rest of the file were split into items and written one a line.
    read[4] = "\"/srv/キー\"";
    EXPECT_EQ(fileBytes(path), cp932(lines(read)));
    EXPECT_EQ(readKeyFolder(path), QStringLiteral("/srv/キー"));
}

TEST(SharedSettings, ANewDataRootsSettingsAreZeroButForWhatIsSet)
{
    // Without a file behind it each number is written as a bare 0 and the two texts, site and key
    // folder, as empty quotes.
    SharedSettings fresh;
    EXPECT_EQ(fresh.toBytes({}), cp932(lines({"0", "\"\"", "0", "0", "\"\"", "0", "0", "0", "0", "0"})));
    fresh.schoolYearStartMonth = 4;
    fresh.site = QStringLiteral("01234本校");
    fresh.conditionalListing = 1;
    fresh.keyFolder = QStringLiteral("/srv/school/キー");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("共通データ.txt"));
    fresh.write(path);
    EXPECT_EQ(fileBytes(path), cp932(lines({"4", "\"01234本校\"", "1", "0", "\"/srv/school/キー\"", "0", "0",
                                            "0", "0", "0"})));
    const SharedSettings read = SharedSettings::read(path);
    EXPECT_EQ(read.keyFolder, fresh.keyFolder);
    EXPECT_EQ(read.toBytes({}), fileBytes(path));
}

TEST(SharedSettings, AShortOrMissingFileIsAnErrorNamingTheFileAndLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("共通データ.txt"));
    EXPECT_THROW(SharedSettings::read(path), platform::FileError);
    // Caught by hand because the error's path and line are checked too. Nine items are given, so
    // the line named is 10, where the missing one would have stood.
    try {
        SharedSettings::fromBytes(cp932(lines({"4", "\"本校\"", "0", "0", "\"A:\\\"", "0", "0", "0", "0"})),
                                  path);
        ADD_FAILURE() << "nine items read";
    } catch (const platform::FileError &e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(e.line(), 10);
    }
    // A key folder CP932 cannot hold is refused before anything is written.
    SharedSettings settings;
    settings.keyFolder = QStringLiteral("鍵🔑");
    EXPECT_THROW(settings.write(path), platform::FileError);
    // The path was only a name for the errors above and no file was ever made there, so a file
    // found now would come from the refused write.
    EXPECT_FALSE(QFile::exists(path));
}
