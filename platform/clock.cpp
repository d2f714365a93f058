/*
 * The date and the seconds both derive from now(), so one test clock governs all three; the
 * seconds drop any milliseconds.
 */
#include "platform/clock.h"

namespace platform {
namespace {
std::function<QDateTime()> testClock;
}

QDateTime now()
{
    return testClock ? testClock() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

int secondsSinceMidnight()
{
    return now().time().msecsSinceStartOfDay() / 1000;
}

void setClockForTesting(std::function<QDateTime()> clock)
{
    testClock = std::move(clock);
}

} // namespace platform
