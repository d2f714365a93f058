/*
 * Writes the lines of the result lists from best times, point summaries and attempt records, and
 * reads those records from the results file. The constructor prepares one entry per student
 * number, which every list then uses. The two rankings sort the roster by integer keys and keep
 * compact rows, whose text is written only when a line is asked for; the attempt lists build their
 * texts at once and sort them. The read functions at the end show a failure themselves and return
 * nothing.
 */
#include "reports/result_lists.h"

#include "core/list_order.h"
#include "platform/file_error.h"
#include "platform/messages.h"
#include "platform/spaces.h"
#include "records/grades.h"
#include "records/results_errors.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>

namespace {

constexpr QChar WideSpace = u'　';

// mark, the name followed by pads full-width spaces and cut to five characters, tail.
QString nameBetweenMarks(const QString &mark, QStringView name, qsizetype pads, const QString &tail)
{
    // A name of three characters gets two full-width spaces with pads 6. The pads also limit the
    // filling: an empty name with pads 4 gives only four spaces, not five.
    QString out;
    out.reserve(mark.size() + 5 + tail.size());
    out += mark;
    out += name.first(std::min<qsizetype>(name.size(), 5));
    for (qsizetype i = name.size(); i < std::min<qsizetype>(name.size() + pads, 5); ++i) out += WideSpace;
    out += tail;
    return out;
}

// Time in five characters: "  57秒".
QString time5(qint32 resultTime)
{
    return rightAligned(QString::number(resultTime) + u'秒', 5);
}

// Hours and minutes with two digits each: "09:05".
QString clock5(double time)
{
    // The leading zeros make a one-digit hour two digits wide: "9:05:00" becomes "009:05:00", its
    // last eight characters are "09:05:00", and the first five of those are "09:05".
    return (QStringLiteral("00") + oleTimeText(time)).right(8).left(5);
}

QString date5(double date)
{
    return oleDateText(date).right(5);
}

QString failedLead()
{
    return QStringLiteral("　　× ");
}

// Roster positions 0..keys.size()-1 in ascending order of their keys; equal keys keep roster
// order. A radix sort, a byte at a time from the lowest: stable, and linear in the roster,
// where comparing sorts showed in every sign-in (16 rankings of up to 5000 students). A
// byte that every key shares takes no pass.
std::vector<int> rosterByKey(const std::vector<quint64> &keys)
{
    const size_t n = keys.size();
    std::vector<int> order(n), sorted(n);
    std::iota(order.begin(), order.end(), 0);
    for (int shift = 0; shift < 64; shift += 8) {
        // The count for byte v is kept at v + 1, so after the running sum below start[v] is the
        // number of keys with a smaller byte, which is the first free slot for v. Bytes 2, 0, 2
        // give start[0] = 0 and start[2] = 1: position 1 goes to slot 0, positions 0 and 2 to
        // slots 1 and 2.
        std::array<size_t, 257> start{};
        for (const quint64 key : keys) ++start[((key >> shift) & 0xFF) + 1];
        // A count of n means that all keys have this byte in common. An empty roster matches as
        // well and skips every pass.
        if (std::find(start.begin(), start.end(), n) != start.end()) continue;
        for (size_t byte = 1; byte < start.size(); ++byte) start[byte] += start[byte - 1];
        // Positions are taken in the order left by the lower bytes, and each slot index moves on
        // after use; this keeps the earlier passes' order among equal bytes.
        for (const int position : order) sorted[start[(keys[size_t(position)] >> shift) & 0xFF]++] = position;
        order.swap(sorted);
    }
    return order;
}

// A signed number as an unsigned one in the same order, and in the reverse order.
constexpr quint32 ascending(qint32 value)
{
    // Flipping the sign bit moves negative numbers below the others: -1 becomes 0x7FFFFFFF and 0
    // becomes 0x80000000.
    return quint32(value) ^ 0x80000000u;
}
constexpr quint32 descending(qint32 value)
{
    // Inverting all bits reverses the order: 20 becomes 0x7FFFFFEB, which sorts before 10 at
    // 0x7FFFFFF5.
    return ~ascending(value);
}

} // namespace

QString ResultLists::Student::markName() const
{
    // Leading spaces of the name stay; six pads always fill the five characters.
    return nameBetweenMarks(mark, platform::trimTrailingSpaces(name), 6, QString());
}

