#pragma once

#include "records/result_record.h"

#include <QString>
#include <optional>

// The student of the student box: the number before "/" ("12 /  青木 陽翔"), or the whole
// text when it has no "/". Nothing unless it is a whole number 0..5000.
std::optional<qint16> chosenStudent(const QString &studentBoxText);
// The time box's number rounded to whole seconds; nothing unless it is 0..99999.
std::optional<qint32> chosenResultTime(const QString &timeBoxText);

// The record given to the student chosen in the student box (nothing when the box names
// none) with the time of the time box, or what is wrong with the boxes: every station
// reads the results file and stops on a student number or time it cannot use, so nothing
// else may be written.
struct RecordEdit {
    std::optional<ResultRecord> record;
    QString problem; // one message for all that is wrong
};
RecordEdit editedRecord(const ResultRecord &read, std::optional<qint16> student, const QString &timeBoxText);

// The question before a record is deleted: "本当に消去しますか", then which record it is,
// "記録 123（12 山田 花子、レベル２－１、75秒）を消去しますか". An empty name leaves the
// student's number alone.
QString deletionQuestion(qint32 number, const ResultRecord &record, const QString &studentName,
                         const QString &levelName);
