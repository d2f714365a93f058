/*
 * Checks how attempts are laid out as 44-byte records, how records are appended, rewritten and
 * deleted in a file that several stations share, and how that file is loaded into tables of best
 * times. Most tests plant raw bytes, run one store function and compare the whole file or the
 * tables afterwards. Waits show up in waits, where onWait lets a test change the situation between
 * two tries; messages and the end of the program show up in messages. The clock, shared state and
 * tables are common to the process, so tests reset them around their use.
 */
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/record_file.h"
#include "school/installation_results.h"
#include "tests/rules/result_files.h"

#include <QDir>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

TEST(ResultRecord, LaysOutItsFortyFourBytesLittleEndian)
{
    ResultRecord r = attempt(0x1234, 3, 99999, TestDay, QTime(16, 30));
    r.reserved = {'a', 'b', 'c', 'd', 'e'};
    const QByteArray bytes = r.encode();
    ASSERT_EQ(bytes.size(), 44);
    EXPECT_EQ(bytes.mid(0, 8), hex("00000000c02de640")); // 45422.0 = 2024-05-10
    EXPECT_EQ(bytes.mid(8, 8), hex("000000000000e63f")); // 0.6875 = 16:30:00
    EXPECT_EQ(bytes.mid(16, 2), hex("3412"));
    EXPECT_EQ(bytes.mid(18, 2), hex("0300"));
    EXPECT_EQ(bytes.mid(20, 4), hex("9f860100"));
    // Three text fields of five bytes follow each other: the school code, a note of five spaces,
    // and the counter, a 0 padded with four spaces.
    EXPECT_EQ(bytes.mid(24, 15), QByteArray("01234     0    "));
    EXPECT_EQ(bytes.mid(39, 5), QByteArray("abcde"));

    // Whatever the bytes are, decoding and encoding gives them back.
    QByteArray odd(44, '\0');
    // 37 is odd, so the 44 products differ in their low eight bits and no two bytes are alike; a
    // swapped or lost byte cannot go unnoticed.
    for (int i = 0; i < 44; ++i) odd[i] = char(0xf0 ^ (i * 37));
    EXPECT_EQ(ResultRecord::decode(odd.constData()).encode(), odd);
}

TEST(ResultRecord, NewAttemptsCarryTheirFixedFields)
{
    const ResultRecord r = attempt(7, 2, 55);
    EXPECT_EQ(QByteArray(r.reserved.data(), 5), QByteArray(5, '\0'));
    EXPECT_EQ(QByteArray(r.note.data(), 5), QByteArray("     "));
    EXPECT_EQ(QByteArray(r.counter.data(), 5), QByteArray("0    "));

    struct Case {
        QString code;
        QByteArray field;
    };
    // The field holds five bytes of code page 932, where あ takes two. 12あ fills four and gets one
    // space; 1234あ would need six, so the whole あ is left out and a space fills the fifth byte.
    for (const Case &c :
         {Case{"01234", "01234"}, Case{"", "     "}, Case{"123456", "12345"}, Case{"12", "12   "},
          Case{"12あ", "12\x82\xa0 "}, Case{"1234あ", "1234 "}}) // a character is never split
        EXPECT_EQ(
            QByteArray(attemptRecord(QDateTime(TestDay, QTime(9, 0)), 1, 2, 3, c.code).schoolCode.data(), 5),
            c.field)
            << c.code.toStdString();
}