QString ResultLists::Student::markedName() const
{
    // Here spaces are trimmed at both ends, and the mark stands on both sides of the name.
    return nameBetweenMarks(mark, platform::trimSpaces(QStringView(name)), 4, mark);
}

ResultLists::ResultLists(const ListClass &listed, int currentBangou, const QString &gradeFilter)
    : m_currentBangou(currentBangou)
{
    // Most students share a few grades; the filter is asked once a grade.
    std::vector<signed char> selectedGrades(256, -1);
    // The cache holds -1 for a grade not asked yet, then 0 or 1. Grades -128..127 map to slots
    // 0..255; any other grade asks the filter directly.
    const auto selected = [&](int grade) {
        if (grade < -128 || grade > 127) return gradeSelected(grade, gradeFilter);
        signed char &known = selectedGrades[size_t(grade + 128)];
        if (known < 0) known = gradeSelected(grade, gradeFilter) ? 1 : 0;
        return known == 1;
    };
    const QString current(CurrentStudentMark);
    const auto prepare = [&](int bangou, const QString &name, int birthYear) {
        const int grade = listed.schoolYear - birthYear - 6;
        Student s;
        s.bangou = bangou;
        s.selected = selected(grade);
        s.mark2 = bangou == currentBangou ? CurrentStudentMark : WideSpace;
        s.mark = bangou == currentBangou ? current : gradeMark(grade);
        s.name = name;
        return s;
    };
    auto students = std::make_shared<std::vector<Student>>();
    students->reserve(StudentSlots + 1);
    // Entries are added in number order, so that a student's number is also the index in the
    // vector; studentIn depends on this.
    for (int b = 0; b <= MaxBangou; ++b) {
        const size_t at = size_t(b);
        students->push_back(prepare(b, at < listed.names.size() ? listed.names[at] : QString(),
                                    at < listed.birthYears.size() ? listed.birthYears[at] : 0));
    }
    // The extra entry must come last, because studentIn returns back() for numbers outside
    // 0..MaxBangou.
    students->push_back(prepare(-1, QString(), 0));
    m_students = std::move(students);
    // The roster order is copied, as the names were above, so the caller's spans are not needed
    // after construction.
    m_order.assign(listed.order.begin(), listed.order.end());
}

const ResultLists::Student &ResultLists::studentIn(const std::vector<Student> &students, int bangou)
{
    return bangou >= 0 && bangou <= MaxBangou ? students[size_t(bangou)] : students.back();
}

const ResultLists::Student &ResultLists::student(int bangou) const
{
    return studentIn(*m_students, bangou);
}

template <class Format>
ListLines ResultLists::leaderboard(std::shared_ptr<std::vector<RankRow>> rows, Format format) const
{
    // Sorting comes first, because the marked row is an index into the final order. It stays -1
    // when the current student has no row.
    sortLeaderboard(*rows);
    int marked = -1;
    for (size_t row = 0; row < rows->size() && marked < 0; ++row)
        if ((*rows)[row].bangou == m_currentBangou) marked = int(row);
    // Read before the call below: arguments are evaluated in no fixed order, and the rows are
    // moved into the lambda there.
    const int count = int(rows->size());
    // The lambda shares ownership of the rows and students, so lines can still be written after
    // this ResultLists is gone.
    return ListLines(
        count,
        [rows = std::move(rows), students = m_students, format](int row) {
            const RankRow &r = (*rows)[size_t(row)];
            return format(r, studentIn(*students, r.bangou));
        },
        marked);
}

