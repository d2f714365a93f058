/*
 * Filters the given records down to one student's history on one level and formats each as a line
 * of right-aligned columns. The lines are sorted only after formatting, so the column widths carry
 * the order.
 */
#include "reports/personal_times.h"

#include "core/list_order.h"
#include "records/grades.h"
#include "reports/result_lists.h"

namespace {

constexpr int HistoryDays = 3650;

} // namespace

QString personalTimesTitle()
{
    return QStringLiteral("個人別ﾀｲﾑ");
}

QStringList personalTimes(int level, int student, int grade, const QString &gradeFilter,
                          std::span<const ResultRecord> records, const QDateTime &now)
{
    QStringList lines;
    if (!gradeSelected(grade, gradeFilter)) return lines;
    // Only later dates count: a record dated 3650 days before today is left out, one of 3649 days
    // is kept.
    const double after = oleMoment(now) - HistoryDays;
    for (const ResultRecord &r : records) {
        if (r.level != level || r.Bangou != student || !(r.date > after) ||
            r.resultTime >= ListedAsFailedFrom)
            continue;
        // The clock right-aligned, so that text order is time order within a day too.
        lines.push_back(rightAligned(oleDateText(r.date), 10) + u' ' + rightAligned(oleTimeText(r.time), 10) +
                        rightAligned(QString::number(r.resultTime) + u'秒', 5));
    }
    sortListLines(lines);
    return lines;
}
