#pragma once

#include <sys/stat.h>

// What a file written anew to replace another takes over from it, so that the accounts that
// share a folder (the pupils' stations and the teacher's) may do with the new file what they
// did with the old one.
namespace platform {

struct InheritedAccess {
    bool owner = false; // the new file has the old one's owner
    bool group = false; // and its group
    // An account may no longer read or write what it could: the old group's members, when
    // the group could not be kept and the mode gives the group more than everybody; the old
    // owner, when the file changes hands and neither its group (to which the owner is taken
    // to belong, as a shared folder's accounts do) nor everybody gets the owner's rights.
    bool rightsLost = false;
};

// Gives the file open as fd the mode of the old file, its owner and group where this account
// may (root), else its group where this account may (a member of the group), else neither.
InheritedAccess inheritAccess(int fd, const struct stat &old);

} // namespace platform
