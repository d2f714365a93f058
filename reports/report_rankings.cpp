/*
 * Builds one level's ranking as text lines and reads a student's figures back out of those lines.
 * rankingLines gives each roster position a sort key and a deciding value, lets rank order and
 * number them, and only then drops students outside the grade filter. buildRankingList keeps just
 * the texts. collectLevelFigures takes the rank field of the student's line and parses points from
 * the last five characters of the text, so the layout of a points line and that parsing must
 * change together.
 */
#include "reports/report_rankings.h"

#include "records/grades.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr QChar WideSpace = u'　';

// A number as the report's texts write it: one blank before a number that is not negative.
QString signedText(qint64 value)
{
    // 7 becomes " 7" and -7 stays "-7".
    return value >= 0 ? u' ' + QString::number(value) : QString::number(value);
}

// The text after the pad, cut to its last width characters.
QString padded(const QString &text, qsizetype width)
{
    // The right end is kept, so a longer text loses its first characters: in width 3, " 7" becomes
    // "  7" but "1234" becomes "234".
    return (QString(width, u' ') + text).right(width);
}

// The name without its trailing blanks, filled up with six full-width spaces, in five
// characters.
QString name5(const QString &name)
{
    // Only ordinary blanks are cut here; full-width spaces at the end of the name stay.
    qsizetype end = name.size();
    while (end > 0 && name[end - 1] == u' ') --end;
    // Six spaces are more than the field is wide, so even an empty name fills all five characters.
    return (name.left(end) + QString(6, WideSpace)).left(5);
}

struct Ranked {
    size_t at; // roster position
    int rank;
};

// Roster positions in ranking order with their ranks: ascending keys, equal keys in roster
// order; an entry whose deciding value equals the one before it keeps that one's rank.
std::vector<Ranked> rank(const std::vector<qint64> &keys, const std::vector<qint64> &deciding)
{
    std::vector<size_t> positions(keys.size());
    std::iota(positions.begin(), positions.end(), size_t(0));
    std::stable_sort(positions.begin(), positions.end(),
                     [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<Ranked> ranked;
    ranked.reserve(positions.size());
    int rank = 0;
    // The rank is the 1-based position of the first entry of a tie, so deciding values 50, 50, 30
    // get ranks 1, 1, 3. Only the entry just before is compared.
    for (size_t i = 0; i < positions.size(); ++i) {
        const size_t at = positions[i];
        if (i == 0 || deciding[at] != deciding[positions[i - 1]]) rank = int(i) + 1;
        ranked.push_back({at, rank});
    }
    return ranked;
}

} // namespace

// Reading stops at the first character that is not a digit: "-5/3" gives -5, and a sign alone
// gives 0.
qint64 leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return negative ? -value : value;
}

