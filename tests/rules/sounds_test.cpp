/*
 * Checks how sound files are assigned to numbered slots and how a sound is played. loadSoundTable
 * fills the slots from a text file; playSlotSound draws one of a slot's files, sends a play
 * command and leaves the command and its result in the shared state, where the answer sounds also
 * keep their count of failures. A recording backend supplies the result codes and notes the paths,
 * and scripted messages catch the message box and the end of the program. The shared state
 * outlives a test, so the tests that play sounds reset it first.
 */
#include "core/sounds.h"
#include "platform/mci.h"
#include "platform/random.h"
#include "platform/text_file.h"
#include "tests/support/recording_sound_backend.h"
#include "tests/support/scripted_messages.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Ends in a line break because the message box puts the MCI error text on the line below.
const QString AnswerSoundText = QStringLiteral("音声がでません。先生を呼びなさい。\r\n");

// Writes the assignment file into the folder, one item a line.
void writeSoundTable(const QString &folder, const QStringList &items)
{
    // The file name is appended as it stands, so the folder has to end in a slash. Unlike a file
    // with a closing line break, this one ends right after its last item.
    platform::writeCp932FileAtomically(folder + SoundTableFileName, items.join(QStringLiteral("\r\n")));
}

// Shared state as at program start, sounds that answer at once and a fixed sound folder.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        sharedState().SoundFolder = QStringLiteral("/snd/");
    }
    // Takes out the random source a test has put in. The one used below refers to a local variable
    // of its test and must not be called after that test.
    void TearDown() override { platform::setRandomForTesting({}); }

    // Files are stored from index 1 and the count is kept as text. Entries behind the new files
    // stay as they were.
    static void fillSlot(int slot, const QStringList &files)
    {
        SoundSlot &target = sharedState().SoundTable[slot];
        for (int j = 0; j < files.size(); ++j) target.files[j + 1] = files[j];
        target.count = QString::number(files.size());
    }

    ScriptedMessages messages;
    RecordingSoundBackend backend;
};

} // namespace

