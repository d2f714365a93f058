#pragma once

#include <string>

// Ends the test program, naming the step, when the step has not ended after the given time: a
// read that blocks for ever must fail the run, not hang it.
class Watchdog {
public:
    explicit Watchdog(const std::string &step, unsigned seconds = 10);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;
};
