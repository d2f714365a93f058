#pragma once

#include "platform/record_reads.h"
#include "records/result_record.h"

#include <QString>
#include <span>
#include <vector>

// The one way the program reads the results file. Stations append to it while others read,
// and it lives on a shared drive that may go away for a while: each reader says what it
// does then. A missing file in its folder always reads as empty (nothing recorded yet).

// While another station holds the file (a network drive refuses the open, or a read of the
// region it has locked).
enum class WhileBusy {
    Wait,   // try again every second until it is free or the program ends
    GiveUp, // at once, as Busy
};

// While the folder of the file is gone (the shared drive went away).
enum class WhenFolderMissing {
    Fail,         // at once, as FolderMissing
    WaitThenFail, // try again every five seconds; the fourth miss is FolderMissing
};

struct ResultsReadPolicy {
    WhileBusy whileBusy;
    WhenFolderMissing whenFolderMissing;
};

enum class ResultsReadOutcome {
    Done,
    Busy,          // only when the policy gives up
    FolderMissing, // as the policy asks
    Denied,        // this station may not read the file; waiting would not change that
    NotAFile,      // a link, a folder, a FIFO or a device stands at the path; error says which
    Failed,        // any other failure of the system
    Ended,         // the program ended while the read waited; nothing is to be shown
};

struct ResultsRead {
    ResultsReadOutcome outcome = ResultsReadOutcome::Done;
    platform::record_reads::Stage stage = platform::record_reads::Stage::Open; // where it failed
    QString error;          // the system's text, or what stands at the path, when it failed
    qint64 firstRecord = 1; // number of the first record read
    qint64 count = 0;       // whole records read

    bool done() const { return outcome == ResultsReadOutcome::Done; }
};

// Reads whole records of the results file into memory it keeps from one read to the next.
class ResultsReader {
public:
    explicit ResultsReader(ResultsReadPolicy policy) : m_policy(policy) {}

    // The newest count records, oldest first.
    ResultsRead readNewest(const QString &path, qint64 count);
    // Every record from number first (1: the whole file) to the end as it is when read;
    // records appended meanwhile by another station are read too, none is left out.
    ResultsRead readFrom(const QString &path, qint64 first);

    // The records of the last read, none after a failure; i counts from 0.
    qint64 count() const { return m_count; }
    ResultRecord record(qint64 i) const { return ResultRecord::decode(recordBytes(i)); }
    const char *recordBytes(qint64 i) const { return m_buffer.data() + i * ResultRecord::Size; }
    // All of them, decoded into records (which keeps its memory).
    void decodeInto(std::vector<ResultRecord> &records) const;

private:
    // One read of the newest records the buffer holds, waiting as the policy asks.
    ResultsRead readWithin(const QString &path, std::span<char> buffer);

    ResultsReadPolicy m_policy;
    std::vector<char> m_buffer;
    qint64 m_count = 0;
};
