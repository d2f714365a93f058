#pragma once

#include <QString>
#include <functional>
#include <span>

// The few file-system steps of shared record files that Qt does not offer: reading with the
// cause of a failure kept apart (busy, missing, other), and replacing a file by rename
// with the folder made durable.
namespace platform::record_reads {

// Busy: held by another station, worth waiting for. Denied: this station may not read the
// file at all, which waiting does not change. NotAFile: a link, a folder, a FIFO or a
// device stands at the path (the error says which); it is not read, nor waited for.
enum class Outcome { Done, Busy, Missing, Denied, NotAFile, Failed };

enum class Stage { Open, Length, Records };

struct Read {
    Outcome outcome = Outcome::Done;
    Stage stage = Stage::Open; // where it failed
    QString error;             // the system's text, or what stands at the path, when not Done
    qint64 firstRecord = 1;    // number of the first record in the buffer
    qint64 bytes = 0;          // whole records read into the buffer
};

// Reads the newest whole records of the file, as many of recordSize bytes as the buffer
// holds. A record cut short by the end of the file is left out. A missing file in an
// existing folder reads as empty; a missing folder is Missing (a shared drive that went
// away). The file is opened without waiting and not through a link.
Read readNewest(const QString &path, qint64 recordSize, std::span<char> buffer);

// Renames from over to (atomically) and waits until the folder entry is on the disk.
// False, with the system's text, when the rename fails.
bool replace(const QString &from, const QString &to, QString &error);

// Tests make the next steps fail: the function is asked before the file is opened and
// before its records are read, and gives an errno value, or 0 for the real step.
void setFaultForTesting(std::function<int(Stage)> fault);

} // namespace platform::record_reads
