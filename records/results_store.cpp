#include "records/results_store.h"

#include "platform/clock.h"
#include "platform/file_error.h"
#include "platform/messages.h"
#include "platform/record_file.h"
#include "platform/record_reads.h"
#include "platform/wait.h"
#include "records/results_reader.h"

#include <QFile>
#include <QFileInfo>

using platform::SharedRecordFile;
using Status = SharedRecordFile::Status;

namespace {

std::function<void(DeletionPoint)> deletionProbe;

void reached(DeletionPoint point)
{
    if (deletionProbe) deletionProbe(point);
}

QString tempPath(const QString &path)
{
    return QFileInfo(path).path() + u'/' + QString::fromUtf8(ResultsTempFileName);
}

// Appends are short, so a writer waits for the lock in 1-second steps without limit.
Status lockWaiting(SharedRecordFile &file, bool create)
{
    for (;;) {
        const Status status = file.lock(create);
        if (status != Status::Busy) return status;
        platform::waitResponsive(1000);
        if (platform::programEnding()) return Status::Failed;
    }
}

RecordChange fail(const QString &prefix, const QString &error)
{
    platform::messageBox(prefix + error, QStringLiteral("成績ファイル"), platform::MessageButtons::Ok,
                         platform::MessageIcon::Critical);
    return RecordChange::Failed;
}

// Why the file could not be taken: the system's reason, or, on a line of its own with the
// file's name, what stands at its path instead of a regular file.
QString problemOf(const SharedRecordFile &file, Status status, const QString &path)
{
    if (status == Status::NotAFile) return u'\n' + platform::FileError(path, file.errorText()).message();
    return file.errorText();
}

// Why a deletion would shut other stations out of the file it writes anew, and what the
// teacher can do about it.
QString lockoutText(const platform::InheritedAccess &access, const QString &group)
{
    if (!access.group)
        return QStringLiteral(
                   "このアカウントは成績ファイルのグループ「%1」に入っていないため、"
                   "消去した後の成績ファイルにそのグループを付けられません。"
                   "このまま消去すると、ほかの端末で成績を記録できなくなるので、消去しませんでした。"
                   "何も変更していません。\nこのアカウントをグループ「%1」に入れてから、"
                   "もう一度消去してください。")
            .arg(group);
    return QStringLiteral(
        "成績ファイルは持ち主のアカウントしか書き込めない設定のため、このアカウントで消去すると、"
        "持ち主の端末で成績を記録できなくなります。消去しませんでした。何も変更していません。\n"
        "成績ファイルをグループでも書き込めるようにしてから（chmod g+w）、もう一度消去してください。");
}

QString noSuchRecord(qint32 k)
{
    return QStringLiteral("記録番号 %1 はありません。").arg(k);
}

// Under the lock: whether record k still holds the bytes the teacher was shown. Two records
// of the same bytes (one student's attempts within the same second with the same time)
// cannot be told apart, and either may be changed for the other.
bool stillShown(const SharedRecordFile &file, qint32 k, const ResultRecord &shown)
{
    return file.readAt(qint64(k - 1) * ResultRecord::Size, ResultRecord::Size) == shown.encode();
}

// Copies the bytes [from, to) of one file to the other at offset, in steps of whole records.
bool copyBytes(const SharedRecordFile &source, SharedRecordFile &target, qint64 from, qint64 to,
               qint64 offset, QString &error)
{
    constexpr qint64 Step = qint64(ResultRecord::Size) * 24 * 1024;
    for (qint64 at = from; at < to; at += Step) {
        const qint64 length = std::min(Step, to - at);
        const QByteArray bytes = source.readAt(at, length);
        if (bytes.size() != length) {
            error = QStringLiteral("読み込めません。");
            return false;
        }
        if (!target.writeAt(offset + (at - from), bytes)) {
            error = target.errorText();
            return false;
        }
    }
    return true;
}

} // namespace

// A deletion holds the append lock, writes the new sequence to the temp file, makes it
// durable and renames it over the results file; it never removes the results file. So:
// - the temp beside the results file, with the lock free: the deletion died before its
//   rename, the results file still holds the old sequence whole; the temp is an
//   unfinished copy and goes.
// - the temp without a results file: nothing of ours removes the results file, so the
//   temp is the only copy left (a deletion in the old copy-then-delete manner died after
//   its delete) and becomes the results file again.
// While another station holds the lock, its deletion may be writing the temp right now:
// it is left alone.
void recoverInterruptedDeletion(const QString &path)
{
    const QString temp = tempPath(path);
    const QFileInfo copy(temp), results(path);
    if (!copy.exists()) return;
    if (!results.exists() && !results.isSymLink()) {
        // Only a file of ours: a link or a FIFO put there must not become the results file.
        if (!copy.isFile() || copy.isSymLink()) return;
        QString error;
        platform::record_reads::replace(temp, path, error); // a station that got there first has done it
        return;
    }
    SharedRecordFile file(path);
    if (file.lock(false) == Status::Locked) QFile::remove(temp);
}