TEST(SoundTableFile, ReadsGroupsOfSlotFilesEndedByAStar)
{
    QStringList twenty;
    for (int j = 1; j <= 20; ++j) twenty << QStringLiteral("f%1").arg(j);

    struct Slot {
        int slot;
        QString count;
        QStringList files;
    };
    struct Case {
        const char *what;
        QStringList items;
        std::vector<Slot> expected;
    };
    // The count is stored when a star ends a group. In the case with twenty files, slot 4 first
    // gets count 1 from "a" and its star; the second group then fills all twenty places without
    // reaching a star, so the files are f1 to f20 while the count stays 1. The star after them is
    // passed over like an item that names no slot. A name has to match as a whole: 正解音 does not
    // select 正解音2.
    const Case cases[] = {
        {"a star right after the name gives count 0", {"正解音2", "*"}, {{2, "0", {}}, {4, "", {}}}},
        {"the later group of a slot wins",
         {"正解音2", "a", "b", "c", "*", "間違い音2", "x", "*", "正解音2", "d", "*"},
         {{2, "1", {"d"}}, {4, "1", {"x"}}}},
        {"twenty files leave the count and the star after them is skipped",
         QStringList{"間違い音2", "a", "*", "間違い音2"} + twenty + QStringList{"*", "正解音2", "p", "*"},
         {{4, "1", twenty}, {2, "1", {"p"}}}},
        {"items that name no slot are skipped",
         {"不明", "3", "正解音", "*", "不合格音1", "z", "*", "*"},
         {{10, "1", {"z"}}, {1, "", {}}, {2, "", {}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        writeSoundTable(dir.path() + u'/', c.items);
        // Empty for each case, so a count or file cannot be left from the case before.
        SoundSlots table{};
        loadSoundTable(dir.filePath(SoundTableFileName), table);
        // Expected in each case, also where the file does not mention this slot: the slot names do
        // not come from the file.
        EXPECT_EQ(table[10].name, QStringLiteral("不合格音1"));
        for (const Slot &e : c.expected) {
            EXPECT_EQ(table[e.slot].count, e.count) << "slot " << e.slot;
            // Only the files listed are compared. In the second case "b" and "c" of the earlier
            // group are behind the new count of 1 and are not looked at.
            for (int j = 0; j < e.files.size(); ++j)
                EXPECT_EQ(table[e.slot].files[j + 1], e.files[j]) << "slot " << e.slot << " file " << j + 1;
        }
    }
}

TEST(SoundTableFile, AnEmptySlotPlaysAMissingFileAndCountsAsAFailure)
{
    resetSharedState();
    ScriptedMessages messages;
    QTemporaryDir dir;
    SharedState &h = sharedState();
    h.SoundFolder = dir.path() + u'/';
    writeSoundTable(h.SoundFolder, {"正解音2", "*"});
    loadSoundTable(h.SoundFolder + SoundTableFileName, h.SoundTable);

    EXPECT_TRUE(playSlotSound(RightAnswerSound));
    // With a count of 0 the file name is empty, which leaves the folder followed by ".wav". The
    // expected command has no quotes, so this holds for a temporary path without blanks.
    EXPECT_EQ(h.MciCommand, QStringLiteral("play ") + h.SoundFolder + QStringLiteral(".wav wait"));
    EXPECT_EQ(h.MciResult, QString::number(platform::MciFileNotFound));
    EXPECT_EQ(h.SoundErrorCount, 1);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(Sounds, ASlotPlaysEachOfItsFilesEquallyOften)
{
    fillSlot(PersonalRecordSound, {"a", "b", "c"});
    // r runs evenly over [0, 1), so each third of the range is hit 100 times.
    int step = 0;
    // The values are 0.5/300, 1.5/300 and so on up to 299.5/300. The half keeps them off the
    // borders between the files: 99.5/300 still falls in the first third and 100.5/300 in the
    // second. The counts assume one draw for each play.
    platform::setRandomForTesting([&step] { return (step++ + 0.5) / 300; });
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(playSlotSound(PersonalRecordSound));

    for (const char *file : {"a", "b", "c"})
        EXPECT_EQ(backend.played.count(QStringLiteral("/snd/%1.wav").arg(QLatin1String(file))), 100) << file;
}

TEST_F(Sounds, TheFourthFailureInARowOfTheAnswerSoundsEndsTheProgram)
{
    fillSlot(RightAnswerSound, {"正解1"});
    fillSlot(WrongAnswerSound, {"間違い1"});
    struct Step {
        int slot, code, errorCount;
    };
    const int fail = platform::MciFileNotFound;
    // The two answer sounds share one count; a success in between starts it again.
    const Step steps[] = {{2, fail, 1}, {4, fail, 2}, {2, fail, 3}, {4, 0, 0},
                          {4, fail, 1}, {2, fail, 2}, {2, fail, 3}};
    // The steps go to 3, back to 0 on the one success and up to 3 again, so the next failure is
    // the fourth in a row.
    for (const Step &s : steps) {
        backend.answer(s.code);
        EXPECT_TRUE(playSlotSound(s.slot));
        EXPECT_EQ(sharedState().SoundErrorCount, s.errorCount);
    }
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(messages.ended);

    // Another code than in the steps, which shows that the message carries the error of the last
    // failure.
    backend.answer(platform::MciInvalidFile);
    // False tells the caller that the program is ending; the failures before it still returned
    // true.
    EXPECT_FALSE(playSlotSound(WrongAnswerSound));
    ASSERT_EQ(messages.shown.size(), 1);
    const platform::MessageRequest &box = messages.shown.front();
    EXPECT_EQ(box.title, QStringLiteral("音声エラー"));
    EXPECT_EQ(box.text, AnswerSoundText + platform::mciGetErrorString(platform::MciInvalidFile));
    EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);
    // The silent file is named on standard error, the message on the same line.
    EXPECT_EQ(messages.stopLines,
              QStringList{QStringLiteral("音声エラー: ") + sharedState().SoundFolder +
                          QStringLiteral("間違い1.wav: 音声がでません。先生を呼びなさい。 ") +
                          platform::mciGetErrorString(platform::MciInvalidFile)});
    EXPECT_TRUE(messages.ended);
    EXPECT_EQ(messages.exitCode, 1);
}

TEST_F(Sounds, OtherSoundsNeitherCountNorResetFailures)
{
    const std::function<void()> plays[] = {
        [] { playSlotSound(1); },
        [] { playSlotSound(3); },
        [] { playSlotSound(PersonalRecordSound); },
        [] { playSlotSound(FailSound); },
        playTopRecordSound,
        playPassSound,
        [] { playProverbSound(QStringLiteral("/prog/p1")); },
    };
    for (int slot = 1; slot <= 10; ++slot) fillSlot(slot, {"x"});
    // One failure short of the end: had a single one of these sounds counted, the program would
    // have ended.
    sharedState().SoundErrorCount = 3;
    for (const auto &play : plays) {
        // The code given serves for one play only; the second play of each pair succeeds.
        backend.answer(platform::MciFileNotFound);
        play();
        play(); // a success must not reset the answer sounds' count either
    }
    EXPECT_EQ(backend.played.size(), qsizetype(2 * std::size(plays)));
    EXPECT_EQ(sharedState().SoundErrorCount, 3);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(messages.ended);
}

TEST_F(Sounds, SendsPlayAndWaitQuotingPathsWithBlanks)
{
    struct Case {
        // The command has quotes around a path with a blank, and a full-width space counts as a
        // blank too. The path that reaches the backend has none. A proverb sound brings its own
        // folder and does not use the sound folder.
        QString folder;
        std::function<void()> play;
        QString command, path;
    };
    const Case cases[] = {
        {"/snd/", playTopRecordSound, "play /snd/最高1.wav wait", "/snd/最高1.wav"},
        {"/音 フォルダ/", playPassSound, "play \"/音 フォルダ/合格.wav\" wait", "/音 フォルダ/合格.wav"},
        {"/音　フォルダ/", playPassSound, "play \"/音　フォルダ/合格.wav\" wait", "/音　フォルダ/合格.wav"},
        {"/snd/", [] { playSlotSound(FailSound); }, "play \"/snd/残 念.wav\" wait", "/snd/残 念.wav"},
        {"/snd/", [] { playProverbSound("/prog/読み 1"); }, "play \"/prog/読み 1.wav\" wait",
         "/prog/読み 1.wav"},
        {"/snd/", [] { playProverbSound("/prog/読み1"); }, "play /prog/読み1.wav wait", "/prog/読み1.wav"},
    };
    fillSlot(FailSound, {"残 念"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        sharedState().SoundFolder = c.folder;
        // Drops the path of the case before, as exactly one is expected.
        backend.played.clear();
        c.play();
        EXPECT_EQ(sharedState().MciCommand, c.command);
        EXPECT_EQ(backend.played, QStringList{c.path});
    }
}

TEST_F(Sounds, KeepsTheAnswerAndResultOfTheLastCommand)
{
    backend.answer(platform::MciInvalidFile);
    playTopRecordSound();
    EXPECT_EQ(sharedState().MciResult, QStringLiteral("296"));
    // The answer is a buffer of 255 spaces when the command has nothing to say.
    EXPECT_EQ(sharedState().MciReturn, QString(255, u' '));

    playPassSound();
    EXPECT_EQ(sharedState().MciResult, QStringLiteral("0"));
}
