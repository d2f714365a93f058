#include "records/summaries.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "records/results_errors.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

// The criteria's highest point rate keeps the sums of the largest class within 32 bits:
// every record the load holds one attempt of one student on one level, each of the most
// points an attempt earns (55, for a result of 0 seconds).
static_assert(double(ResultTable::Slots) * 55 * HighestPointRate <= std::numeric_limits<qint32>::max());

// Step marker of the "回数求" message for a record being summed, the one step that can fail.
constexpr int StepSum = 7;

// The points before the multiplier; here so that the summary loop inlines them. A double:
// a result time edited below 0 can earn more than any 32-bit sum holds, which the summary
// run reports.
inline double points(qint64 T, qint32 resultTime)
{
    if (resultTime >= NoPointsFrom) return 0;
    const qint64 t = resultTime;
    if (t <= T) {
        if (T == 0) return 55;
        const double share = double(T - t) / double(T);
        return std::floor(share * share * share * 50 + 5);
    }
    if (t < 2 * T) return 4;
    if (t < 10 * T) return 1;
    return 0;
}

inline double weighted(qint64 T, double rate, qint32 resultTime)
{
    return std::floor(points(T, resultTime) * rate);
}

// What a level contributes to every record of it, worked out once per run.
struct LevelTerms {
    qint64 target = 0;
    double rate = 0;
    double recentAfter = 0; // a record counts in the window when its date is after this
    double limitAfter = 0;
};

// Records come in no order of level and student, so nearly every one touches a cell that
// is not in the cache; asking for it some records ahead hides most of the wait.
constexpr int PrefetchAhead = 16;

void prefetchCell(const ResultTable &results, SummaryTables &s, int i)
{
    if (i > results.loadedCount) return;
    const int L = results.level[i], b = results.Bangou[i];
    if (L >= 1 && L <= MaxLevel && b >= 0 && b <= MaxBangou) s.prefetch(L, b);
}

bool add(qint32 &sum, double points)
{
    if (!(points >= std::numeric_limits<qint32>::min() && points <= std::numeric_limits<qint32>::max()))
        return false;
    return !__builtin_add_overflow(sum, qint32(points), &sum);
}

void fault(const QString &path, const ResultTable &results, int i)
{
    const QString marker = QString::number(StepSum);
    platform::stopProgram(
        {QStringLiteral("回数求") + marker + results_error::description(results_error::Overflow) +
             QString::number(results_error::Overflow) + QStringLiteral("/date") +
             oleDateText(results.date[i]) + QStringLiteral("/i=") + QString::number(i) +
             QStringLiteral("/time=") + oleTimeText(results.time[i]) + QStringLiteral("/name=") +
             QStringLiteral("/Bangou=") + QString::number(results.Bangou[i]) + QStringLiteral("/level=") +
             QString::number(results.level[i]) + QStringLiteral("/time=") +
             QString::number(results.resultTime[i]) + QStringLiteral("errline") + marker,
         QStringLiteral("成績ファイル"), platform::MessageButtons::Ok, platform::MessageIcon::Critical},
        path);
}

} // namespace

void SummaryTables::clear()
{
    // Rows of levels that no record names stay unwritten and so take no memory (see
    // summaryTables()), and only the cells handed out since the last clear are zeroed.
    for (int level = 0; level < LevelTableSlots; ++level)
        if (m_rowWritten[level]) m_index[level].fill(0);
    std::memset(static_cast<void *>(&m_cells[1]), 0, sizeof(SummaryCell) * size_t(m_cellsUsed));
    m_cellsUsed = 0;
    m_rowWritten.fill(false);
}

quint16 SummaryTables::newCell(int level)
{
    if (m_cellsUsed == CellCapacity) throw std::length_error("more summary cells than records a load holds");
    m_rowWritten[level] = true;
    return quint16(++m_cellsUsed);
}

double todayTotalCount(const SummaryTables &summaries, int student)
{
    double total = 0;
    for (int level = 1; level <= MaxLevel; ++level)
        if (summaries.rowWritten(level)) total += summaries.at(level, student).todayCount;
    return total;
}

SummaryTables &summaryTables()
{
    // Zeroed by calloc, which hands out a block this large as fresh zero pages without
    // writing them, and cleared by each summary run only where it wrote before: the tables
    // are written once per run, and the rows of levels no record names never take memory.
    struct Free {
        void operator()(void *block) const { std::free(block); }
    };
    constexpr size_t Alignment = alignof(SummaryTables);
    static const std::unique_ptr<void, Free> block(std::calloc(1, sizeof(SummaryTables) + Alignment));
    static SummaryTables *const tables = [] {
        if (!block) throw std::bad_alloc();
        void *start = block.get();
        size_t space = sizeof(SummaryTables) + Alignment;
        return static_cast<SummaryTables *>(std::align(Alignment, sizeof(SummaryTables), start, space));
    }();
    return *tables;
}

double basePoints(qint32 targetTime, qint32 resultTime)
{
    return points(targetTime, resultTime);
}

double attemptPoints(const CriteriaRow &level, qint32 resultTime)
{
    return weighted(level.TargetTime, double(level.PointRate), resultTime);
}

bool computeSummaries(const QString &path, const CriteriaTable &criteria, const QDateTime &now,
                      ResultTable &results, SummaryTables &s)
{
    // Cleared after the load, so that the tables are still in the cache when summing.
    const bool loaded = loadResults(path, results);
    s.clear();
    if (!loaded) return false;

    const double moment = oleMoment(now);
    const double today = oleDate(now.date());
    std::array<LevelTerms, LevelTableSlots> terms;
    for (int level = 1; level <= MaxLevel; ++level) {
        const CriteriaRow &row = criteria[level];
        terms[level] = {row.TargetTime, double(row.PointRate), moment - row.RecentWindowDays.number(),
                        moment - row.LimitWindowDays.number()};
    }

    for (int i = 1; i <= results.loadedCount; ++i) {
        prefetchCell(results, s, i + PrefetchAhead);
        const int L = results.level[i];
        if (L < 1 || L > MaxLevel) continue;
        const int b = results.Bangou[i];
        const qint32 t = results.resultTime[i];
        const double d = results.date[i];
        const LevelTerms &level = terms[L];
        const bool completed = t < CompletedBelow;
        const double p = weighted(level.target, level.rate, t);

        SummaryCell &cell = s.cell(L, b);
        cell.doneCount += completed;
        bool fits = add(cell.totalPoints, p);
        if (d > level.recentAfter) {
            cell.recentCount += completed;
            fits = fits && add(cell.recentPoints, p);
        }
        if (d > level.limitAfter) {
            cell.limitCount += completed;
            fits = fits && add(cell.limitPoints, p);
        }
        if (d == today) {
            cell.todayCount += completed;
            fits = fits && add(cell.todayPoints, p);
        }
        if (!fits) {
            fault(path, results, i);
            return false;
        }
    }
    return true;
}
