/*
 * Runs the worksheet command inside the test process against a temporary installation and judges
 * it by exit code, printed text and the PDF it leaves. The fixture writes a question file with
 * known proverbs, and worksheet() calls the command and captures its output. The sheets are read
 * back as text, so the tests can check rows, order and answers. Refused or failed runs must leave
 * no new sheet behind, and an old one must survive a full disk.
 */
#include "school/question_file.h"
#include "tests/support/installation.h"
#include "tests/support/pdf_files.h"
#include "tests/support/small_disk.h"
#include "tools/kotowaza_data/commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// What one run left behind; the two streams are kept apart so that a test can tell an error
// message from a report of success.
struct ToolRun {
    int exitCode;
    std::string out, err;
};

// Proverbs of groups 1 (eighteen) and 3 (two), each with texts of its own.
const QStringList Proverbs = [] {
    QStringList lines;
    const QString kana = QStringLiteral("あいうえおかきくけこさしすせそたちつ");
    // arg replaces every %1 in the line with the same letter, so k = 0 gives
    // "1,あ,あ,前のあ,後のあ,意味のあです。". Eighteen proverbs are three more than a sheet holds, which lets a
    // test see where the list is cut.
    for (int k = 0; k < 18; ++k) lines << QStringLiteral("1,%1,%1,前の%1,後の%1,意味の%1です。").arg(kana[k]);
    lines << QStringLiteral("3,ね,こ,猫に,小判,値打ちの分からない者に貴重な物を与えても無駄なこと。")
          << QStringLiteral("3,ぶ,し,豚に,真珠,同じく値打ちの分からない者には役に立たないこと。");
    return lines;
}();

class WorksheetCommand : public ::testing::Test {
protected:
    // Runs before each test, so a test may spoil or remove the question file without harming the
    // next one.
    WorksheetCommand()
    {
        installation.write(QStringLiteral("kotowaza/ことわざ２vv.ccc"),
                           encodeQuestionText(Proverbs, QStringLiteral("fixture")));
    }

    ToolRun worksheet(QStringList arguments)
    {
        // The command expects the installation's folder as its first argument; the tests pass just
        // the options after it.
        arguments.prepend(installation.root());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // Called as a function and not as a separate program, so settings of the test process such
        // as the umask apply to it.
        const int code = worksheetCommand(arguments);
        std::string out = testing::internal::GetCapturedStdout();
        return {code, out, testing::internal::GetCapturedStderr()};
    }

    // Must stay declared before pdf: members are initialized in this order, and pdf is built from
    // root().
    TempInstallation installation;
    const QString pdf = installation.root() + QStringLiteral("sheet.pdf");
};

// The sheet's text without the spaces of its layout.
QString sheetText(const QString &path)
{
    // Without spaces a whole table row can be searched as one string. Form feeds stay, because a
    // test splits the pages at them.
    return pdfText(path).remove(u' ');
}

} // namespace

TEST_F(WorksheetCommand, WritesTheFirstFifteenOfTheGroupsInFileOrder)
{
    // A fixed umask makes the permission check below independent of the user's own. It is put back
    // right after the run, before an assertion can leave the test.
    const mode_t umask = ::umask(022);
    const ToolRun run = worksheet({"--groups", "1", "--mode", "1", "--no-shuffle", "--pdf", pdf});
    ::umask(umask);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("15 proverbs in mode 1"), std::string::npos) << run.out;
    EXPECT_EQ(pdfPageCount(pdf), 1);
    // Written through a private scratch file, but readable as the umask allows.
    EXPECT_TRUE(QFileInfo(pdf).permissions() & QFileDevice::ReadOther);
    const QString text = sheetText(pdf);
    // The three headings without a gap show that mode 1 has no answer column between or before
    // them.
    EXPECT_TRUE(text.contains(QStringLiteral("意味ことわざ１ことわざ２"))) << text.toStdString();
    // Above the table, the group and the line the pupil writes a name on.
    const qsizetype top = text.indexOf(QStringLiteral("レベル１")),
                    name = text.indexOf(QStringLiteral("名前＿＿＿＿"));
    EXPECT_GE(top, 0) << text.toStdString();
    EXPECT_GT(name, top);
    // indexOf gives -1 for a missing text, so a missing table heading fails here too.
    EXPECT_LT(name, text.indexOf(QStringLiteral("意味ことわざ１"))) << "above the table";
    const QString kana = QStringLiteral("あいうえおかきくけこさしすせそ");
    // Starts at -1 so that a row which is not found, also -1, fails the comparison even for the
    // first row.
    qsizetype last = -1;
    for (int k = 0; k < 15; ++k) {
        // For k = 0 this is "①意味のあです。前のあ後のあ": number, meaning and both parts, as they follow each
        // other once the spaces are gone.
        const QString line =
            QStringLiteral("%1意味の%2です。前の%2後の%2").arg(QStringLiteral("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮")[k], kana[k]);
        const qsizetype at = text.indexOf(line);
        EXPECT_GT(at, last) << line.toStdString() << "\n" << text.toStdString();
        last = at;
    }
    // た is the sixteenth letter of the fixture, the first proverb that no longer fits.
    EXPECT_FALSE(text.contains(QStringLiteral("意味のた")));
    EXPECT_FALSE(text.contains(QStringLiteral("猫に")));
}

