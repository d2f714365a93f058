#pragma once

#include <functional>

namespace platform {

// Waits while the screen stays responsive: pending window events and timers are served
// during the wait. Tests replace the wait so that retries cost no time.
void waitResponsive(int milliseconds);
void setWaitForTesting(std::function<void(int milliseconds)> wait);

} // namespace platform
