#include "teacher/time_distributions.h"

#include "reports/result_lists.h"

#include <algorithm>
#include <cmath>

namespace {

// Bucket of a time, 10 seconds wide; times past the top share the top bucket. A negative
// time, which no drill writes, counts in the first.
int bucketOf(qint32 resultTime, int top)
{
    const qint64 bucket = qint64(std::floor(resultTime / 10.0));
    return int(std::clamp<qint64>(bucket, 0, top));
}

QStringList bucketLines(QString heading, std::span<const int> buckets, int unit)
{
    QStringList lines{std::move(heading)};
    lines.reserve(qsizetype(buckets.size()) + 1);
    for (size_t b = 0; b < buckets.size(); ++b)
        lines << QString::number(10 * b).rightJustified(4) + u'～' +
                     QString(starCount(buckets[b], unit), u'★');
    return lines;
}

} // namespace

TimeDistribution timeDistribution(std::span<const ResultRecord> records, int level)
{
    TimeDistribution d;
    // Each attempt of the level as one number: student in the high half, time (shifted to
    // be unsigned) in the low half, so that a numeric sort orders by student, then time.
    std::vector<quint64> attempts;
    for (const ResultRecord &r : records) {
        if (r.level != level) continue;
        ++d.attempts;
        ++d.allAttempts[bucketOf(r.resultTime, TimeDistribution::AllAttemptsTop)];
        attempts.push_back(quint64(quint16(r.Bangou ^ 0x8000)) << 32 | quint32(r.resultTime ^ INT32_MIN));
    }
    std::sort(attempts.begin(), attempts.end());
    for (size_t i = 0; i < attempts.size(); ++i) {
        // The first attempt of each student is the student's best.
        if (i > 0 && attempts[i] >> 32 == attempts[i - 1] >> 32) continue;
        const qint32 best = qint32(quint32(attempts[i]) ^ quint32(INT32_MIN));
        ++d.bestTimes[bucketOf(best, TimeDistribution::BestTimesTop)];
    }
    return d;
}

int starUnit(std::span<const int> buckets)
{
    const int fullest = buckets.empty() ? 0 : *std::max_element(buckets.begin(), buckets.end());
    return std::max(1, fullest / 10);
}

int starCount(int count, int unit)
{
    return (2 * count + unit) / (2 * unit);
}

QStringList allAttemptsLines(int level, const TimeDistribution &distribution)
{
    const int unit = starUnit(distribution.allAttempts);
    return bucketLines(
        QStringLiteral("レベル%1 今まで%2回  （★=%3）").arg(level).arg(distribution.attempts).arg(unit),
        distribution.allAttempts, unit);
}

QStringList bestTimesLines(int level, const TimeDistribution &distribution)
{
    const int unit = starUnit(distribution.bestTimes);
    return bucketLines(QStringLiteral("レベル%1 （★=%2）").arg(level).arg(unit), distribution.bestTimes,
                       unit);
}

ResultsFileCopy::ResultsFileCopy() : m_reader(ListsReadPolicy) {}

bool ResultsFileCopy::read(const QString &path)
{
    const ResultsRead read = m_reader.readFrom(path, 1);
    if (read.done()) {
        m_reader.decodeInto(m_records);
        return true;
    }
    if (!m_failureShown) showResultsReadFailure(path, read);
    m_failureShown = true;
    return false;
}
