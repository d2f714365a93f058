/*
 * Plays through the days of one student after another and sorts the attempts of all of them by
 * time at the end. A learner holds one student's pace, habits and past attempts, and both the
 * choice of the next level and the test whether it is shut are worked out from those attempts and
 * the criteria table. An attempt must therefore be recorded before the next level is chosen. All
 * students draw from one generator, so one draw more or less changes everything that is drawn
 * after it.
 */
#include "tools/demo_history/classroom.h"

#include "core/program_profile.h"
#include "records/summaries.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Uniform numbers from the generator's raw output, so the classroom is the same with
// every standard library.
class Chance {
public:
    explicit Chance(quint32 seed) : m_engine(seed) {}
    // The engine's 32-bit output divided by 2^32 lies in [0, 1); as 1 itself cannot occur, upTo
    // stays within its upper end.
    double uniform() { return m_engine() / 4294967296.0; }
    double between(double low, double high) { return low + (high - low) * uniform(); }
    // Both ends are included: for upTo(2, 5) a draw of 0.0 gives 2 and one of 0.99 gives 2 +
    // int(3.96) = 5.
    int upTo(int low, int high) { return low + int(uniform() * (high - low + 1)); }
    bool happens(double probability) { return uniform() < probability; }
    double normal()
    {
        // Box-Muller method. The subtraction moves the draw into (0, 1], because the logarithm of
        // 0 is infinite, and the separate statement fixes which of the two draws comes first.
        const double u = 1.0 - uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * uniform());
    }

private:
    std::mt19937 m_engine;
};

struct Done {
    double date;
    qint16 level;
    qint32 resultTime;
};

class Learner {
public:
    // Takes four draws in a fixed order. Birth year 2014 adds 0.08 to the drawn pace, 2012 or
    // earlier adds nothing.
    Learner(const DemoStudent &student, const CriteriaTable &criteria, int levelCount, Chance &chance)
        : m_criteria(criteria), m_levelCount(levelCount)
    {
        // Younger students and the less practised ones are slower.
        m_pace = chance.between(0.85, 1.25) + std::max(0, student.birthYear - 2012) * 0.04;
        m_weekday = chance.between(0.35, 0.85);
        m_weekend = chance.between(0.05, 0.3);
        m_evening = chance.happens(0.4);
    }

    bool comes(const QDate &day, Chance &chance) const
    {
        // Qt numbers Monday as 1, so 6 and 7 are Saturday and Sunday.
        return chance.happens(day.dayOfWeek() >= 6 ? m_weekend : m_weekday);
    }
    bool evening() const { return m_evening; }

    // The first test level the level menu leaves open at this moment, or 0 when every
    // level is cleared.
    int openLevel(const QDateTime &now) const
    {
        for (int level = 1; level <= m_levelCount; ++level)
            if (levelKind(level) != LevelKind::Practice && !cleared(level, now)) return level;
        return 0;
    }

    int chooseLevel(const QDateTime &now, Chance &chance) const
    {
        const int open = openLevel(now);
        std::vector<int> reviews;
        // Collects the levels below the open one, or all of them when none is open: with level 4
        // open, those of 1 to 3 that are not practice levels.
        for (int level = 1; level < (open == 0 ? m_levelCount + 1 : open); ++level)
            if (levelKind(level) != LevelKind::Practice) reviews.push_back(level);
        // With everything cleared a review is certain and takes no draw for the decision. If there
        // is nothing to review either, 0 is returned and the caller ends the session.
        if (!reviews.empty() && (open == 0 || chance.happens(0.12)))
            return reviews[size_t(chance.upTo(0, int(reviews.size()) - 1))];
        return open;
    }

    // Over-practice shuts the level for the rest of the window.
    bool shut(int level, const QDateTime &now) const
    {
        const double limit = m_criteria[level].OverCount.number();
        // A limit of 0 or less means the level is never shut.
        return limit > 0 && window(level, now, m_criteria[level].LimitWindowDays.number()).count >= limit;
    }

    qint32 attempt(int level, Chance &chance) const
    {
        const CriteriaRow &row = m_criteria[level];
        const int tries =
            int(std::count_if(m_done.begin(), m_done.end(), [&](const Done &d) { return d.level == level; }));
        // Timed-out attempts count as tries too, so the risk falls from 5 to 1.2 percent after two
        // attempts of either kind.
        if (chance.happens(tries < 2 ? 0.05 : 0.012)) return TimedOut;
        // The first try takes 1.7 times the student's settled time, the fourth about 1.26 times,
        // and the factor approaches 1.
        const double learning = 1.0 + 0.7 * std::exp(-tries / 3.0);
        const double seconds = row.TargetTime * m_pace * learning * std::exp(0.12 * chance.normal());
        // The upper bound stays 1 below the time simulateClassroom charges for a timeout. With
        // TargetTime 60 and LowestTime 100 the result lies between 33 and 499; std::clamp needs
        // the lower bound not to exceed the upper one.
        const double fastest = row.TargetTime * 0.55, slowest = 5.0 * row.LowestTime - 1;
        return qint32(std::lround(std::clamp(seconds, fastest, slowest)));
    }

