#pragma once

#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A complete small installation in a temporary folder: the settings files of a site with
// 24 levels and a few sounds. Tests change or remove single files to make faults.
class TempInstallation {
public:
    TempInstallation();

    QString root() const { return m_dir.path() + u'/'; }
    QString programFolder() const { return root() + QStringLiteral("kotowaza/"); }
    QString dataRoot() const { return root() + QStringLiteral("data/"); }
    QString programDataFolder() const { return dataRoot() + QStringLiteral("kotowaza/"); }
    QString soundFolder() const { return dataRoot() + QStringLiteral("音フォルダ/"); }

    // Writes text as CP932 to a path relative to the root.
    void write(const QString &relativePath, const QString &text) const;
    void writeBytes(const QString &relativePath, const QByteArray &bytes) const;
    void remove(const QString &relativePath) const;
    // Every file under the root with its bytes, to show that nothing was written.
    QMap<QString, QByteArray> snapshot() const;

    // The criteria file with 24 level lines (title line first).
    static QString criteriaText();

private:
    QTemporaryDir m_dir;
};
