#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <QtEndian>
#include <array>
#include <cstring>

constexpr int MaxBangou = 5000; // student numbers 0..5000 key every per-student table
constexpr int MaxLevel = 35;    // level slots 0..35
constexpr int StudentSlots = MaxBangou + 1;
constexpr int LevelTableSlots = MaxLevel + 1;

// Result times at and above these marks mean something else than seconds.
constexpr qint32 CompletedBelow = 6000; // below: a completed attempt
constexpr qint32 NoPointsFrom = 99998;  // from here on: no points
constexpr qint32 TimedOut = 99999;      // the drill ran out of time; also "no best time yet"

// One attempt as stored in the results file: 44 bytes, little-endian, no gaps. The text
// fields keep their bytes as stored, so a record read and written back is unchanged
// except for what the caller set.
struct ResultRecord {
    static constexpr int Size = 44;
    using Text5 = std::array<char, 5>;

    double date = 0; // days since 1899-12-30; fraction 0
    double time = 0; // time of day as a fraction of a day; integral part 0
    qint16 Bangou = 0;
    qint16 level = 0;
    qint32 resultTime = 0;
    Text5 schoolCode{};
    Text5 note{};
    Text5 counter{};
    Text5 reserved{};

    void encode(char *out) const;
    QByteArray encode() const;
    // Inline: the load decodes every record of the file.
    static ResultRecord decode(const char *bytes);
};

inline ResultRecord ResultRecord::decode(const char *in)
{
    const auto takeDouble = [](const char *bytes) {
        const quint64 bits = qFromLittleEndian<quint64>(bytes);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    };
    ResultRecord r;
    r.date = takeDouble(in);
    r.time = takeDouble(in + 8);
    r.Bangou = qFromLittleEndian<qint16>(in + 16);
    r.level = qFromLittleEndian<qint16>(in + 18);
    r.resultTime = qFromLittleEndian<qint32>(in + 20);
    std::memcpy(r.schoolCode.data(), in + 24, 5);
    std::memcpy(r.note.data(), in + 29, 5);
    std::memcpy(r.counter.data(), in + 34, 5);
    std::memcpy(r.reserved.data(), in + 39, 5);
    return r;
}

// A new attempt at the given local moment. The site code is cut to five bytes without
// splitting a character and filled up with spaces.
ResultRecord attemptRecord(const QDateTime &when, qint16 bangou, qint16 level, qint32 resultTime,
                           const QString &schoolCode);

// A site code as records hold it: cut to five bytes without splitting a character, filled
// up with spaces.
ResultRecord::Text5 schoolCodeField(const QString &schoolCode);

// Dates are OLE automation dates: days since 1899-12-30 in local time, the time of day as
// the fraction. The day of a negative value is its integral part rounded toward zero, its
// time the absolute fraction.
double oleDate(const QDate &date);
double oleTime(const QTime &time); // whole seconds
double oleMoment(const QDateTime &moment);
// An invalid date for values outside the years 100..9999 (and for NaN).
QDate dateFromOle(double value);
// Rounded to the nearest second; the last half second of a day gives 0:00:00.
QTime timeFromOle(double value);
// The platform's short date and time texts, yyyy/MM/dd and H:mm:ss; empty when invalid.
QString oleDateText(double value);
QString oleTimeText(double value);
