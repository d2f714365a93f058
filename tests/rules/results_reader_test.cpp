#include "platform/messages.h"
#include "platform/record_file.h"
#include "records/results_reader.h"
#include "tests/rules/result_files.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <deque>

namespace {

using Stage = platform::record_reads::Stage;
using Outcome = ResultsReadOutcome;

constexpr ResultsReadPolicy Patient{.whileBusy = WhileBusy::Wait,
                                    .whenFolderMissing = WhenFolderMissing::WaitThenFail};
constexpr ResultsReadPolicy Impatient{.whileBusy = WhileBusy::GiveUp,
                                      .whenFolderMissing = WhenFolderMissing::Fail};

// A failure the system gives at a step of the read.
struct Fault {
    Stage stage;
    int error;
};

std::vector<int> resultTimes(const ResultsReader &reader)
{
    std::vector<ResultRecord> records;
    reader.decodeInto(records);
    std::vector<int> times;
    for (const ResultRecord &r : records) times.push_back(r.resultTime);
    return times;
}

class ResultsReading : public ResultsFolder {
protected:
    ResultsReading()
    {
        writeBytes(path, recordBytes({attempt(1, 2, 50), attempt(2, 2, 51), attempt(3, 2, 52)}));
    }
    ~ResultsReading() override { platform::clearProgramEnding(); }

    // The faults come one a step, in turn, then the real steps.
    void failInTurn(std::deque<Fault> faults)
    {
        platform::record_reads::setFaultForTesting([faults = std::move(faults)](Stage stage) mutable {
            if (faults.empty() || faults.front().stage != stage) return 0;
            const int error = faults.front().error;
            faults.pop_front();
            return error;
        });
    }
};

} // namespace

// Each policy against what can stand in the way: another station holding the file, a right
// this station lacks, a failing drive, a shared folder that went away (and came back).
TEST_F(ResultsReading, EachPolicyWaitsOrGivesUpAsItSays)
{
    const QString share = dir.filePath(QStringLiteral("share/成績累積データ.dat"));
    struct Case {
        const char *name;
        ResultsReadPolicy policy;
        bool onShare; // the file of a folder that is gone until the share comes back
        std::deque<Fault> faults;
        int shareBackAtWait; // 0: never
        Outcome outcome;
        std::vector<int> waits;
        std::vector<int> times; // of the newest two records read
    };
    const Case cases[] = {
        {"free", Impatient, false, {}, 0, Outcome::Done, {}, {51, 52}},
        {"busy at the open, waited for",
         Patient,
         false,
         {{Stage::Open, EBUSY}, {Stage::Open, EAGAIN}},
         0,
         Outcome::Done,
         {1000, 1000},
         {51, 52}},
        {"locked region at the read, waited for",
         Patient,
         false,
         {{Stage::Records, EACCES}},
         0,
         Outcome::Done,
         {1000},
         {51, 52}},
        {"busy, given up", Impatient, false, {{Stage::Open, EBUSY}}, 0, Outcome::Busy, {}, {}},
        {"locked region, given up", Impatient, false, {{Stage::Records, EACCES}}, 0, Outcome::Busy, {}, {}},
        {"denied, never waited for", Patient, false, {{Stage::Open, EACCES}}, 0, Outcome::Denied, {}, {}},
        {"not permitted", Patient, false, {{Stage::Open, EPERM}}, 0, Outcome::Denied, {}, {}},
        {"a failing drive", Patient, false, {{Stage::Records, EIO}}, 0, Outcome::Failed, {}, {}},
        {"share gone, said at once", Impatient, true, {}, 0, Outcome::FolderMissing, {}, {}},
        {"share gone for good", Patient, true, {}, 0, Outcome::FolderMissing, {5000, 5000, 5000}, {}},
        {"share back at the third wait", Patient, true, {}, 3, Outcome::Done, {5000, 5000, 5000}, {51, 52}},
    };
    for (const Case &c : cases) {
        QDir(dir.filePath(QStringLiteral("share"))).removeRecursively();
        waits.clear();
        onWait = [&] {
            if (int(waits.size()) != c.shareBackAtWait) return;
            QDir().mkpath(QFileInfo(share).path());
            QFile::copy(path, share);
        };
        failInTurn(c.faults);
        ResultsReader reader(c.policy);
        const ResultsRead read = reader.readNewest(c.onShare ? share : path, 2);
        EXPECT_EQ(read.outcome, c.outcome) << c.name;
        EXPECT_EQ(waits, c.waits) << c.name;
        EXPECT_EQ(resultTimes(reader), c.times) << c.name;
        if (read.done()) {
            EXPECT_EQ(read.firstRecord, 2) << c.name;
        }
        // A failure carries the step and the system's reason for the caller's message.
        if (!c.faults.empty() && !read.done()) {
            EXPECT_EQ(read.stage, c.faults.back().stage) << c.name;
            EXPECT_EQ(read.error, QString::fromLocal8Bit(std::strerror(c.faults.back().error))) << c.name;
        }
    }
    EXPECT_TRUE(messages.shown.isEmpty()); // the callers speak, never the reader
}

