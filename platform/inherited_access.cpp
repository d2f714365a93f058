#include "platform/inherited_access.h"

#include <unistd.h>

namespace platform {
namespace {

// The read and write rights of one class of accounts (owner 6, group 3, everybody 0).
mode_t rights(mode_t mode, int shift)
{
    return (mode >> shift) & 06;
}

// Whether the file now has this owner (uid_t(-1): the one it has) and group.
bool handOver(int fd, uid_t owner, gid_t group)
{
    return ::fchown(fd, owner, group) == 0;
}

} // namespace

InheritedAccess inheritAccess(int fd, const struct stat &old)
{
    // Only root may give a file away; anyone else may still give it a group of which the
    // account is a member, which is what the other accounts of a shared folder go by.
    if (!handOver(fd, old.st_uid, old.st_gid)) handOver(fd, uid_t(-1), old.st_gid);
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    ::fchmod(fd, old.st_mode & 07777);

    InheritedAccess access;
    struct stat now {};
    if (::fstat(fd, &now) != 0) {
        access.rightsLost = true;
        return access;
    }
    access.owner = now.st_uid == old.st_uid;
    access.group = now.st_gid == old.st_gid;
    const mode_t owner = rights(old.st_mode, 6), group = rights(old.st_mode, 3),
                 others = rights(old.st_mode, 0);
    const mode_t groupNow = access.group ? group : 0;
    access.rightsLost = (now.st_mode & 0777) != (old.st_mode & 0777) ||
                        (!access.group && (group & ~others)) ||
                        (!access.owner && (owner & ~(groupNow | others)));
    return access;
}

} // namespace platform
