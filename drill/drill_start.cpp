#include "drill/drill_session.h"

#include "core/hensuu1.h"
#include "drill/MainFrm.h"

DrillSession &drillSession()
{
    static DrillSession session;
    return session;
}

void startDrill()
{
    drillSession() = DrillSession{};
    hensuu1().TimeOver = 0;
    platform::yield();
    platform::forms().show<MainFrm>();
}
