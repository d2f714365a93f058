/*
 * Owns the one state object all screens share and counts the minutes since sign-in.
 */
#include "core/shared_state.h"

#include <cmath>

SharedState &sharedState()
{
    static SharedState state;
    return state;
}

void resetSharedState()
{
    sharedState() = SharedState{};
}

int minutesSinceSignIn(double secondsSinceMidnight, int signInTime)
{
    constexpr int SecondsPerDay = 24 * 60 * 60;
    double seconds = std::floor(secondsSinceMidnight - signInTime);
    // Sign-in 86390, now 50: -86340 becomes 60, one minute.
    if (seconds < 0) seconds += SecondsPerDay;
    return int(seconds) / 60;
}
