/*
 * Keeps the one session object and clears it, with the time-over flag, before the drill form can
 * show.
 */
#include "drill/drill_session.h"

#include "core/shared_state.h"
#include "drill/drill_form.h"

DrillSession &drillSession()
{
    static DrillSession session;
    return session;
}

void startDrill()
{
    drillSession() = DrillSession{};
    sharedState().TimeOver = false;
    platform::yield();
    platform::forms().show<DrillForm>();
}
