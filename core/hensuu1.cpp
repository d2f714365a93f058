/*
 * Keeps one state object for the whole program and counts the minutes since sign-in.
 */
#include "core/hensuu1.h"

#include <cmath>

Hensuu1 &hensuu1()
{
    static Hensuu1 state;
    return state;
}

void resetHensuu1()
{
    hensuu1() = Hensuu1{};
}

int minutesSinceSignIn(double secondsSinceMidnight, int signInTime)
{
    constexpr int SecondsPerDay = 24 * 60 * 60;
    double seconds = std::floor(secondsSinceMidnight - signInTime);
    // Past midnight: second 60 with a sign-in at 86340 gives -86280, then 120, so 2 minutes.
    if (seconds < 0) seconds += SecondsPerDay;
    return int(seconds) / 60;
}
