#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// The CPU time per iteration of each benchmark, from every repetition of it and the
// median the library adds when repetitions are asked for.
class MeasuredTimes {
public:
    void addRepetition(const std::string &name, double seconds);
    void setMedian(const std::string &name, double seconds);
    // The library's median when there is one, else the median of the repetitions seen.
    std::optional<double> seconds(const std::string &name) const;

private:
    std::map<std::string, std::vector<double>> m_repetitions;
    std::map<std::string, double> m_medians;
};

// What a path is held to: at most maxRatio times its reference, or, with maxMilliseconds
// set, at most that long; the ratio is shown either way.
struct Goal {
    std::string name;
    std::string reference;
    double maxRatio = 0;
    double maxMilliseconds = 0;
};

// The goals of the screens' paths.
std::vector<Goal> benchmarkGoals();

// One line a goal whose path and reference both ran: the ratio, the path's time, the goal
// and whether it is met.
std::string ratioTable(const MeasuredTimes &times, const std::vector<Goal> &goals);
