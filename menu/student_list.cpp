/*
 * Turns the results and the roster into the text rows of the student list, without any widget.
 * buildStudentList first refreshes the shared summary and roster tables, then studentListRows
 * reads them: it sums each student's levels, formats the row, sorts, filters by grade and fills
 * four parallel lists. The same index means the same student in all four, so they must grow
 * together. The counters line up only in a fixed-width font, since the padding counts a full-width
 * character as two columns.
 */
#include "menu/student_list.h"

#include "core/list_order.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/spaces.h"
#include "records/grades.h"
#include "records/results_store.h"
#include "school/installation_results.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QString todayCountText(qint64 value)
{
    // The blank is as wide as a filled counter: three digits plus a full-width character take five
    // columns. The helpers below keep their own widths in the same way.
    return value == 0 ? QStringLiteral("     ") : rightAligned(QString::number(value), 3) + u'回';
}

QString todayPointsText(qint64 value)
{
    return value == 0 ? QStringLiteral("  　") : rightAligned(QString::number(value), 4);
}

QString doneCountText(qint64 value)
{
    // Five digits and the full-width unit take seven columns, matched by five spaces and one
    // full-width space.
    return value == 0 ? QStringLiteral("     　") : rightAligned(QString::number(value), 5) + u'回';
}

QString totalPointsText(qint64 value)
{
    return value == 0 ? QString(7, u' ') : rightAligned(QString::number(value), 7);
}

} // namespace

StudentCounts studentCounts(const SummaryTables &summaries, int bangou)
{
    StudentCounts counts;
    // Summed as a double and rounded once at the end, so that any fractions add up first: 1.4 and
    // 1.4 give 3, where rounding each would give 2.
    double todayCount = 0;
    for (int level = 1; level <= MaxLevel; ++level) {
        if (!summaries.rowWritten(level)) continue; // all zero, and left out of memory
        const SummaryCell &cell = summaries.at(level, bangou);
        todayCount += cell.todayCount;
        counts.todayPoints += cell.todayPoints;
        counts.doneCount += cell.doneCount;
        counts.totalPoints += cell.totalPoints;
    }
    counts.todayCount = qint64(std::llround(todayCount));
    return counts;
}

QString countsText(const StudentCounts &counts, int mode)
{
    switch (mode) {
    case 0:
        return todayCountText(counts.todayCount) + u'/' + doneCountText(counts.doneCount);
    case 1:
        return todayPointsText(counts.todayPoints) + u'/' + totalPointsText(counts.totalPoints);
    case 2:
        return todayPointsText(counts.todayPoints) + u'/' + todayCountText(counts.todayCount);
    default:
        return totalPointsText(counts.totalPoints) + u'/' + doneCountText(counts.doneCount);
    }
}

QString rowPad(int labelAndNameLength, int grade, int mode)
{
    // Six characters of label and name get three full-width spaces in grade 3, but five in grade 0
    // in mode 0.
    const int width = grade <= 0 && mode != 1 ? 11 : 9;
    return QString(std::max(0, width - labelAndNameLength), u'　');
}

QString studentRow(const RosterEntry &entry, int grade, const StudentCounts &counts, int mode)
{
    const QString labelAndName = shortGradeLabel(grade) + u' ' + platform::trimSpaces(entry.name);
    return labelAndName + rowPad(int(labelAndName.size()), grade, mode) + countsText(counts, mode);
}

StudentList studentListRows(const RosterTables &roster, const SummaryTables &summaries, int mode,
                            const QString &filterText)
{
    struct Row {
        qint16 birthYear;
        QString text; // the visible row, then "*" and the student number, as the list sorts it
        int visibleLength;
        qint16 bangou;
        int grade;
    };
    std::vector<Row> rows;
    rows.reserve(size_t(roster.RosterCount));
    for (int slot = 1; slot <= roster.RosterCount; ++slot) {
        const RosterEntry &entry = roster.RosterEntries[slot];
        const int grade = gradeNumber(roster.SchoolYear, entry.birthYear);
        const QString visible = studentRow(entry, grade, studentCounts(summaries, entry.Bangou), mode);
        // The number after the asterisk separates students whose visible rows are equal.
        // visibleLength remembers where to cut it off again.
        rows.push_back({entry.birthYear, visible + u'*' + QString::number(entry.Bangou), int(visible.size()),
                        entry.Bangou, grade});
    }
    // The birth year leads, so the oldest students come first.
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.birthYear != b.birthYear ? a.birthYear < b.birthYear : listTextBefore(a.text, b.text);
    });
    StudentList list;
    for (const Row &row : rows) {
        // Filtering only skips rows, so the sorted order holds whatever the grade.
        if (!gradeSelected(row.grade, filterText)) continue;
        const QString visible = row.text.left(row.visibleLength);
        list.rows << visible;
        list.numbers << row.bangou;
        list.chosenNames << platform::trimSpaces(visible.left(10));
        // Everything before the first slash, so the first counter of the pair stays in this text.
        list.signInNames << platform::trimSpaces(visible.section(u'/', 0, 0));
    }
    return list;
}

StudentListSources programStudentListSources()
{
    const SharedState &h = sharedState();
    // The order must follow the fields of StudentListSources. The clock is read once, so the
    // summaries and the school year are worked out for the same moment.
    return {resultsPath(),   rosterPath(),           h.Criteria,
            platform::now(), h.SchoolYearStartMonth, h.ConditionalListing};
}

bool buildStudentList(const StudentListSources &sources, int mode, const QString &filterText,
                      StudentList &list)
{
    // Must come before the rows are built, which read the summary tables. On failure the roster is
    // not read and the caller's list stays as it was.
    if (!computeSummaries(sources.resultsPath, sources.criteria, sources.now, resultTables(),
                          summaryTables()))
        return false;
    readRosterTables(sources.rosterPath, sources.now.date(), sources.schoolYearStartMonth,
                     sources.conditionalListing, rosterTables());
    list = studentListRows(rosterTables(), summaryTables(), mode, filterText);
    return true;
}
