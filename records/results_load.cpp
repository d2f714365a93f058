#include "records/results_errors.h"
#include "records/results_reader.h"
#include "records/results_store.h"

#include "platform/file_error.h"
#include "platform/messages.h"

#include <QtEndian>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Step markers of the diagnostic message: 3 opening, 4 taking the length, 5 reading
// records, 7 entering a record into the best-time table.
constexpr int StepOpen = 3, StepLength = 4, StepRead = 5, StepBestTime = 7;

constexpr int LevelRecordStudents = 1000;

// Records come in no order of level and student; asking for the best-time entry of a
// record some records ahead hides most of the wait for memory.
constexpr qint64 PrefetchAhead = 16;

void prefetchBestTime(ResultTable &table, const char *record)
{
    const qint16 bangou = qFromLittleEndian<qint16>(record + 16),
                 level = qFromLittleEndian<qint16>(record + 18);
    if (bangou >= 0 && bangou <= MaxBangou && level >= 0 && level <= MaxLevel)
        __builtin_prefetch(&table.bestTime[level][bangou], 1);
}

struct ReadRecord {
    qint64 number = 0;
    ResultRecord record;
};

void stop(const QString &path, const QString &text)
{
    platform::stopProgram(
        {text, QStringLiteral("成績ファイル"), platform::MessageButtons::Ok, platform::MessageIcon::Critical},
        path);
}

// The fields run together without separators, in the form support staff know.
QString diagnostic(int step, int number, const QString &systemText, const std::optional<ReadRecord> &read)
{
    const QString description = results_error::description(number, systemText);
    const auto field = [&](auto value) { return read ? QString::number(value) : QString(); };
    const ResultRecord r = read ? read->record : ResultRecord{};
    const QString marker = QString::number(step);
    return QStringLiteral("成績ランダムファイル表示") + marker + QString::number(number) + description +
           QString::number(number) + QStringLiteral("/date") + (read ? oleDateText(r.date) : QString()) +
           QStringLiteral("/i=") + field(read ? read->number : 0) + QStringLiteral("/time=") +
           (read ? oleTimeText(r.time) : QString()) + QStringLiteral("/name=") + QStringLiteral("/Bangou=") +
           field(r.Bangou) + QStringLiteral("/level=") + field(r.level) + QStringLiteral("/time=") +
           field(r.resultTime) + QStringLiteral("line") + marker;
}

int stepOf(platform::record_reads::Stage stage)
{
    switch (stage) {
    case platform::record_reads::Stage::Open:
        return StepOpen;
    case platform::record_reads::Stage::Length:
        return StepLength;
    case platform::record_reads::Stage::Records:
        return StepRead;
    }
    return StepOpen;
}

// The load waits while the file is busy or its folder is gone: a station starting while the
// shared drive comes back should not end. Anything else ends the program with its message.
constexpr ResultsReadPolicy LoadPolicy{.whileBusy = WhileBusy::Wait,
                                       .whenFolderMissing = WhenFolderMissing::WaitThenFail};

void stopOnFailure(const QString &path, const ResultsRead &read)
{
    const int step = stepOf(read.stage);
    switch (read.outcome) {
    case ResultsReadOutcome::FolderMissing:
        stop(path, QStringLiteral("ファイルがありません") + QString::number(step) +
                       results_error::description(results_error::FileNotFound, read.error) +
                       QString::number(results_error::FileNotFound));
        break;
    case ResultsReadOutcome::Denied:
        // Waiting would not help: nobody gives this station the right meanwhile.
        platform::stopOnFileError(
            platform::FileError(path, QStringLiteral("ファイルを開けません: %1").arg(read.error)));
        break;
    case ResultsReadOutcome::NotAFile:
        platform::stopOnFileError(platform::FileError(path, read.error));
        break;
    case ResultsReadOutcome::Busy: // not under the load's policy, which waits
    case ResultsReadOutcome::Failed:
        stop(path, diagnostic(step, results_error::DeviceError, read.error, std::nullopt));
        break;
    case ResultsReadOutcome::Done:
    case ResultsReadOutcome::Ended:
        break;
    }
}

} // namespace

void ResultTable::clear()
{
    loadedCount = 0;
    date.fill(0);
    time.fill(0);
    Bangou.fill(0);
    level.fill(0);
    resultTime.fill(0);
    for (auto &row : bestTime) row.fill(0);
    levelRecord.fill(0);
}

ResultTable &resultTables()
{
    static const std::unique_ptr<ResultTable> table = std::make_unique<ResultTable>();
    return *table;
}

bool loadResults(const QString &path, ResultTable &table)
{
    recoverInterruptedDeletion(path);
    for (int level = 1; level <= MaxLevel; ++level) {
        std::fill(table.bestTime[level].begin() + 1, table.bestTime[level].end(), TimedOut);
        table.levelRecord[level] = TimedOut;
    }

    // The records read are only copied into the table; their memory goes back at the end.
    ResultsReader reader(LoadPolicy);
    const ResultsRead read = reader.readNewest(path, ResultTable::Slots);
    if (!read.done()) {
        stopOnFailure(path, read);
        return false;
    }

    int slot = 0;
    const qint64 firstRecord = read.firstRecord;
    const qint64 count = read.count;
    for (qint64 i = 0; i < count; ++i) {
        if (i + PrefetchAhead < count) prefetchBestTime(table, reader.recordBytes(i + PrefetchAhead));
        const ResultRecord r = reader.record(i);
        if (r.Bangou < 0 || r.Bangou > MaxBangou || r.level < 0 || r.level > MaxLevel) {
            stop(path, diagnostic(StepBestTime, results_error::OutOfRange, QString(),
                                  ReadRecord{firstRecord + i, r}));
            return false;
        }
        ++slot;
        table.date[slot] = r.date;
        table.time[slot] = r.time;
        table.Bangou[slot] = r.Bangou;
        table.level[slot] = r.level;
        table.resultTime[slot] = r.resultTime;
        // Also records dropped below count for the best time; student 0 and level 0 do not.
        if (r.Bangou >= 1 && r.level >= 1) {
            qint32 &best = table.bestTime[r.level][r.Bangou];
            best = std::min(best, r.resultTime);
            // The lowest best time of students 1..1000 is their lowest result time.
            if (r.Bangou <= LevelRecordStudents)
                table.levelRecord[r.level] = std::min(table.levelRecord[r.level], r.resultTime);
        }
        if (!(r.date >= 0 && r.Bangou != 0 && r.level >= 1)) --slot;
    }
    table.loadedCount = slot;
    return true;
}