    void record(const QDateTime &when, int level, qint32 resultTime)
    {
        m_done.push_back({oleDate(when.date()), qint16(level), resultTime});
    }

private:
    struct Window {
        int count = 0;
        double points = 0;
    };
    // The level's completed attempts and points of the last `days` days, as the summaries
    // count them.
    Window window(int level, const QDateTime &now, double days) const
    {
        const double after = oleMoment(now) - days;
        Window w;
        for (const Done &d : m_done) {
            // The comparison is strict: an attempt dated exactly at the cut is already outside the
            // window.
            if (d.level != level || !(d.date > after)) continue;
            // An attempt counts as completed below CompletedBelow, while the points are summed
            // over all attempts in the window.
            w.count += d.resultTime < CompletedBelow;
            w.points += attemptPoints(m_criteria[level], d.resultTime);
        }
        return w;
    }
    bool cleared(int level, const QDateTime &now) const
    {
        const CriteriaRow &row = m_criteria[level];
        const Window w = window(level, now, row.RecentWindowDays.number());
        // Both thresholds must be met within the same window. As the window moves with now, a
        // cleared level can open again when old attempts drop out.
        return w.points >= row.ClearPoints && w.count >= row.ClearCount;
    }

    // Held by reference, so the table must outlive the learner.
    const CriteriaTable &m_criteria;
    int m_levelCount;
    double m_pace = 1, m_weekday = 0, m_weekend = 0;
    bool m_evening = false;
    std::vector<Done> m_done;
};

// Cram school: weekday afternoons and evenings, weekend early afternoons.
QTime sessionStart(const QDate &day, bool evening, Chance &chance)
{
    const bool weekend = day.dayOfWeek() >= 6;
    const double hour = weekend   ? chance.between(13.0, 16.5)
                        : evening ? chance.between(18.0, 20.0)
                                  : chance.between(15.5, 18.0);
    // A drawn hour of 15.5 becomes 55800 seconds after midnight, 15:30.
    return QTime(0, 0).addSecs(int(hour * 3600));
}

} // namespace

std::vector<DemoAttempt> simulateClassroom(const std::vector<DemoStudent> &students,
                                           const CriteriaTable &criteria, int levelCount,
                                           const QDateTime &end, int days, quint32 seed)
{
    Chance chance(seed);
    std::vector<DemoAttempt> attempts;
    for (const DemoStudent &student : students) {
        Learner learner(student, criteria, levelCount, chance);
        // A hidden student left halfway; the teacher tried the first levels once.
        const int lastDay = student.status == 0 || student.status == 2 ? days : days / 2;
        // d counts days back from the end. With 28 days a listed student runs from 27 to 0, the
        // end day itself, and a hidden one from 27 to 14.
        for (int d = days - 1; d >= days - lastDay; --d) {
            const QDate day = end.date().addDays(-d);
            if (student.teacher ? d != days - 3 : !learner.comes(day, chance)) continue;
            QDateTime now(day, sessionStart(day, learner.evening(), chance));
            const int planned = student.teacher ? 3 : chance.upTo(2, 5);
            for (int i = 0; i < planned; ++i) {
                const int level = student.teacher ? (i == 0   ? 2
                                                     : i == 1 ? 3
                                                              : 5)
                                                  : learner.chooseLevel(now, chance);
                // 0 stands for no level, so it is tested before shut looks up a row for it.
                if (level == 0 || learner.shut(level, now)) break;
                const qint32 result = learner.attempt(level, chance);
                // From here now is the moment the attempt ends, which is the time that gets
                // recorded.
                now = now.addSecs(result == TimedOut ? 5 * qint64(criteria[level].LowestTime) : result);
                // On the last day a session can run past the end; the attempt that does so is
                // dropped before it is recorded, and the session stops.
                if (now > end) break;
                learner.record(now, level, result);
                attempts.push_back({now, student.number, qint16(level), result});
                now = now.addSecs(chance.upTo(40, 150)); // the result screen, a word with the teacher
            }
        }
    }
    // The attempts were produced student by student. The stable sort keeps that order for equal
    // times, so the result stays reproducible.
    std::stable_sort(attempts.begin(), attempts.end(),
                     [](const DemoAttempt &a, const DemoAttempt &b) { return a.when < b.when; });
    return attempts;
}
