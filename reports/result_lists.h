#pragma once

#include "records/grades.h"

#include "core/criteria.h"
#include "records/result_record.h"
#include "records/results_reader.h"
#include "records/results_store.h"
#include "records/summaries.h"
#include "reports/list_choice.h"
#include "reports/list_lines.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The lines of the result lists under the level columns, one level at a time, in the order
// the list shows them (core/list_order.h). Which list a level shows is chosen in
// reports/list_choice.h.

// The class as the roster tables hold it.
struct ListClass {
    std::span<const qint16> order;      // student numbers in roster order (RosterOrder 1..RosterCount)
    std::span<const QString> names;     // by student number (StudentNames)
    std::span<const qint16> birthYears; // by student number (StudentBirthYears)
    int schoolYear = 0;                 // a student's grade is schoolYear - birth year - 6
};

// The students the lists show, as chosen for one view: built once a view and used for
// every level (1..35), so that the texts of each student are made once. Only students
// in the grade box's group get lines; the rankings still count the others' positions.
class ResultLists {
public:
    ResultLists(const ListClass &listed, int currentBangou, const QString &gradeFilter);

    // Best times of every rostered student: rank, mark, name, time and "●" for the student
    // using the program; "--" and "------" for no result, "*失敗*" for a best of 99998.
    // Leaderboards write their lines as the list draws them.
    ListLines bestTimeRanking(int level, const ResultTable &results) const;
    // Points of every rostered student, "today/total"; by today only those with points today.
    ListLines pointsRanking(int level, RankingBasis basis, const SummaryTables &summaries) const;
    // Today's attempts among the given records: time, clock time, student, points.
    QStringList todayList(int level, std::span<const ResultRecord> records, const CriteriaTable &criteria,
                          const QDate &today) const;
    // The attempts dated later than now - days days (periodDays): time, date, student, points
    // in the time view; points, date, student, time in the points view.
    QStringList periodList(int level, ViewType view, int days, std::span<const ResultRecord> records,
                           const CriteriaTable &criteria, const QDateTime &now) const;

private:
    struct Student {
        int bangou = 0;
        bool selected = false; // in the grade group
        QChar mark2;           // "●" or a full-width space at the end of a time ranking line
        QString mark;          // "●", or the grade's mark
        QString name;          // as listed
        // Written when a line is drawn: a list shows a few dozen of its thousands of students.
        QString markName() const;   // mark and the name in five characters, for rankings
        QString markedName() const; // mark, the name in five characters, mark: for attempt lists
    };
    // One student's row of a leaderboard: the values its line shows.
    struct RankRow {
        int bangou = 0;
        int rank = 0; // 0: no result
        qint32 first = 0;
        qint32 second = 0;
    };
    // The rows top to bottom, each written by format(row, student) when the list draws it.
    template <class Format>
    ListLines leaderboard(std::shared_ptr<std::vector<RankRow>> rows, Format format) const;
    static const Student &studentIn(const std::vector<Student> &students, int bangou);
    const Student &student(int bangou) const;
    QString attemptLine(const ResultRecord &record, const QString &when, const QString &lead,
                        const QString &tail) const;

    // By student number; the last one stands for any other. Shared with the leaderboards
    // that write their lines later.
    std::shared_ptr<const std::vector<Student>> m_students;
    int m_currentBangou = 0;
    std::vector<int> m_order; // student numbers in roster order
};

// Attempts from this result time on are listed as failed, without time or points.
constexpr qint32 ListedAsFailedFrom = 90000;

// How many of the newest records the attempt lists read.
constexpr int TodayListRecords = 1000;
constexpr int PeriodListRecords = 20000;

// How the lists read the results file: a busy file is retried after one second; a folder
// gone, a file this station may not read or any other failure is reported at once.
constexpr ResultsReadPolicy ListsReadPolicy{.whileBusy = WhileBusy::Wait,
                                            .whenFolderMissing = WhenFolderMissing::Fail};
// Shows "先生を呼びなさい" with the error of a read of the file at path that failed; nothing
// for one that the end of the program cut short.
void showResultsReadFailure(const QString &path, const ResultsRead &read);

// The newest records of the results file, oldest first, read as the lists read it. On a
// failure it is shown and there is nothing, and the lists stay empty.
std::optional<std::vector<ResultRecord>> readNewestResults(const QString &path, int count);
// Every record of the results file, as the lists read it.
std::optional<std::vector<ResultRecord>> readAllResults(const QString &path);
