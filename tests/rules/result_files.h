/*
 * Shared tools for tests that work on a results file: they build records, turn them into the bytes
 * of a file and read them back. The fixture adds a temporary folder, scripted message boxes and a
 * wait that only notes its length.
 */
#pragma once

#include "platform/record_reads.h"
#include "platform/wait.h"
#include "records/results_store.h"
#include "tests/support/scripted_messages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

// The day most record tests play on, and a record of it.
inline const QDate TestDay(2024, 5, 10);

inline ResultRecord attempt(int bangou, int level, int resultTime, QDate date = TestDay,
                            QTime time = QTime(16, 30))
{
    return attemptRecord(QDateTime(date, time), qint16(bangou), qint16(level), resultTime,
                         QStringLiteral("01234"));
}

// A file that is missing or cannot be opened gives the same empty array as an empty file.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns nothing because ASSERT needs that. A failure leaves only this function; the calling test
// goes on.
inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray recordBytes(const std::vector<ResultRecord> &records)
{
    QByteArray bytes;
    for (const ResultRecord &r : records) bytes += r.encode();
    return bytes;
}

inline std::vector<ResultRecord> recordsIn(const QString &path)
{
    const QByteArray bytes = fileBytes(path);
    std::vector<ResultRecord> records;
    // A last piece shorter than a whole record is left out.
    for (qsizetype at = 0; at + ResultRecord::Size <= bytes.size(); at += ResultRecord::Size)
        records.push_back(ResultRecord::decode(bytes.constData() + at));
    return records;
}

// A data folder with a results file path, scripted message boxes and waits that cost no
// time but are recorded.
class ResultsFolder : public ::testing::Test {
protected:
    ResultsFolder()
    {
        // The length is noted before onWait runs, so a test can change files in the middle of a
        // wait. The hook holds this object and must be removed in the destructor.
        platform::setWaitForTesting([this](int ms) {
            waits.push_back(ms);
            if (onWait) onWait();
        });
    }
    ~ResultsFolder() override
    {
        platform::setWaitForTesting({});
        platform::record_reads::setFaultForTesting({});
        setDeletionProbeForTesting({});
    }

    QString temp() const { return dir.filePath(QString::fromUtf8(ResultsTempFileName)); }
    // Gives an empty text when there was no such message, so it can be used in failure output.
    std::string shownText(int i = 0) const { return messages.shown.value(i).text.toStdString(); }

    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(ResultsFileName));
    ScriptedMessages messages;
    std::vector<int> waits;
    std::function<void()> onWait;
};