ListLines ResultLists::bestTimeRanking(int level, const ResultTable &results) const
{
    const int n = int(m_order.size());
    std::vector<qint32> keys(m_order.size());
    for (int i = 0; i < n; ++i) {
        const int b = m_order[i];
        keys[i] = b >= 1 && b <= MaxBangou ? results.bestTime[level][b] : TimedOut;
    }
    std::vector<quint64> sortKeys(keys.size());
    // Only the lower 32 bits are used, so the four upper bytes are equal in all keys and cost no
    // pass.
    for (size_t i = 0; i < keys.size(); ++i) sortKeys[i] = ascending(keys[i]);
    const std::vector<int> order = rosterByKey(sortKeys);
    auto rows = std::make_shared<std::vector<RankRow>>();
    rows->reserve(order.size());
    // Times 40, 40, 55 get ranks 1, 1, 3: a tie keeps the position of its first student, and the
    // next time counts everybody before it.
    int rank = 0;
    for (size_t position = 0; position < order.size(); ++position) {
        const qint32 key = keys[order[position]];
        // Students outside the grade group hold their positions too.
        if (position == 0 || key != keys[order[position - 1]]) rank = int(position) + 1;
        const int b = m_order[order[position]];
        if (!student(b).selected) continue;
        // Rank 0 tells the formatter below that there is no result; real ranks start at 1.
        rows->push_back({b, key == TimedOut ? 0 : rank, key, 0});
    }
    return leaderboard(std::move(rows), [](const RankRow &r, const Student &s) {
        QString line;
        line.reserve(16);
        if (r.rank == 0) {
            line += QStringLiteral("--");
            line += s.markName();
            line += QStringLiteral("------ ");
            line += s.mark2;
            return line;
        }
        appendRightAligned(line, r.rank, 2);
        line += s.markName();
        if (r.first == NoPointsFrom)
            line += QStringLiteral("*失敗*");
        else
            appendRightAligned(line, r.first, 6);
        line += u' ';
        line += s.mark2;
        return line;
    });
}

// Both point values are put in the order of the basis for sorting, then back into today and total
// for the row, so one formatter serves both bases.
ListLines ResultLists::pointsRanking(int level, RankingBasis basis, const SummaryTables &summaries) const
{
    // The basis' points rank; the other points order students of equal rank.
    const int n = int(m_order.size());
    const bool byTotal = basis == RankingBasis::Total;
    std::vector<qint32> first(m_order.size()), second(m_order.size());
    for (int i = 0; i < n; ++i) {
        const int b = m_order[i];
        const SummaryCell cell = b >= 1 && b <= MaxBangou ? summaries.at(level, b) : SummaryCell{};
        first[i] = byTotal ? cell.totalPoints : cell.todayPoints;
        second[i] = byTotal ? cell.todayPoints : cell.totalPoints;
    }
    // Higher points first, by the basis and then by the other points.
    std::vector<quint64> sortKeys(first.size());
    // The basis' points fill the upper half of the key, so the lower half matters only when they
    // are equal. The value must be widened to 64 bits before the shift, since shifting a 32-bit
    // value by 32 is undefined.
    for (size_t i = 0; i < first.size(); ++i)
        sortKeys[i] = quint64(descending(first[i])) << 32 | descending(second[i]);
    const std::vector<int> order = rosterByKey(sortKeys);
    auto rows = std::make_shared<std::vector<RankRow>>();
    rows->reserve(order.size());
    int rank = 0;
    for (size_t position = 0; position < order.size(); ++position) {
        const int i = order[position];
        // Only the basis' points decide the rank: 50 with 900, 50 with 700 and 40 with 800 get
        // ranks 1, 1, 3, although the first two differ in the other points.
        if (position == 0 || first[i] != first[order[position - 1]]) rank = int(position) + 1;
        const int b = m_order[i];
        // Skipped students have already been counted as positions, so the ranks of the rest do not
        // change.
        if (!student(b).selected || (!byTotal && first[i] == 0)) continue;
        // Every line shows today's points, then the total.
        rows->push_back({b, rank, byTotal ? second[i] : first[i], byTotal ? first[i] : second[i]});
    }
    return leaderboard(std::move(rows), [](const RankRow &r, const Student &s) {
        QString line;
        line.reserve(18);
        appendRightAligned(line, r.rank, 2);
        line += s.markName();
        appendRightAligned(line, r.first, 3);
        line += u'/';
        appendRightAligned(line, r.second, 5);
        return line;
    });
}

QString ResultLists::attemptLine(const ResultRecord &record, const QString &when, const QString &lead,
                                 const QString &tail) const
{
    QString line;
    // The 7 stands for five characters of name and one for the mark on each side. Note that lead
    // is written before when, against the order of the parameters.
    line.reserve(lead.size() + when.size() + 7 + tail.size());
    line += lead;
    line += when;
    line += student(record.Bangou).markedName();
    line += tail;
    return line;
}