TEST_F(ResultsReading, AWaitEndsWhenTheProgramEnds)
{
    failInTurn({{Stage::Open, EBUSY}, {Stage::Open, EBUSY}, {Stage::Open, EBUSY}});
    onWait = [&] {
        if (waits.size() == 2) platform::endProgram(1);
    };
    ResultsReader reader(Patient);
    EXPECT_EQ(reader.readNewest(path, 2).outcome, Outcome::Ended);
    EXPECT_EQ(waits, (std::vector<int>{1000, 1000}));
    EXPECT_EQ(reader.count(), 0);
}

// Readers never take the append lock: a station appending does not hold them up.
TEST_F(ResultsReading, AWriterHoldingTheAppendLockDoesNotStopARead)
{
    platform::SharedRecordFile writer(path);
    ASSERT_EQ(writer.lock(false), platform::SharedRecordFile::Status::Locked);
    ResultsReader reader(Impatient);
    EXPECT_TRUE(reader.readFrom(path, 1).done());
    EXPECT_EQ(resultTimes(reader), (std::vector<int>{50, 51, 52}));
    EXPECT_TRUE(waits.empty());
}

TEST_F(ResultsReading, AMissingFileInItsFolderIsEmptyUnderEveryPolicy)
{
    const QString none = dir.filePath(QStringLiteral("none.dat"));
    for (const ResultsReadPolicy policy : {Patient, Impatient}) {
        ResultsReader reader(policy);
        EXPECT_TRUE(reader.readNewest(none, 5).done());
        EXPECT_EQ(reader.count(), 0);
        EXPECT_TRUE(reader.readFrom(none, 1).done());
        EXPECT_EQ(reader.count(), 0);
    }
    EXPECT_TRUE(waits.empty());
}

TEST_F(ResultsReading, ReadingFromARecordTakesEveryOneAfterIt)
{
    writeBytes(path, fileBytes(path) + QByteArray(20, 'p')); // a record cut short stays out
    struct Case {
        qint64 first;
        qint64 firstRead;
        std::vector<int> times;
    };
    for (const Case &c : {Case{1, 1, {50, 51, 52}}, Case{0, 1, {50, 51, 52}}, Case{2, 2, {51, 52}},
                          Case{3, 3, {52}}, Case{4, 4, {}}, Case{9, 4, {}}}) {
        ResultsReader reader(Impatient);
        const ResultsRead read = reader.readFrom(path, c.first);
        ASSERT_TRUE(read.done()) << c.first;
        EXPECT_EQ(read.firstRecord, c.firstRead) << c.first;
        EXPECT_EQ(resultTimes(reader), c.times) << c.first;
    }
}

// Another station appends between the look at the file's length and the read: the read
// still starts at the record asked for.
TEST_F(ResultsReading, RecordsAppendedMeanwhileDoNotPushTheFirstOnesOut)
{
    bool appended = false;
    platform::record_reads::setFaultForTesting([&](Stage stage) {
        if (stage == Stage::Open && !appended) {
            appended = true;
            writeBytes(path, fileBytes(path) + recordBytes({attempt(4, 2, 53), attempt(5, 2, 54)}));
        }
        return 0;
    });
    ResultsReader reader(Impatient);
    const ResultsRead read = reader.readFrom(path, 2);
    ASSERT_TRUE(read.done());
    EXPECT_EQ(read.firstRecord, 2);
    EXPECT_EQ(resultTimes(reader), (std::vector<int>{51, 52, 53, 54}));
}
