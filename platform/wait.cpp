/*
 * Alternates bursts of event handling with short sleeps until a deadline passes, unless a test
 * function takes over the wait.
 */
#include "platform/wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace platform {
namespace {
std::function<void(int)> testWait;
}

void waitResponsive(int milliseconds)
{
    if (testWait) return testWait(milliseconds);
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Sleeps no longer than the time left: with 5 ms to go it sleeps 5, not 20.
        QThread::msleep(std::min<qint64>(20, std::max<qint64>(0, deadline.remainingTime())));
    }
}

void setWaitForTesting(std::function<void(int)> wait)
{
    testWait = std::move(wait);
}

} // namespace platform