QStringList ResultLists::todayList(int level, std::span<const ResultRecord> records,
                                   const CriteriaTable &criteria, const QDate &today) const
{
    QStringList lines;
    for (const ResultRecord &r : records) {
        if (r.level != level || dateFromOle(r.date) != today || !student(r.Bangou).selected) continue;
        // Tested before the points are worked out, so a failed attempt shows only its clock time,
        // the failure sign and the student.
        if (r.resultTime >= ListedAsFailedFrom) {
            lines.push_back(attemptLine(r, clock5(r.time), failedLead(), QString()));
            continue;
        }
        // Format 'f' with no decimals rounds the points to a whole number.
        const QString points = QString::number(basePoints(criteria[level].TargetTime, r.resultTime), 'f', 0);
        lines.push_back(attemptLine(r, clock5(r.time), time5(r.resultTime) + u' ', points));
    }
    sortListLines(lines);
    return lines;
}

QStringList ResultLists::periodList(int level, ViewType view, int days, std::span<const ResultRecord> records,
                                    const CriteriaTable &criteria, const QDateTime &now) const
{
    // The moment includes the time of day as a fraction: 100.5 less 7 days is 93.5, so a record
    // dated 93 is left out and one dated 94 is listed.
    const double after = oleMoment(now) - days;
    QStringList lines;
    for (const ResultRecord &r : records) {
        if (r.level != level || !(r.date > after) || !student(r.Bangou).selected) continue;
        if (r.resultTime >= ListedAsFailedFrom) {
            lines.push_back(attemptLine(r, date5(r.date), failedLead(), QString()));
            continue;
        }
        const QString points = QString::number(basePoints(criteria[level].TargetTime, r.resultTime), 'f', 0);
        // The value that leads the line depends on the view: the time with the points at the end,
        // or the points with the time at the end.
        if (view == ViewType::Times)
            lines.push_back(attemptLine(r, date5(r.date), time5(r.resultTime) + u' ', points));
        else
            lines.push_back(attemptLine(r, date5(r.date), rightAligned(points, 5) + u' ',
                                        QString::number(r.resultTime) + u'秒'));
    }
    sortListLines(lines);
    return lines;
}

// Call this only for a read that is not done: every outcome not handled separately is reported as
// a device error.
void showResultsReadFailure(const QString &path, const ResultsRead &read)
{
    if (read.outcome == ResultsReadOutcome::Ended) return;
    if (read.outcome == ResultsReadOutcome::NotAFile) {
        platform::messageBox(
            QStringLiteral("先生を呼びなさい\n") + platform::FileError(path, read.error).message(),
            QStringLiteral("成績ファイル"), platform::MessageButtons::Ok, platform::MessageIcon::Critical);
        return;
    }
    // Only a missing folder gets the file-not-found number. The same number selects the
    // description and is printed after it.
    const int number = read.outcome == ResultsReadOutcome::FolderMissing ? results_error::FileNotFound
                                                                         : results_error::DeviceError;
    platform::messageBox(QStringLiteral("先生を呼びなさい") + results_error::description(number, read.error) +
                             QString::number(number),
                         QStringLiteral("成績ファイル"), platform::MessageButtons::Ok,
                         platform::MessageIcon::Critical);
}

namespace {

// The reader must be the one that made this read, since the records are decoded from what it
// holds. A read that is done but has no records gives an empty vector, which callers can tell from
// the nullopt of a failure.
std::optional<std::vector<ResultRecord>> decodedOrShown(const QString &path, const ResultsReader &reader,
                                                        const ResultsRead &read)
{
    if (!read.done()) {
        showResultsReadFailure(path, read);
        return std::nullopt;
    }
    std::vector<ResultRecord> records;
    reader.decodeInto(records);
    return records;
}

} // namespace

std::optional<std::vector<ResultRecord>> readNewestResults(const QString &path, int count)
{
    ResultsReader reader(ListsReadPolicy);
    const ResultsRead read = reader.readNewest(path, count);
    return decodedOrShown(path, reader, read);
}

std::optional<std::vector<ResultRecord>> readAllResults(const QString &path)
{
    ResultsReader reader(ListsReadPolicy);
    // Reading starts at 1 and has no count, unlike readNewestResults.
    const ResultsRead read = reader.readFrom(path, 1);
    return decodedOrShown(path, reader, read);
}
