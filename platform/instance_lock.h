#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

// The folder this account's instance locks live in, where no other account can write:
// $XDG_RUNTIME_DIR when it is a folder of this account that nobody else may write into,
// otherwise kotowaza-<uid> in the temporary folder, made with mode 0700 when missing. That
// one must be a folder of this account with mode 0700, no link: anything else there was
// made by someone who could plant or remove the lock, and FileError names it.
QString instanceLockFolder();

// The lock file of a program file in a lock folder.
QString instanceLockPath(const QString &programPath, const QString &lockFolder);

// Tells whether the same program file is already running for this account on this station.
// The first instance holds a lock for as long as it runs; a crashed instance's lock is stale
// and taken over. A lock file that is a link, a folder, a device or FIFO or another
// account's file is left alone and refused, as is a lock that cannot be made: FileError
// names the lock file and the problem, for nobody can tell then whether another instance
// runs.
class InstanceLock {
public:
    explicit InstanceLock(const QString &programPath, const QString &lockFolder = instanceLockFolder());
    bool previousInstanceRunning() const { return !m_held; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

// For this process's program file, held from the first call until the program ends. Throws
// FileError as instanceLockFolder() and InstanceLock do.
bool previousInstanceRunning();

} // namespace platform
