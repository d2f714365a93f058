/*
 * The constructor copies the step's name into a static buffer before it arms the alarm, since the
 * signal handler gets no argument but the signal number; the destructor cancels the alarm.
 */
#include "tests/support/watchdog.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

char watchedStep[512];

void stepHangs(int)
{
    static const char prefix[] = "\nwatchdog: this step hangs: ";
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    written = ::write(STDERR_FILENO, watchedStep, std::strlen(watchedStep));
    written = ::write(STDERR_FILENO, "\n", 1);
    ::_exit(1);
}

} // namespace

Watchdog::Watchdog(const std::string &step, unsigned seconds)
{
    // A name longer than 511 bytes is cut, which leaves room for the terminator that strlen in the
    // handler needs.
    const size_t length = std::min(step.size(), sizeof watchedStep - 1);
    std::memcpy(watchedStep, step.data(), length);
    watchedStep[length] = '\0';
    std::signal(SIGALRM, stepHangs);
    ::alarm(seconds);
}

Watchdog::~Watchdog()
{
    ::alarm(0);
}