std::vector<RankingLine> rankingLines(RankingMode mode, int level, const ReportClass &reportClass,
                                      const ResultTable &results, const SummaryTables &summaries)
{
    const ListClass &listed = reportClass.listed;
    const std::vector<int> order(listed.order.begin(), listed.order.end());
    const bool byToday = reportClass.basis == RankingBasis::Today;
    std::vector<qint64> keys(order.size()), deciding(order.size()), today(order.size()), total(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const int b = order[i];
        // A roster entry with a number outside 1..MaxBangou must not index the tables; it ranks as
        // timed out, or with a default cell in points mode.
        const bool known = b >= 1 && b <= MaxBangou;
        if (mode == RankingMode::Time) {
            // Key and deciding value are the same here, so equal times share a rank.
            keys[i] = deciding[i] = known ? results.bestTime[level][b] : TimedOut;
            continue;
        }
        const SummaryCell cell = known ? summaries.at(level, b) : SummaryCell{};
        today[i] = cell.todayPoints;
        total[i] = cell.totalPoints;
        // Smaller keys sort first, so points are subtracted: by today, 20 points today and 300 in
        // total give 1000000 - 20000 - 300 = 979700.
        keys[i] = byToday ? 1000000 - 1000 * today[i] - total[i] : 1000000 - 1000 * total[i] - today[i];
        deciding[i] = byToday ? today[i] : total[i];
    }
    std::vector<RankingLine> lines;
    for (const Ranked &r : rank(keys, deciding)) {
        const int b = order[r.at];
        const qint64 key = keys[r.at];
        // A position past the end of the names or birth years falls back to an empty name and
        // birth year 0.
        const size_t at = b >= 0 && b <= MaxBangou ? size_t(b) : StudentSlots;
        const int birthYear = at < listed.birthYears.size() ? listed.birthYears[at] : 0;
        const int grade = listed.schoolYear - birthYear - 6;
        // The rank was fixed before this test, so skipping a student leaves a gap in the printed
        // ranks and does not move the others up.
        if (!gradeSelected(grade, reportClass.gradeFilter)) continue;
        const bool current = b == reportClass.currentBangou;
        const QString markName = (current ? QString(CurrentStudentMark) : gradeMark(grade)) +
                                 name5(at < listed.names.size() ? listed.names[at] : QString());
        // A class of up to 2000 has ranks of four digits: they are printed whole.
        const QString rank3 = r.rank < 1000 ? padded(signedText(r.rank), 3) : QString::number(r.rank);
        if (mode == RankingMode::Time) {
            const QString mark2(current ? CurrentStudentMark : WideSpace);
            // Without a result the computed rank is replaced by "---", in the rank field as well
            // as in the text.
            if (key == TimedOut)
                lines.push_back({b, QStringLiteral("---"),
                                 QStringLiteral("---") + markName + QStringLiteral("------ ") + mark2});
            else if (key == NoPointsFrom)
                lines.push_back({b, rank3, rank3 + markName + QStringLiteral("*失敗* ") + mark2});
            else
                lines.push_back({b, rank3, rank3 + markName + padded(signedText(key), 6) + u' ' + mark2});
            continue;
        }
        if (byToday && today[r.at] == 0) continue;
        // 20 points today and 300 in total end the line with " 20/  300"; the total fills exactly
        // the last five characters.
        lines.push_back({b, rank3,
                         rank3 + markName + padded(QString::number(today[r.at]), 3) + u'/' +
                             padded(QString::number(total[r.at]), 5)});
    }
    return lines;
}

QStringList buildRankingList(RankingMode mode, int level, const ReportClass &reportClass,
                             const ResultTable &results, const SummaryTables &summaries)
{
    QStringList lines;
    for (const RankingLine &line : rankingLines(mode, level, reportClass, results, summaries))
        lines << line.text;
    return lines;
}

void collectLevelFigures(FiguresMode mode, int level, int student, const ReportClass &reportClass,
                         const ResultTable &results, const SummaryTables &summaries, LevelFiguresBook &book)
{
    // The subscript creates an entry with default figures for a new student and level; an existing
    // entry is updated in place, and fields of the other mode stay as they are.
    LevelFigures &figures = book[{student, level}];
    const std::vector<RankingLine> ranking =
        rankingLines(mode == FiguresMode::Points ? RankingMode::Points : RankingMode::Time, level,
                     reportClass, results, summaries);
    if (mode == FiguresMode::Points) {
        // Reset before counting, or a second call for the same student and level would add to the
        // earlier sum.
        figures.schoolPointSum = 0;
        figures.schoolPointCount = 0;
        for (const RankingLine &line : ranking) {
            const qint64 points = leadingNumber(QStringView(line.text).right(5));
            if (points <= 0) continue;
            ++figures.schoolPointCount;
            figures.schoolPointSum += points;
        }
    }
    const auto line = std::find_if(ranking.begin(), ranking.end(),
                                   [&](const RankingLine &l) { return l.student == student; });
    // The student's rank and points stay as last found, but in points mode the school's sum and
    // count above are already the new ones.
    if (line == ranking.end()) return;
    if (mode == FiguresMode::Points) {
        figures.pointRankText = line->rankField;
        figures.studentPoints = leadingNumber(QStringView(line->text).right(5));
    } else {
        figures.timeRankText = line->rankField;
    }
}