bool appendResult(const QString &path, const ResultRecord &record)
{
    recoverInterruptedDeletion(path);
    SharedRecordFile file(path);
    const Status status = lockWaiting(file, true);
    if (platform::programEnding()) return false;
    const QString prefix = QStringLiteral("成績ランダムファイル記録");
    // The record number is taken under the lock; the record goes out in one write.
    const qint64 size = status == Status::Locked ? file.size() : -1;
    const qint64 end = size / ResultRecord::Size * ResultRecord::Size;
    if (size < 0 || !file.writeAt(end, record.encode())) {
        const QString error = problemOf(file, status, path);
        // A full disk may take part of the record: what got out is cut off again, so no
        // station ever reads half an attempt.
        if (size >= 0) file.truncate(end);
        platform::stopProgram({prefix + error + QStringLiteral("\nこの結果は記録されませんでした。"),
                               QStringLiteral("成績ファイル"), platform::MessageButtons::Ok,
                               platform::MessageIcon::Critical},
                              path);
        return false;
    }
    return true;
}

qint32 resultCount(const QString &path)
{
    return qint32(QFileInfo(path).size() / ResultRecord::Size);
}

std::optional<ResultRecord> readResult(const QString &path, qint32 k)
{
    if (k < 1) return {};
    // The editor reports whatever stands in the way and lets the teacher try again.
    ResultsReader reader({.whileBusy = WhileBusy::GiveUp, .whenFolderMissing = WhenFolderMissing::Fail});
    const ResultsRead read = reader.readFrom(path, k);
    const qint64 at = k - read.firstRecord;
    if (!read.done() || at >= read.count) return {};
    return reader.record(at);
}

RecordChange rewriteResult(const QString &path, qint32 k, const ResultRecord &shown,
                           const ResultRecord &record)
{
    recoverInterruptedDeletion(path);
    const QString prefix = QStringLiteral("成績ランダムファイル変更");
    if (k < 1) return fail(prefix, noSuchRecord(k));
    SharedRecordFile file(path);
    const Status status = lockWaiting(file, false);
    if (platform::programEnding()) return RecordChange::Failed;
    if (status != Status::Locked) return fail(prefix, problemOf(file, status, path));
    if (!stillShown(file, k, shown)) return RecordChange::NotAsShown;
    if (!file.writeAt(qint64(k - 1) * ResultRecord::Size, record.encode()))
        return fail(prefix, file.errorText());
    return RecordChange::Done;
}

RecordChange deleteResult(const QString &path, qint32 k, const ResultRecord &shown)
{
    recoverInterruptedDeletion(path);
    const QString prefix = QStringLiteral("成績ランダムファイル消去");
    if (k < 1) return fail(prefix, noSuchRecord(k));
    SharedRecordFile file(path);
    const Status status = lockWaiting(file, false);
    if (platform::programEnding()) return RecordChange::Failed;
    if (status != Status::Locked) return fail(prefix, problemOf(file, status, path));
    reached(DeletionPoint::Locked);
    if (!stillShown(file, k, shown)) return RecordChange::NotAsShown;
    const qint64 end = file.size() / ResultRecord::Size * ResultRecord::Size;
    const qint64 removed = qint64(k - 1) * ResultRecord::Size;

    const QString temp = tempPath(path);
    QFile::remove(temp); // under the lock, any temp is a leftover
    QString error;
    bool done = false;
    {
        SharedRecordFile copy(temp);
        const Status created = copy.lock(true);
        if (created != Status::Locked) return fail(prefix, problemOf(copy, created, temp));
        const platform::InheritedAccess access = copy.inheritAccessOf(file);
        if (access.rightsLost) {
            QFile::remove(temp);
            const QFileInfo results(path);
            const QString group =
                results.group().isEmpty() ? QString::number(results.groupId()) : results.group();
            return fail(prefix, u'\n' + lockoutText(access, group));
        }
        reached(DeletionPoint::TempCreated);
        done = copyBytes(file, copy, 0, removed, 0, error);
        if (done) reached(DeletionPoint::FirstPartCopied);
        done = done && copyBytes(file, copy, removed + ResultRecord::Size, end, removed, error);
        if (done && !copy.sync()) {
            error = copy.errorText();
            done = false;
        }
    }
    if (done) reached(DeletionPoint::TempComplete);
    done = done && platform::record_reads::replace(temp, path, error);
    if (!done) {
        QFile::remove(temp); // the results file still holds the old sequence
        return fail(prefix, error);
    }
    reached(DeletionPoint::Replaced);
    return RecordChange::Done;
}

void setDeletionProbeForTesting(std::function<void(DeletionPoint)> probe)
{
    deletionProbe = std::move(probe);
}
