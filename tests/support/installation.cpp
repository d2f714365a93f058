/*
 * Lays out the installation while the object is constructed: folders and settings files go through
 * write(), which encodes text as CP932 and hands the bytes to writeBytes(). A file that cannot be
 * written in full ends the test run there. snapshot() reads the tree back, so two maps taken
 * around an action can be compared.
 */
#include "tests/support/installation.h"

#include "platform/text_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

TempInstallation::TempInstallation()
{
    QDir(root()).mkpath(QStringLiteral("kotowaza"));
    write(QStringLiteral("パスデータ.txt"),
          QStringLiteral("\"data\\\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"));
    write(QStringLiteral("data/共通データ.txt"),
          QStringLiteral("4\r\n\"01234市立第一中学校\"\r\n0\r\n0\r\n\"A:\\\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"));
    write(QStringLiteral("data/kotowaza/タイム回数データ.txt"), criteriaText());
    write(QStringLiteral("data/音フォルダ/新音ファイル.txt"),
          QStringLiteral("正解音2\r\n正解1\r\n正解2\r\n*\r\n間違い音2\r\n間違い1\r\n*\r\n"));
}

QString TempInstallation::criteriaText()
{
    QString text =
        QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\r\n");
    // Level 1 gives "31,61,100,3,…" and level 24 gives "54,84,100,3,…", so a level can be told
    // from its first two numbers.
    for (int level = 1; level <= 24; ++level)
        text += QStringLiteral("%1,%2,100,3,1.5,10,0,7,1,,,\r\n").arg(30 + level).arg(60 + level);
    return text;
}

void TempInstallation::write(const QString &relativePath, const QString &text) const
{
    writeBytes(relativePath, platform::encodeCp932(text, relativePath));
}

void TempInstallation::writeBytes(const QString &relativePath, const QByteArray &bytes) const
{
    const QString path = root() + relativePath;
    // QFile does not create folders, so the parent comes first. An existing file is truncated and
    // replaced.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void TempInstallation::remove(const QString &relativePath) const
{
    QFile::remove(root() + relativePath);
}

QMap<QString, QByteArray> TempInstallation::snapshot() const
{
    // Keys are full paths, and empty folders leave no entry.
    QMap<QString, QByteArray> files;
    QDirIterator it(root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files.insert(it.filePath(), file.readAll());
    }
    return files;
}