TEST_F(WorksheetCommand, TheSameSeedMakesTheSameSheetAgain)
{
    ToolRun run = worksheet({"--groups", "1,3", "--mode", "3", "--seed", "42", "--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("seed 42"), std::string::npos) << run.out;
    // Kept as text because the next run writes to the same path.
    const QString first = sheetText(pdf);
    EXPECT_TRUE(first.contains(QStringLiteral("答え"))) << first.toStdString();
    run = worksheet({"--groups", "1,3", "--mode", "3", "--seed", "42", "--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(sheetText(pdf), first);
    // The fixture has no proverbs in group 2, so "1-3" selects the same ones as "1,3". The seed is
    // thus the one difference that can change the sheet, and the range form is tried on the way.
    run = worksheet({"--groups", "1-3", "--mode", "3", "--seed", "43", "--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(sheetText(pdf), first);

    // Without a seed one is chosen and told.
    run = worksheet({"--groups", "3", "--mode", "5", "--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The text ends before the number, since the chosen seed is not known in advance. Group 3 has
    // two proverbs, so the sheet is not full.
    EXPECT_NE(run.out.find("2 proverbs in mode 5, seed "), std::string::npos) << run.out;
}

TEST_F(WorksheetCommand, WithAnAnswerPageTheAnswersAreOnTheSecondPageOnly)
{
    const ToolRun run =
        worksheet({"--groups", "1", "--mode", "5", "--no-shuffle", "--answer-page", "--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("answers on page 2"), std::string::npos) << run.out;
    ASSERT_EQ(pdfPageCount(pdf), 2);
    // The pages are separated by form feeds. At least two pieces are asked for, so an empty piece
    // after the last page would not matter.
    const QStringList pages = sheetText(pdf).split(u'\f');
    ASSERT_GE(pages.size(), 2);
    // Mode 5 blanks both parts: the student's page has the meanings and not a part of a proverb.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("①意味のあです。"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("名前"))) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("前のあ"))) << pages[0].toStdString();
    // Neither heading of an answer column may appear, or the pupil's page would show that the
    // columns were left in.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("答え")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("解答")));
    // The key: the same rows in the same order, the answers beside them under "解答".
    EXPECT_TRUE(pages[1].contains(QStringLiteral("意味ことわざ１ことわざ２解答"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("①意味のあです。前のあ後のあ"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("⑮意味のそです。前のそ後のそ"))) << pages[1].toStdString();
    // The line for a name belongs to the page that is handed out, so the key goes without it.
    EXPECT_FALSE(pages[1].contains(QStringLiteral("名前")));
}

TEST_F(WorksheetCommand, RefusesBadArgumentsAndWritesNothing)
{
    struct Case {
        QStringList arguments;
        const char *message;
    };
    // The rows leave something out, give a bad value, use an unknown option or repeat one. "3-1"
    // is a range that runs backwards and "1," ends in an empty item. The messages are fragments,
    // so the rest of the wording may change.
    for (const Case &c :
         {Case{{"--mode", "1", "--pdf", pdf}, "no --groups"},
          Case{{"--groups", "1", "--pdf", pdf}, "no --mode"},
          Case{{"--groups", "1", "--mode", "1"}, "no --pdf"},
          Case{{"--groups", "0", "--mode", "1", "--pdf", pdf}, "groups must be 1..8"},
          Case{{"--groups", "9", "--mode", "1", "--pdf", pdf}, "groups must be 1..8"},
          Case{{"--groups", "3-1", "--mode", "1", "--pdf", pdf}, "groups must be"},
          Case{{"--groups", "1,", "--mode", "1", "--pdf", pdf}, "groups must be"},
          Case{{"--groups", "1", "--mode", "6", "--pdf", pdf}, "--mode must be 1..5"},
          Case{{"--groups", "1", "--mode", "x", "--pdf", pdf}, "--mode must be 1..5"},
          Case{{"--groups", "1", "--mode", "1", "--seed", "-3", "--pdf", pdf}, "--seed must be"},
          Case{{"--groups", "1", "--mode", "1", "--shuffle", "--pdf", pdf}, "unknown option --shuffle"},
          Case{{"--groups", "1", "--mode", "1", "--pdf"}, "--pdf needs a value"},
          Case{{"--groups", "1", "--mode", "1", "--mode", "2", "--pdf", pdf}, "--mode is given twice"},
          Case{{"--groups", "1", "--mode", "1", "--seed", "1", "--seed", "2", "--pdf", pdf},
               "--seed is given twice"}}) {
        const ToolRun run = worksheet(c.arguments);
        const std::string label = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << label;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << label << ": " << run.err;
        // No earlier row may have written the sheet either, since they share one path and nothing
        // is deleted between them.
        EXPECT_FALSE(QFileInfo::exists(pdf)) << label;
    }
}

TEST_F(WorksheetCommand, RefusesAnInstallationItCannotRead)
{
    // A question file that is none is refused input.
    installation.writeBytes(QStringLiteral("kotowaza/ことわざ２vv.ccc"), "not a question file");
    ToolRun run = worksheet({"--groups", "1", "--mode", "1", "--pdf", pdf});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("ことわざ２"), std::string::npos) << run.err;
    EXPECT_FALSE(QFileInfo::exists(pdf));

    installation.remove(QStringLiteral("kotowaza/ことわざ２vv.ccc"));
    run = worksheet({"--groups", "1", "--mode", "1", "--pdf", pdf});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("ことわざ２vv.ccc"), std::string::npos) << run.err;
    EXPECT_FALSE(QFileInfo::exists(pdf));

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Called directly because worksheet() would put the existing installation in front. The folder
    // does not exist, and the message has to name the first file that was looked for there.
    const int code =
        worksheetCommand({QStringLiteral("/nonexistent"), "--groups", "1", "--mode", "1", "--pdf", pdf});
    // The text is not needed, but the capture has to be ended: GoogleTest allows one capture of a
    // stream at a time, and the next one would fail.
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("パスデータ.txt"), std::string::npos) << err;
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(WorksheetCommand, OnAFullDiskTheOldSheetStaysAndTheRunFails)
{
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
    const QByteArray old = "%PDF-1.4 yesterday's sheet\n";
    disk.put(QStringLiteral("sheet.pdf"), old);
    // Comes after the old sheet is stored, which itself needs room on the disk.
    disk.leaveFree(0);
    const QString out = disk.root() + QStringLiteral("sheet.pdf");

    const ToolRun run = worksheet({"--groups", "1", "--mode", "2", "--pdf", out});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(noSpaceText().toStdString()), std::string::npos) << run.err;
    // Nothing on standard output, so a failed run does not also report a finished sheet.
    EXPECT_EQ(run.out, "");
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // Hidden files are listed too, so a leftover scratch file with "sheet" in its name would show.
    // The pattern keeps other files on the disk out of the comparison.
    EXPECT_EQ(QDir(disk.root()).entryList({"*sheet*"}, QDir::Files | QDir::Hidden), QStringList{"sheet.pdf"});
}
