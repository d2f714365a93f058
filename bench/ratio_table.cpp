#include "bench/ratio_table.h"

#include <algorithm>
#include <cstdio>

void MeasuredTimes::addRepetition(const std::string &name, double seconds)
{
    m_repetitions[name].push_back(seconds);
}

void MeasuredTimes::setMedian(const std::string &name, double seconds)
{
    m_medians[name] = seconds;
}

std::optional<double> MeasuredTimes::seconds(const std::string &name) const
{
    if (const auto median = m_medians.find(name); median != m_medians.end()) return median->second;
    const auto found = m_repetitions.find(name);
    if (found == m_repetitions.end() || found->second.empty()) return std::nullopt;
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    const size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

std::vector<Goal> benchmarkGoals()
{
    // Against the summary run of the same run, so that the goals hold on any machine. Signing
    // in adds the menu's load and first paint to its activation; the menu's controls are
    // built while the student list waits, so the student waits for little more than that.
    return {
        {"BM_ComputeSummaries", "BM_SummaryFloor", 3, 0},
        {"BM_StudentListBuild", "BM_ComputeSummaries", 0, 50},
        {"BM_LevelMenuActivate", "BM_ComputeSummaries", 20, 0},
        {"BM_SignInToMenu", "BM_ComputeSummaries", 30, 0},
        {"BM_ReportBlock", "BM_ComputeSummaries", 20, 0},
        {"BM_RecordListBuild", "BM_ComputeSummaries", 40, 0},
        // Runs after every key typed into the record list's filter.
        {"BM_RecordListFilter", "BM_ComputeSummaries", 10, 0},
        // Runs after every key in the criteria editor.
        {"BM_CriteriaDistributions", "BM_ComputeSummaries", 10, 0},
        // Runs each time the worksheet's page comes up and for each page printed.
        {"BM_WorksheetPage", "BM_ComputeSummaries", 20, 0},
    };
}

std::string ratioTable(const MeasuredTimes &times, const std::vector<Goal> &goals)
{
    std::string table;
    char line[256];
    for (const Goal &goal : goals) {
        const std::optional<double> measured = times.seconds(goal.name);
        const std::optional<double> reference = times.seconds(goal.reference);
        if (!measured || !reference || *reference <= 0) continue;
        const double ratio = *measured / *reference;
        const double milliseconds = *measured * 1000;
        char target[64];
        bool met;
        if (goal.maxMilliseconds > 0) {
            std::snprintf(target, sizeof target, "at most %g ms", goal.maxMilliseconds);
            met = milliseconds <= goal.maxMilliseconds;
        } else {
            std::snprintf(target, sizeof target, "at most %gx", goal.maxRatio);
            met = ratio <= goal.maxRatio;
        }
        std::snprintf(line, sizeof line, "%s / %s = %.2f (%.2f ms CPU); goal: %s, %s\n", goal.name.c_str(),
                      goal.reference.c_str(), ratio, milliseconds, target, met ? "met" : "NOT MET");
        table += line;
    }
    return table;
}
