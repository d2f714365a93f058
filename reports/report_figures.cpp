/*
 * Condenses result records into the numbers and ready-made texts of a report block. Two passes
 * apply the same date and level test: one sums the student's counted attempts, the other gathers
 * the school's totals and the attempts to plot. statisticsLines then joins both results with the
 * level's ranks and points in ten fixed lines. The functions work on their arguments alone and
 * share no state.
 */
#include "reports/report_figures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int HistoryDays = 3650;

// Whether a record is recent enough and of a level of the program.
bool inReport(const ResultRecord &r, double after, int levelCount)
{
    return r.date > after && r.level <= levelCount;
}

// The text right-aligned behind pad blanks, cut to its last width characters.
QString field(const QString &text, qsizetype width, qsizetype pad = 6)
{
    // "12" at width 5 gets three blanks in front and an empty text becomes five blanks, so the
    // unit behind it keeps its column. A longer text loses its front: "123456" leaves "23456". A
    // pad smaller than the width could leave the field too narrow.
    return (QString(pad, u' ') + text).right(width);
}

} // namespace

StudentAttempts countStudentAttempts(std::span<const ResultRecord> newest, const BlockSubject &subject)
{
    const double after = oleMoment(subject.now) - HistoryDays;
    StudentAttempts attempts;
    for (const ResultRecord &r : newest) {
        if (!inReport(r, after, subject.levelCount) || r.Bangou != subject.student ||
            r.level != subject.level || r.resultTime >= CountedBelow)
            continue;
        ++attempts.count;
        attempts.sum += r.resultTime;
        attempts.maximum = std::max(attempts.maximum, r.resultTime);
    }
    return attempts;
}

int graphScale(qint32 maximum)
{
    // 57 gives 60, but 60 gives 70: below the limit the largest time stays under the top. 1799
    // would give 1800 and is held at 1000.
    return std::min(1000, 10 * (maximum / 10 + 1));
}

SchoolFigures collectSchoolFigures(std::span<const ResultRecord> all, const BlockSubject &subject)
{
    const double after = oleMoment(subject.now) - HistoryDays;
    SchoolFigures school;
    for (const ResultRecord &r : all) {
        if (!inReport(r, after, subject.levelCount)) continue;
        // Set before the level test, so other levels count too. The last record that passes wins,
        // so the span has to run from oldest to newest.
        school.lastDate = r.date;
        if (r.level != subject.level) continue;
        const bool counted = r.resultTime < CountedBelow;
        if (counted) {
            school.schoolSum += r.resultTime;
            ++school.schoolCount;
        }
        school.schoolBest = std::min(school.schoolBest, r.resultTime);
        if (r.Bangou != subject.student) continue;
        // Counted before it is stored: times of 50, 2000 and 40 get k = 1, 1 and 2. A slow attempt
        // shares the place of the counted one before it, or 0 without one.
        if (counted) ++school.counted;
        if (subject.studentInGradeGroup) school.plotted.push_back({school.counted, r.resultTime, r.date});
    }
    return school;
}

QString wholeNumberText(double value)
{
    // Rounding comes before the test for 0, so 0.4 is blank as well, while 0.5 is "1".
    const double whole = std::round(value);
    return whole == 0 ? QString() : QString::number(qint64(whole));
}

QString rankText(const QString &text)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    return number ? wholeNumberText(value) : text;
}

QString timeLabel(qint32 time)
{
    return time >= TimedOut ? QStringLiteral("---") : QString::number(time) + u'秒';
}

QString shortenedDate(double date, double dateBefore)
{
    const QString text = oleDateText(date);
    // The cut relies on a ten-character date with the year in front: "2024/05/07" after
    // "2024/04/30" becomes "05/07".
    return text.left(5) == oleDateText(dateBefore).left(5) ? text.right(5) : text;
}

std::array<QString, 10> statisticsLines(const StatisticsInputs &in)
{
    const StudentAttempts &student = in.student;
    const SchoolFigures &school = in.school;
    const LevelFigures &figures = in.figures;
    std::array<QString, 10> lines;
    lines[0] = QStringLiteral("回数　　　　　　　") + field(wholeNumberText(student.count), 3) + u'回';
    lines[1] = QStringLiteral("タイム  　　 　    本人 / 塾全体");
    // Ranks belong to students with a counted attempt: without one every student without
    // points would share the first place.
    const bool ranked = school.counted > 0;
    const QString noFigure = QStringLiteral("---");
    lines[2] = QStringLiteral("　　順位　　　　") +
               field(ranked ? rankText(figures.timeRankText) : noFigure, 5, 5) + u'位';
    // 99999 is the file's "no time", never a time.
    const QString schoolBest = school.schoolBest >= TimedOut ? noFigure : wholeNumberText(school.schoolBest);
    lines[3] = QStringLiteral("　　最高　　　　") + field(in.bestTimeText, 6) + QStringLiteral(" /") +
               field(schoolBest, 5) + u'秒';
    // Without a counted attempt there is nothing to divide by, and the line stays empty.
    if (student.count != 0) {
        // The school's counted attempts hold the student's; a school count of 0 could only
        // come from figures of two different files, and leaves the average blank.
        const QString schoolAverage = school.schoolCount != 0
                                          ? wholeNumberText(double(school.schoolSum) / school.schoolCount)
                                          : QString();
        // The student's average is rounded down, the school's to the nearest: 115 seconds in 2
        // attempts show as 57 here and as 58 there.
        lines[4] = QStringLiteral("　　平均　　　　") +
                   field(wholeNumberText(std::floor(double(student.sum) / student.count)), 5) +
                   QStringLiteral("秒 /") + field(schoolAverage, 5) + u'秒';
    }
    lines[5] = QStringLiteral("ポイント  　　　");
    lines[6] = QStringLiteral("　　順位　　　　") +
               field(ranked ? rankText(figures.pointRankText) : noFigure, 5) + u'位';
    lines[7] =
        QStringLiteral("　　獲得ポイント") + field(wholeNumberText(double(figures.studentPoints)), 5) + u'点';
    if (figures.schoolPointCount != 0)
        lines[8] = QStringLiteral("　　　　　　　　　　　　/") +
                   field(wholeNumberText(double(figures.schoolPointSum) / figures.schoolPointCount), 5) +
                   u'点';
    lines[9] = QStringLiteral("　　　　　　　　　　　　 (塾平均)");
    return lines;
}
