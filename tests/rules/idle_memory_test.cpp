#include "platform/idle_memory.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr size_t FileSize = 64 * 4096;

// A file of FileSize bytes, each page filled with its own number.
QString writtenFile(const QTemporaryDir &dir, const char *name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    for (size_t page = 0; page < FileSize / 4096; ++page) file.write(QByteArray(4096, char(page)));
    return path;
}

// The file mapped whole, every page read (or, when writable, written) once.
struct MappedFile {
    MappedFile(const QString &path, bool writable)
    {
        const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
        start = static_cast<char *>(
            mmap(nullptr, FileSize, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_PRIVATE, fd, 0));
        close(fd);
        EXPECT_NE(start, MAP_FAILED);
        volatile char sum = 0;
        for (size_t at = 0; at < FileSize; at += 4096) {
            if (writable) start[at] = 'w';
            sum = char(sum + start[at]);
        }
    }
    ~MappedFile() { munmap(start, FileSize); }

    // Resident kilobytes of the mapping, from the kernel's own account.
    long residentKb() const
    {
        std::ifstream smaps("/proc/self/smaps");
        const unsigned long first = reinterpret_cast<unsigned long>(start);
        std::string line;
        bool inside = false;
        while (std::getline(smaps, line)) {
            unsigned long from = 0, to = 0;
            if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(' ') < line.find(':'))
                inside = from == first;
            else if (inside && line.rfind("Rss:", 0) == 0)
                return std::stol(line.substr(4));
        }
        return -1;
    }
    char *start = nullptr;
};

} // namespace

TEST(IdleMemory, ReleasesTheResidentPagesOfReadOnlyFontFilesOnly)
{
    QTemporaryDir dir;
    const MappedFile font(writtenFile(dir, "face.ttc"), false);
    const MappedFile other(writtenFile(dir, "records.dat"), false);
    const MappedFile edited(writtenFile(dir, "edited.otf"), true);
    ASSERT_GT(font.residentKb(), 0);
    ASSERT_GT(other.residentKb(), 0);

    platform::releaseIdleMemory();

    EXPECT_EQ(font.residentKb(), 0);
    EXPECT_GT(other.residentKb(), 0);
    // A released page reads the file again.
    EXPECT_EQ(font.start[5 * 4096 + 7], char(5));
    // A writable mapping keeps what was written to it.
    EXPECT_EQ(edited.start[3 * 4096], 'w');
}
