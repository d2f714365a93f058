#pragma once

#include "core/criteria.h"
#include "records/result_record.h"

#include <QDateTime>
#include <QString>
#include <vector>

// A student of the demo roster as the history needs one.
struct DemoStudent {
    qint16 number = 0;
    int birthYear = 0;
    int status = 0; // 0 listed, 2 listed on condition, other values hidden
    bool teacher = false;
};

struct DemoAttempt {
    QDateTime when;
    qint16 student = 0;
    qint16 level = 0;
    qint32 resultTime = 0;
};

// A few weeks of a classroom, ending at `end`: every student comes on some afternoons,
// works on the first test level the level menu leaves open (now and then one cleared
// before), gets faster with practice and runs out of time now and then. The same seed
// gives the same classroom. Attempts come out in time order.
std::vector<DemoAttempt> simulateClassroom(const std::vector<DemoStudent> &students,
                                           const CriteriaTable &criteria, int levelCount,
                                           const QDateTime &end, int days, quint32 seed);
