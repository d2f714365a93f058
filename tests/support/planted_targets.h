#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <vector>

// What a careless or hostile account may leave where the program writes a file: a writer
// must refuse each and leave it, and whatever it points at, exactly as it was. A reader must
// also meet a link to an endless device and a huge file with a message, not a hang.
enum class Planted { LinkToFileOutside, DanglingLink, Fifo, DeviceNode, Folder, LinkToDevZero, HugeFile };

struct PlantedCase {
    Planted kind;
    const char *name;
};
const std::vector<PlantedCase> &plantedCases();
// The above and what only a reader meets.
const std::vector<PlantedCase> &plantedReadCases();

// Plants one at a path; the files outside it points at live in a folder of their own.
class PlantedTarget {
public:
    PlantedTarget(Planted kind, const QString &path);

    // False (with the reason) where this system does not let the test make it.
    bool made() const { return m_made; }
    QString skipReason() const { return m_skipReason; }
    // Empty when the target and what it points at are as planted; else what changed.
    QString change() const;

private:
    Planted m_kind;
    QString m_path;
    QTemporaryDir m_outside;
    QString m_linkTarget;
    bool m_made = false;
    QString m_skipReason;
};

// Far more than any file of the installation may hold.
constexpr qint64 HugeFileSize = qint64(1) << 30;
inline const QByteArray PlantedOutsideBytes = "a file that is not the program's\n";
