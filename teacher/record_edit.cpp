/*
 * Turns the texts of the edit boxes into a changed result record, or into a message about what is
 * wrong. The two parsers return nothing for unusable input, and editedRecord builds a record only
 * when both values are there.
 */
#include "teacher/record_edit.h"

#include "platform/items.h"
#include "platform/spaces.h"

#include <cmath>

std::optional<qint16> chosenStudent(const QString &studentBoxText)
{
    const qsizetype slash = studentBoxText.indexOf(u'/');
    const QString number = platform::trimSpaces(slash < 0 ? studentBoxText : studentBoxText.left(slash));
    // Four characters are enough for 5000 and keep toInt from overflowing; "00012" is refused for
    // its length.
    if (number.isEmpty() || number.size() > 4) return std::nullopt;
    for (QChar c : number)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int value = number.toInt();
    if (value > MaxBangou) return std::nullopt;
    return qint16(value);
}

std::optional<qint32> chosenResultTime(const QString &timeBoxText)
{
    const std::optional<double> value = platform::decimalValue(timeBoxText);
    if (!value) return std::nullopt;
    // The range is tested after rounding: 99999.4 becomes 99999 and passes, and -0.4 becomes zero
    // and passes. In the default rounding mode halves go to the even number, so 12.5 gives 12 and
    // 13.5 gives 14.
    const double rounded = std::nearbyint(*value);
    if (rounded < 0 || rounded > TimedOut) return std::nullopt;
    return qint32(rounded);
}

RecordEdit editedRecord(const ResultRecord &read, std::optional<qint16> student, const QString &timeBoxText)
{
    const std::optional<qint32> time = chosenResultTime(timeBoxText);
    QStringList problems;
    if (!student)
        problems << QStringLiteral("生徒番号は 0 から %1 までの数で入れてください。").arg(MaxBangou);
    if (!time) problems << QStringLiteral("タイムは 0 から %1 までの秒数で入れてください。").arg(TimedOut);
    if (!problems.isEmpty()) return {std::nullopt, problems.join(u'\n')};
    // Starts from the record as read, so everything except student number and time is carried
    // over.
    ResultRecord record = read;
    record.Bangou = *student;
    record.resultTime = *time;
    return {record, QString()};
}

QString deletionQuestion(qint32 number, const ResultRecord &record, const QString &studentName,
                         const QString &levelName)
{
    QString student = QString::number(record.Bangou);
    if (!studentName.isEmpty()) student += u' ' + studentName;
    return QStringLiteral("本当に消去しますか\n記録 %1（%2、%3、%4秒）を消去しますか")
        .arg(number)
        .arg(student, levelName)
        .arg(record.resultTime);
}
