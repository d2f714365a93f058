/*
 * Handles the events already pending, then returns without waiting for more.
 */
#include "platform/yield.h"

#include <QCoreApplication>

namespace platform {

void yield()
{
    QCoreApplication::processEvents();
}

} // namespace platform
