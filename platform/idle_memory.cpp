#include "platform/idle_memory.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {
namespace {

bool isFontFile(std::string_view path)
{
    for (std::string_view suffix : {".ttf", ".ttc", ".otf", ".otc"})
        if (path.ends_with(suffix)) return true;
    return false;
}

// Font files FreeType has mapped read-only: dropping their pages loses nothing, where the
// pages of a writable mapping could hold changes.
void releaseFontFilePages()
{
#ifdef __linux__
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // start-end perms offset device inode path
        unsigned long start = 0, end = 0;
        std::array<char, 5> perms{};
        if (std::sscanf(line.c_str(), "%lx-%lx %4s", &start, &end, perms.data()) != 3) continue;
        const size_t path = line.find('/');
        if (path == std::string::npos || perms[1] != '-' || !isFontFile(std::string_view(line).substr(path)))
            continue;
        madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
    }
#endif
}

} // namespace

void releaseIdleMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    releaseFontFilePages();
}

} // namespace platform
