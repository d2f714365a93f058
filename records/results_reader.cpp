#include "records/results_reader.h"

#include "platform/messages.h"
#include "platform/wait.h"

#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int BusyWait = 1000;   // an append holds the file for a moment
constexpr int FolderWait = 5000; // a shared drive takes longer to come back
constexpr int FolderMissLimit = 4;

ResultsRead failure(ResultsReadOutcome outcome, const platform::record_reads::Read &read)
{
    ResultsRead failed;
    failed.outcome = outcome;
    failed.stage = read.stage;
    failed.error = read.error;
    return failed;
}

} // namespace

ResultsRead ResultsReader::readNewest(const QString &path, qint64 count)
{
    m_buffer.resize(size_t(std::max<qint64>(count, 0)) * ResultRecord::Size);
    const ResultsRead read = readWithin(path, m_buffer);
    m_count = read.count;
    return read;
}

ResultsRead ResultsReader::readFrom(const QString &path, qint64 first)
{
    first = std::max<qint64>(first, 1);
    // Sized for the file as it is now. Grown before the read, the file gives only its newest
    // records, and is read again with room for all from first. A link is refused by the read:
    // the size of what it points at takes no memory.
    const QFileInfo file(path);
    const qint64 size = file.isSymLink() ? 0 : file.size();
    qint64 wanted = std::max<qint64>(size / ResultRecord::Size - first + 1, 0);
    for (;;) {
        m_buffer.resize(size_t(wanted) * ResultRecord::Size);
        const ResultsRead read = readWithin(path, m_buffer);
        if (!read.done() || read.firstRecord <= first) {
            m_count = read.count;
            return read;
        }
        wanted = read.firstRecord - first + read.count;
    }
}

void ResultsReader::decodeInto(std::vector<ResultRecord> &records) const
{
    records.resize(size_t(m_count));
    for (qint64 i = 0; i < m_count; ++i) records[size_t(i)] = record(i);
}

ResultsRead ResultsReader::readWithin(const QString &path, std::span<char> buffer)
{
    using platform::record_reads::Outcome;
    int folderMisses = 0;
    for (;;) {
        const platform::record_reads::Read read =
            platform::record_reads::readNewest(path, ResultRecord::Size, buffer);
        switch (read.outcome) {
        case Outcome::Done: {
            ResultsRead done;
            done.firstRecord = read.firstRecord;
            done.count = read.bytes / ResultRecord::Size;
            return done;
        }
        case Outcome::Busy:
            if (m_policy.whileBusy == WhileBusy::GiveUp) return failure(ResultsReadOutcome::Busy, read);
            platform::waitResponsive(BusyWait);
            break;
        case Outcome::Missing:
            if (m_policy.whenFolderMissing == WhenFolderMissing::Fail || ++folderMisses == FolderMissLimit)
                return failure(ResultsReadOutcome::FolderMissing, read);
            platform::waitResponsive(FolderWait);
            break;
        case Outcome::Denied:
            return failure(ResultsReadOutcome::Denied, read);
        case Outcome::NotAFile:
            return failure(ResultsReadOutcome::NotAFile, read);
        case Outcome::Failed:
            return failure(ResultsReadOutcome::Failed, read);
        }
        if (platform::programEnding()) return failure(ResultsReadOutcome::Ended, read);
    }
}