TEST(ResultRecord, DatesAreOleAutomationDays)
{
    struct DateCase {
        QDate date;
        double value;
    };
    // Day 0 is 1899-12-30, which makes 1900-01-01 day 2 and the day before the epoch -1. The same
    // pairs check both directions.
    for (const DateCase &c : {DateCase{QDate(1899, 12, 30), 0}, DateCase{QDate(1900, 1, 1), 2},
                              DateCase{QDate(2024, 5, 10), 45422}, DateCase{QDate(1899, 12, 29), -1}}) {
        EXPECT_EQ(oleDate(c.date), c.value);
        EXPECT_EQ(dateFromOle(c.value), c.date);
    }
    EXPECT_EQ(oleTime(QTime(12, 0)), 0.5);
    // The 999 milliseconds are dropped, not rounded up: 6:00:00 is 21600 of 86400 seconds, exactly
    // 0.25.
    EXPECT_EQ(oleTime(QTime(6, 0, 0, 999)), 0.25); // whole seconds
    EXPECT_EQ(oleMoment(QDateTime(TestDay, QTime(18, 0))), 45422.75);

    struct TextCase {
        double value;
        const char *date, *time;
    };
    // Below zero only the whole part counts backwards: -1.25 is day -1 at a quarter of a day,
    // 6:00. 0.9999999 rounds to 86400 seconds and wraps to 0:00:00 without moving the date on. A
    // value too far from day 0 gives no date but still a time; NaN gives neither.
    for (const TextCase &c :
         {TextCase{45422.6875, "2024/05/10", "16:30:00"}, TextCase{-1.25, "1899/12/29", "6:00:00"},
          TextCase{(14 * 3600 - 0.4) / 86400, "1899/12/30", "14:00:00"}, // rounded, not cut
          TextCase{0.9999999, "1899/12/30", "0:00:00"}, TextCase{1e300, "", "0:00:00"}, TextCase{NAN, "", ""},
          TextCase{-1e7, "", "0:00:00"}}) {
        EXPECT_EQ(oleDateText(c.value).toStdString(), c.date) << c.value;
        EXPECT_EQ(oleTimeText(c.value).toStdString(), c.time) << c.value;
    }
}

using ResultsStore = ResultsFolder;

