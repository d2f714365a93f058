#pragma once

namespace platform {

// Serves pending events, so labels paint and timers fire before a slow step.
void yield();

} // namespace platform
