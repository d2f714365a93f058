// Turns the demo sources (UTF-8 text, as kept in the repository) into an installation as
// a classroom has it: every .txt file in code page 932 with CR LF line ends, other files
// copied as they are.
#include "platform/file_error.h"
#include "platform/text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdio>

namespace {

QString withCrLf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void install(const QString &source, const QString &target)
{
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = target + u'/' + QDir(source).relativeFilePath(from);
        QDir().mkpath(QFileInfo(to).path());
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly)) throw platform::FileError(from, in.errorString());
        const QByteArray bytes = in.readAll();
        if (from.endsWith(QStringLiteral(".txt")))
            platform::writeCp932FileAtomically(to, withCrLf(QString::fromUtf8(bytes)));
        else {
            QFile::remove(to);
            if (!QFile::copy(from, to)) throw platform::FileError(to, QStringLiteral("コピーできません。"));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] == QStringLiteral("--help")) {
        std::fprintf(stderr, "usage: kotowaza-demo-install SOURCE_FOLDER INSTALLATION_FOLDER\n");
        return args.size() == 2 ? 0 : 2;
    }
    try {
        install(args[1], args[2]);
    } catch (const platform::FileError &e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
        return 1;
    }
    return 0;
}