// Without arguments appendResult takes the path, school code, student, level and time from the
// shared state and the moment from the clock. The stored record must equal one built from the same
// values, without the clock's 700 milliseconds.
TEST_F(ResultsStore, AppendsTheAttemptOfTheSharedStateAsTheNextRecord)
{
    resetSharedState();
    SharedState &h = sharedState();
    h.ProgramDataFolder = dir.path() + u'/';
    h.SchoolCode = QStringLiteral("01234");
    h.CurrentBangou = 4321;
    h.LevelIndex = 24;
    h.ResultTime = 61;
    platform::setClockForTesting([] { return QDateTime(TestDay, QTime(16, 30, 5, 700)); });
    EXPECT_EQ(resultsPath(), path);

    ASSERT_TRUE(appendResult(path, attempt(1, 2, 3)));
    ASSERT_TRUE(appendResult());
    platform::setClockForTesting({});
    resetSharedState();

    EXPECT_EQ(resultCount(path), 2);
    const auto second = readResult(path, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->encode(),
              attemptRecord(QDateTime(TestDay, QTime(16, 30, 5)), 4321, 24, 61, "01234").encode());
    EXPECT_EQ(readResult(path, 1)->encode(), attempt(1, 2, 3).encode());
    // Records count from 1. Zero, a negative number and the one past the end give no record and,
    // as the last check shows, no message.
    for (int k : {0, 3, -1}) EXPECT_FALSE(readResult(path, k)) << k;
    EXPECT_FALSE(readResult(dir.filePath("none.dat"), 1));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// 54 bytes hold one whole record and ten stray ones. The new record is written from offset 44,
// over the stray bytes, so the file ends at 88 and later records stay aligned.
TEST_F(ResultsStore, AnAppendReplacesATrailingPartialRecord)
{
    writeBytes(path, attempt(1, 2, 3).encode() + QByteArray(10, 'x'));
    ASSERT_TRUE(appendResult(path, attempt(4, 5, 6)));
    EXPECT_EQ(fileBytes(path), recordBytes({attempt(1, 2, 3), attempt(4, 5, 6)}));
}

TEST_F(ResultsStore, WritersWaitWhileAnotherStationHoldsTheLock)
{
    struct Case {
        const char *name;
        std::function<bool()> write;
        qint32 count;
    };
    const Case cases[] = {
        {"append", [&] { return appendResult(path, attempt(9, 2, 3)); }, 3},
        {"rewrite",
         [&] { return rewriteResult(path, 1, attempt(1, 2, 3), attempt(9, 2, 3)) == RecordChange::Done; }, 2},
        {"delete", [&] { return deleteResult(path, 1, attempt(1, 2, 3)) == RecordChange::Done; }, 1}};
    for (const Case &c : cases) {
        writeBytes(path, recordBytes({attempt(1, 2, 3), attempt(4, 5, 6)}));
        waits.clear();
        platform::SharedRecordFile other(path);
        ASSERT_EQ(other.lock(false), platform::SharedRecordFile::Status::Locked);
        // The hook refers to this turn's lock holder, so it is set anew in each turn. It checks
        // that the waiting writer has not touched the file and gives up the lock at the second
        // wait, so the third try succeeds after two waits of 1000.
        onWait = [&] {
            EXPECT_EQ(fileBytes(path), recordBytes({attempt(1, 2, 3), attempt(4, 5, 6)})) << c.name;
            if (waits.size() == 2) other.release();
        };
        ASSERT_TRUE(c.write()) << c.name;
        EXPECT_EQ(waits, (std::vector<int>{1000, 1000})) << c.name;
        EXPECT_EQ(resultCount(path), c.count) << c.name;
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ResultsStore, AnAppendThatCannotWriteEndsTheProgram)
{
    const QString nowhere = dir.filePath(QStringLiteral("gone/成績累積データ.dat"));
    EXPECT_FALSE(appendResult(nowhere, attempt(1, 2, 3)));
    EXPECT_TRUE(messages.ended);
    EXPECT_EQ(messages.shown.size(), 1);
    // value(0) yields an empty message when none was shown, so the check fails instead of reading
    // past the list.
    EXPECT_TRUE(messages.shown.value(0).text.startsWith(QStringLiteral("成績ランダムファイル記録")))
        << shownText();
    // The stop line is the message on one line.
    EXPECT_EQ(messages.stopLines,
              QStringList{QStringLiteral("成績ファイル: ") + nowhere + QStringLiteral(": ") +
                          QString(messages.shown.value(0).text).replace(u'\n', u' ')});
    EXPECT_FALSE(QFile::exists(nowhere));
}

// rewriteResult takes the record as it was shown beside the corrected one, so it can refuse when
// the file no longer holds what the user saw.
TEST_F(ResultsStore, RewritingChangesOnlyTheGivenRecordAndKeepsItsOtherBytes)
{
    ResultRecord stored = attempt(7, 2, 80);
    stored.reserved = {'r', 'e', 's', 'v', 'd'};
    writeBytes(path, recordBytes({attempt(1, 2, 3), stored, attempt(4, 5, 6)}));

    const ResultRecord shown = *readResult(path, 2);
    ResultRecord corrected = shown;
    corrected.Bangou = 8;
    corrected.resultTime = 75;
    ASSERT_EQ(rewriteResult(path, 2, shown, corrected), RecordChange::Done);
    ResultRecord expected = stored;
    expected.Bangou = 8;
    expected.resultTime = 75;
    EXPECT_EQ(fileBytes(path), recordBytes({attempt(1, 2, 3), expected, attempt(4, 5, 6)}));

    // Number 0 cannot name a record and counts as a failure with a message, while number 4 in a
    // file of three is answered quietly with NotAsShown. Neither ends the program, unlike a failed
    // append.
    EXPECT_EQ(rewriteResult(path, 0, shown, corrected), RecordChange::Failed);
    EXPECT_TRUE(messages.shown.last().text.startsWith(QStringLiteral("成績ランダムファイル変更")));
    // A record no longer there is a record no longer as shown.
    EXPECT_EQ(rewriteResult(path, 4, shown, corrected), RecordChange::NotAsShown);
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(fileBytes(path), recordBytes({attempt(1, 2, 3), expected, attempt(4, 5, 6)}));
    EXPECT_FALSE(messages.ended);
}

TEST_F(ResultsStore, DeletingMovesTheLaterRecordsForward)
{
    const std::vector<ResultRecord> records{attempt(1, 2, 10), attempt(2, 2, 20), attempt(3, 2, 30)};
    struct Case {
        int k;
        std::vector<ResultRecord> left;
    };
    // First, middle and last record are taken in turn because the number of records that must move
    // up differs: two, one and none.
    for (const Case &c : {Case{1, {records[1], records[2]}}, Case{2, {records[0], records[2]}},
                          Case{3, {records[0], records[1]}}}) {
        writeBytes(path, recordBytes(records) + QByteArray(7, 'p')); // the partial tail goes too
        ASSERT_EQ(deleteResult(path, c.k, records[size_t(c.k - 1)]), RecordChange::Done) << c.k;
        EXPECT_EQ(fileBytes(path), recordBytes(c.left)) << c.k;
        EXPECT_FALSE(QFile::exists(temp()));
    }
    // The last turn left two records in the file, so number 3 now lies past its end.
    EXPECT_EQ(deleteResult(path, 0, records[0]), RecordChange::Failed);
    EXPECT_TRUE(messages.shown.last().text.startsWith(QStringLiteral("成績ランダムファイル消去")));
    EXPECT_EQ(deleteResult(path, 3, records[2]), RecordChange::NotAsShown);
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(fileBytes(path), recordBytes({records[0], records[1]}));
    EXPECT_FALSE(QFile::exists(temp()));
    EXPECT_FALSE(messages.ended);

    // Deleting the only record leaves an empty file in place, not a missing one.
    writeBytes(path, recordBytes({records[0]}));
    ASSERT_EQ(deleteResult(path, 1, records[0]), RecordChange::Done);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(resultCount(path), 0);
}

// Deletion works through a temp file beside the results file, so an interruption can leave the
// temp file next to the old results or alone. The results file wins when both exist; the temp file
// is used only when it is all there is.
TEST_F(ResultsStore, ALeftoverTempFileIsSettledByTheNextRun)
{
    const QByteArray old = recordBytes({attempt(1, 2, 10), attempt(2, 2, 20)});
    // Beside the results file: an unfinished new sequence, dropped.
    writeBytes(path, old);
    writeBytes(temp(), recordBytes({attempt(1, 2, 10)}).left(50));
    {
        // Not while another station holds the lock: its deletion may be writing it.
        platform::SharedRecordFile other(path);
        ASSERT_EQ(other.lock(false), platform::SharedRecordFile::Status::Locked);
        recoverInterruptedDeletion(path);
        EXPECT_TRUE(QFile::exists(temp()));
    }
    ASSERT_TRUE(loadResults(path, resultTables()));
    EXPECT_FALSE(QFile::exists(temp()));
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_EQ(resultTables().loadedCount, 2);

    // Alone: the only copy, restored before an append could start a new, empty file.
    ASSERT_TRUE(QFile::rename(path, temp()));
    // Had the append created a file first, the two old records would be stranded in the temp file;
    // the expected bytes have them ahead of the new one.
    ASSERT_TRUE(appendResult(path, attempt(3, 2, 30)));
    EXPECT_FALSE(QFile::exists(temp()));
    EXPECT_EQ(fileBytes(path), old + attempt(3, 2, 30).encode());
}

// resultTables() hands out one set of tables for the whole process, so what an earlier test loaded
// would still be in them without the clearing.
class LoadingResults : public ResultsFolder {
protected:
    LoadingResults() { table.clear(); }
    ResultTable &table = resultTables();
};

TEST_F(LoadingResults, AnEmptyOrMissingFileGivesEmptyTables)
{
    for (bool exists : {false, true}) {
        if (exists) writeBytes(path, QByteArray(43, 'x')); // not even one whole record
        ASSERT_TRUE(loadResults(path, table));
        EXPECT_EQ(table.loadedCount, 0);
        for (int level = 0; level <= MaxLevel; ++level) {
            // 99999 stands for no time yet. Level 0 and student 0 are not filled and hold 0
            // instead.
            EXPECT_EQ(table.levelRecord[level], level == 0 ? 0 : 99999);
            // ASSERT stops at the first wrong cell; with 36 levels and 5001 student numbers,
            // EXPECT could print some 180000 failures.
            for (int s = 0; s <= MaxBangou; ++s)
                ASSERT_EQ(table.bestTime[level][s], level == 0 || s == 0 ? 0 : 99999) << level << "/" << s;
        }
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(LoadingResults, KeepsRecordsInFileOrderAndDerivesTheBestTimes)
{
    // Student 7 has three times on level 2, so the best is the smallest, 70, wherever it stands in
    // the file. The 20 bytes at the end are no whole record and must not add an eighth entry.
    writeBytes(path, recordBytes({attempt(7, 2, 80, TestDay, QTime(16, 0)), attempt(7, 2, 70),
                                  attempt(7, 2, 90), attempt(8, 2, 60), attempt(1001, 2, 10),
                                  attempt(5000, 35, 40), attempt(8, 3, 99999)}) +
                         QByteArray(20, '\0'));
    ASSERT_TRUE(loadResults(path, table));
    ASSERT_EQ(table.loadedCount, 7);
    // The columns count from 1 like the records in the file, so index 6 is the sixth record.
    EXPECT_EQ(table.date[1], oleDate(TestDay));
    EXPECT_EQ(table.time[1], oleTime(QTime(16, 0)));
    EXPECT_EQ(table.Bangou[6], 5000);
    EXPECT_EQ(table.level[6], 35);
    EXPECT_EQ(table.resultTime[3], 90);
    EXPECT_EQ(table.bestTime[2][7], 70);
    EXPECT_EQ(table.bestTime[2][8], 60);
    EXPECT_EQ(table.bestTime[2][1001], 10);
    // A stored 99999 is the same value as no time, so the attempt is loaded but sets no best.
    EXPECT_EQ(table.bestTime[3][8], 99999);
    // Students above 1000 have best times but no say in the level's record.
    EXPECT_EQ(table.levelRecord[2], 60);
    EXPECT_EQ(table.levelRecord[35], 99999);
    EXPECT_EQ(table.levelRecord[3], 99999);
}

TEST_F(LoadingResults, DropsRecordsWithoutStudentLevelOrDate)
{
    // The -3 of the last record is below the 0 its cell starts with, so it would show there if
    // student 0 on level 0 were counted.
    writeBytes(path, recordBytes({attempt(0, 2, 5), attempt(7, 0, 5), attempt(7, 3, 6, QDate(1899, 12, 29)),
                                  attempt(7, 2, 50), attempt(0, 0, -3)}));
    ASSERT_TRUE(loadResults(path, table));
    ASSERT_EQ(table.loadedCount, 1);
    // The kept record is the fourth in the file but takes index 1: dropped records leave no gap.
    EXPECT_EQ(table.resultTime[1], 50);
    // Student 0 and level 0 leave no trace; a record dated before 1899-12-30 is dropped
    // after its time counted.
    EXPECT_EQ(table.bestTime[2][0], 0);
    EXPECT_EQ(table.bestTime[0][7], 0);
    EXPECT_EQ(table.bestTime[0][0], 0);
    EXPECT_EQ(table.bestTime[2][7], 50);
    EXPECT_EQ(table.bestTime[3][7], 6);
}

TEST_F(LoadingResults, ReadsOnlyTheNewestTwentyThousandRecords)
{
    // This is the oldest of 20001 records and falls just outside the window. No other record has
    // level 4, so any trace of it would show in bestTime[4][9].
    std::vector<ResultRecord> records{attempt(9, 4, 1)};
    for (int i = 0; i < 20000; ++i) records.push_back(attempt(1 + i % 5000, 2, 100 + i % 7));
    writeBytes(path, recordBytes(records));
    ASSERT_TRUE(loadResults(path, table));
    EXPECT_EQ(table.loadedCount, 20000);
    EXPECT_EQ(table.Bangou[1], 1); // record 2
    EXPECT_EQ(table.bestTime[4][9], 99999);
}

TEST_F(LoadingResults, ARecordOutsideTheTablesEndsTheProgramWithItsFields)
{
    struct Case {
        int bangou, level;
    };
    for (const Case c : {Case{5001, 3}, Case{-1, 3}, Case{7, 36}, Case{7, -1}}) {
        messages.shown.clear();
        platform::clearProgramEnding();
        // A good record comes first, so the message has to say i=2 and carry the fields of the
        // second.
        writeBytes(path, recordBytes(
                             {attempt(7, 2, 50), attempt(c.bangou, c.level, 45, TestDay, QTime(16, 30, 5))}));
        EXPECT_FALSE(loadResults(path, table));
        EXPECT_EQ(
            shownText(),
            QStringLiteral("成績ランダムファイル表示79インデックスが有効範囲にありません。9/date2024/05/10/"
                           "i=2/time=16:30:05/name=/Bangou=%1/level=%2/time=45line7")
                .arg(c.bangou)
                .arg(c.level)
                .toStdString());
    }
    EXPECT_TRUE(messages.ended);
    // The edges of the tables load.
    platform::clearProgramEnding();
    // Student 0 and level 0 are inside the ranges although such a record is dropped, so the load
    // still succeeds.
    writeBytes(path, recordBytes({attempt(5000, 35, 1), attempt(0, 0, 1)}));
    EXPECT_TRUE(loadResults(path, table));
}

// A file another station holds: on a network drive an open refused while it keeps the file
// to itself, a read refused in the region it has locked for its append.
TEST_F(LoadingResults, WaitsASecondWhileTheFileIsBusy)
{
    using Stage = platform::record_reads::Stage;
    struct Case {
        Stage stage;
        int error;
    };
    writeBytes(path, recordBytes({attempt(7, 2, 50)}));
    // EACCES counts as busy only while records are read; at the opening it means that the station
    // has no right to the file, which the next test covers.
    for (const Case c : {Case{Stage::Open, EBUSY}, Case{Stage::Open, EAGAIN}, Case{Stage::Records, EACCES},
                         Case{Stage::Records, EAGAIN}}) {
        waits.clear();
        // Two faults cause two waits and the third try gets through. The stage is compared first,
        // so passing through the other stage uses up no fault.
        int faults = 2;
        platform::record_reads::setFaultForTesting(
            [&](Stage stage) { return stage == c.stage && faults-- > 0 ? c.error : 0; });
        ASSERT_TRUE(loadResults(path, table)) << int(c.stage) << "/" << c.error;
        EXPECT_EQ(waits, (std::vector<int>{1000, 1000})) << int(c.stage) << "/" << c.error;
        EXPECT_EQ(table.loadedCount, 1);
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Waiting would never end: the file error names the file and the system's reason, and the
// program ends at once.
TEST_F(LoadingResults, AFileTheStationMayNotOpenEndsTheProgramWithTheFileError)
{
    onWait = [&] {
        if (waits.size() == 3) platform::endProgram(1); // it waits as if the file were busy
    };
    for (const int error : {EACCES, EPERM}) {
        messages.shown.clear();
        messages.stopLines.clear();
        platform::clearProgramEnding();
        platform::record_reads::setFaultForTesting([&](platform::record_reads::Stage stage) {
            return stage == platform::record_reads::Stage::Open ? error : 0;
        });
        EXPECT_FALSE(loadResults(path, table));
        const QString problem =
            QStringLiteral("ファイルを開けません: ") + QString::fromLocal8Bit(std::strerror(error));
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("ファイルエラー"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("ファイル: ") + path + u'\n' + problem);
        // On screen the path and the problem stand on two lines; the stop line puts them on one,
        // with the title in front.
        EXPECT_EQ(messages.stopLines,
                  QStringList{QStringLiteral("ファイルエラー: ") + path + QStringLiteral(": ") + problem});
        EXPECT_TRUE(messages.ended);
        EXPECT_EQ(messages.exitCode, 1);
        EXPECT_TRUE(waits.empty());
    }
}

// Root reads a file whatever its mode, so the station that may not read it runs in a child
// process as nobody; when the tests do not run as root, the mode alone keeps it out.
TEST_F(LoadingResults, AResultsFileMadeUnreadableIsNotWaitedFor)
{
    writeBytes(path, recordBytes({attempt(7, 2, 50)}));
    ASSERT_TRUE(QFile::setPermissions(path, {}));
    // Others may list and enter the folder, so the child is stopped by the mode of the file and
    // not already by its folder.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    // The child works on its own copy of the fixture, and what it collects in messages does not
    // reach the parent, hence the pipe.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // When root cannot be given up, status 3 tells the parent to skip the test instead of
        // failing it.
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
        onWait = [&] {
            if (waits.size() > 3) ::_exit(2); // it waits as if the file were busy
        };
        const bool loaded = loadResults(path, table);
        const QStringList report{loaded ? QStringLiteral("loaded") : QStringLiteral("stopped"),
                                 messages.shown.value(0).text, messages.stopLines.join(u'|'),
                                 QString::number(messages.exitCode)};
        const QByteArray bytes = report.join(QChar(0x1f)).toUtf8();
        // A short write becomes status 4. Leaving by _exit skips the destructors and the rest of
        // the test run, so the child does not remove the folder the parent still uses.
        const bool sent = ::write(channel[1], bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::_exit(sent ? 0 : 4);
    }
    ::close(channel[1]);
    QByteArray received;
    char buffer[4096];
    // read returns 0 only once no process holds the writing end, which is why the parent closes
    // its own copy first.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) received.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot leave root to lose the right";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    const QStringList report = QString::fromUtf8(received).split(QChar(0x1f));
    ASSERT_EQ(report.size(), 4) << received.toStdString();
    const QString problem =
        QStringLiteral("ファイルを開けません: ") + QString::fromLocal8Bit(std::strerror(EACCES));
    EXPECT_EQ(report[0], QStringLiteral("stopped"));
    EXPECT_EQ(report[1], QStringLiteral("ファイル: ") + path + u'\n' + problem);
    EXPECT_EQ(report[2], QStringLiteral("ファイルエラー: ") + path + QStringLiteral(": ") + problem);
    EXPECT_EQ(report[3], QStringLiteral("1"));
}

TEST_F(LoadingResults, WaitsFiveSecondsForAMissingFolderAndGivesUpAtTheFourthMiss)
{
    const QString folder = dir.filePath(QStringLiteral("share"));
    const QString shared = folder + QStringLiteral("/成績累積データ.dat");
    // The folder appears during the third wait, so the fourth try finds it. The file itself is
    // still missing, which loads as empty tables and not as an error.
    onWait = [&] {
        if (waits.size() == 3) QDir().mkpath(folder);
    };
    ASSERT_TRUE(loadResults(shared, table));
    EXPECT_EQ(waits, (std::vector<int>{5000, 5000, 5000}));
    EXPECT_TRUE(messages.shown.isEmpty());

    waits.clear();
    onWait = nullptr;
    EXPECT_FALSE(loadResults(dir.filePath(QStringLiteral("gone/成績累積データ.dat")), table));
    EXPECT_EQ(waits, (std::vector<int>{5000, 5000, 5000}));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(
        messages.shown[0].text.startsWith(QStringLiteral("ファイルがありません3ファイルが見つかりません。")))
        << shownText();
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("53"))) << shownText();
    EXPECT_TRUE(messages.ended);
}

TEST_F(LoadingResults, AnyOtherFailureShowsTheDiagnosticWithoutARecord)
{
    // EIO means neither a busy file, a refused one nor a missing folder, so there is no wait. The
    // record fields of the diagnostic stay blank because no record had been read.
    platform::record_reads::setFaultForTesting([](platform::record_reads::Stage) { return EIO; });
    EXPECT_FALSE(loadResults(path, table));
    ASSERT_EQ(messages.shown.size(), 1);
    const QString text = messages.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("成績ランダムファイル表示357"))) << shownText();
    EXPECT_TRUE(text.endsWith(QStringLiteral("57/date/i=/time=/name=/Bangou=/level=/time=line3")))
        << shownText();
    EXPECT_EQ(messages.stopLines,
              QStringList{QStringLiteral("成績ファイル: ") + path + QStringLiteral(": ") + text});
    EXPECT_TRUE(messages.ended);
    EXPECT_TRUE(waits.empty());
}
