#pragma once

#include <functional>
#include <optional>

// Whether the program menu may open, asked before its window is built. A second menu of the
// same installation ends quietly with exit code 0: the first waits for its drill. A lock
// that cannot be taken (previousInstanceRunning throws platform::FileError) is one message
// box naming the lock file and the problem, and the menu ends with exit code 1. Gives the
// exit code when the menu must end, nothing when it may open.
std::optional<int> menuMustEnd(const std::function<bool()> &previousInstanceRunning);
