#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>

namespace platform {

// The program's one view of the time of day, so that tests can set it.
QDateTime now();
QDate today();
int secondsSinceMidnight();

// Tests pass a function giving the time; an empty function restores the system clock.
void setClockForTesting(std::function<QDateTime()> clock);

} // namespace platform
