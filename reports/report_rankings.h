#pragma once

#include "records/results_store.h"
#include "records/summaries.h"
#include "reports/result_lists.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

// The rankings of the student report and the figures a report block reads from them.

// The class as a report sees it.
struct ReportClass {
    ListClass listed;
    int currentBangou = 0;                    // marked "●" in the ranking lines
    QString gradeFilter;                      // only this grade group gets lines
    RankingBasis basis = RankingBasis::Total; // the points ranking's order
};

enum class RankingMode { Time = 1, Points = 2 };

// One level's ranking of every rostered student, one line per student of the grade group,
// in ranking order; students outside the group still hold their positions. Time lines:
// rank in three characters, mark, name in five, best time in six (or "------" without a
// result, "*失敗*" for 99998), mark2. Points lines: rank, mark, name, today's points in
// three, "/", total in five; by today only students with points today. Ties share the rank
// of the first of them.
QStringList buildRankingList(RankingMode mode, int level, const ReportClass &reportClass,
                             const ResultTable &results, const SummaryTables &summaries);

// One line of a ranking with whose it is. The rank field is three characters wide and
// grows to hold a whole rank of 1000 and more.
struct RankingLine {
    int student = 0;
    QString rankField; // "  3", "1234", "---" without a result
    QString text;
};
std::vector<RankingLine> rankingLines(RankingMode mode, int level, const ReportClass &reportClass,
                                      const ResultTable &results, const SummaryTables &summaries);

// What a report block shows of the rankings of one level for one student.
struct LevelFigures {
    QString timeRankText;  // the rank field of the student's time ranking line
    QString pointRankText; // the rank field of the student's points ranking line
    qint64 studentPoints = 0;
    qint64 schoolPointSum = 0; // points of every points line above 0
    int schoolPointCount = 0;  // the number of those lines
};

// The figures last found, by student and level. A student's figures are never shown on
// another student's report.
using LevelFiguresBook = std::map<std::pair<int, int>, LevelFigures>;

enum class FiguresMode { Points = 0, Time = 1 };

// Builds the level's ranking and reads the figures from it. Points mode recounts the
// school's points and takes the rank and points of the student's own line, found by the
// student's number (names are cut to five characters and one may hold another); time
// mode takes the time rank the same way. Without a line of the student's (outside the
// grade group, or by today without points today) the student keeps the figures last found.
void collectLevelFigures(FiguresMode mode, int level, int student, const ReportClass &reportClass,
                         const ResultTable &results, const SummaryTables &summaries, LevelFiguresBook &book);

// The leading number of a text, as a classroom program reads "  120": blanks first, then
// an optional sign and digits; 0 when there is none.
qint64 leadingNumber(QStringView text);
