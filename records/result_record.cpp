/*
 * Builds attempt records, lays them out as the 44 bytes of the results file, and converts between
 * Qt dates and times and OLE day numbers. attemptRecord fills its record through oleDate, oleTime
 * and schoolCodeField; encode then writes it in the layout that decode reads back. The functions
 * share only constants, so they need no order of calls.
 */
#include "records/result_record.h"

#include "platform/file_error.h"
#include "platform/text_file.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

const QDate OleEpoch(1899, 12, 30);
// The days of 0100-01-01 and 9999-12-31, the range OLE dates cover.
constexpr double FirstOleDay = -657434;
constexpr double LastOleDay = 2958465;

void putDouble(char *out, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, out);
}

ResultRecord::Text5 spaces()
{
    return {' ', ' ', ' ', ' ', ' '};
}

bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

} // namespace

ResultRecord::Text5 schoolCodeField(const QString &text)
{
    QByteArray bytes;
    try {
        bytes = platform::encodeCp932(text, QStringLiteral("schoolCode"));
    } catch (const platform::FileError &) {
        // The code comes from a CP932 settings file; anything else is kept as plain bytes.
        bytes = text.toLatin1();
    }
    ResultRecord::Text5 field = spaces();
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype width = isLeadByte(uchar(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        // A two-byte character starting at index 4 would end at 6, past the field, so the loop
        // stops and the space already there stays.
        if (i + width > qsizetype(field.size())) break;
        std::memcpy(field.data() + i, bytes.constData() + i, size_t(width));
        i += width;
    }
    return field;
}

// Needs room for 44 bytes at out. Writing field by field at fixed offsets keeps struct padding out
// of the file; a correction or deletion also compares these bytes with the stored ones.
void ResultRecord::encode(char *out) const
{
    putDouble(out, date);
    putDouble(out + 8, time);
    qToLittleEndian(Bangou, out + 16);
    qToLittleEndian(level, out + 18);
    qToLittleEndian(resultTime, out + 20);
    std::memcpy(out + 24, schoolCode.data(), 5);
    std::memcpy(out + 29, note.data(), 5);
    std::memcpy(out + 34, counter.data(), 5);
    std::memcpy(out + 39, reserved.data(), 5);
}

QByteArray ResultRecord::encode() const
{
    QByteArray bytes(Size, Qt::Uninitialized);
    encode(bytes.data());
    return bytes;
}

ResultRecord attemptRecord(const QDateTime &when, qint16 bangou, qint16 level, qint32 resultTime,
                           const QString &schoolCode)
{
    ResultRecord r;
    r.date = oleDate(when.date());
    r.time = oleTime(when.time());
    r.Bangou = bangou;
    r.level = level;
    r.resultTime = resultTime;
    r.schoolCode = schoolCodeField(schoolCode);
    r.note = spaces();
    r.counter = {'0', ' ', ' ', ' ', ' '};
    return r;
}

double oleDate(const QDate &date)
{
    return double(OleEpoch.daysTo(date));
}

double oleTime(const QTime &time)
{
    // The integer division drops the milliseconds first: 12:00:00.900 gives 43200 seconds and so
    // 0.5.
    return time.msecsSinceStartOfDay() / 1000 / 86400.0;
}

double oleMoment(const QDateTime &moment)
{
    return oleDate(moment.date()) + oleTime(moment.time());
}

QDate dateFromOle(double value)
{
    // Negated so that NaN, which fails both comparisons, is refused; the + 1 admits times within
    // the last day, such as 2958465.75.
    if (!(value >= FirstOleDay && value < LastOleDay + 1)) return QDate();
    return OleEpoch.addDays(qint64(std::trunc(value)));
}

QTime timeFromOle(double value)
{
    if (!std::isfinite(value)) return QTime();
    // For -1.25 this leaves 0.25, which becomes 21600 seconds or 6:00:00.
    const double fraction = std::fabs(value - std::trunc(value));
    const int seconds = int(std::llround(fraction * 86400.0)) % 86400;
    return QTime(0, 0).addSecs(seconds);
}

QString oleDateText(double value)
{
    return dateFromOle(value).toString(QStringLiteral("yyyy/MM/dd"));
}

QString oleTimeText(double value)
{
    return timeFromOle(value).toString(QStringLiteral("H:mm:ss"));
}
