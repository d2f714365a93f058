#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

// Tells whether the same program file is already running on this station. The first
// instance holds a lock for as long as it runs; a crashed instance's lock is stale and
// taken over.
class InstanceLock {
public:
    explicit InstanceLock(const QString &programPath);
    bool previousInstanceRunning() const { return !m_held; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

// For this process's program file, held from the first call until the program ends.
bool previousInstanceRunning();

} // namespace platform
