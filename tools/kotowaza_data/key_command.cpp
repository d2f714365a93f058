// kotowaza-data key: the teacher's key, made anew when a school starts using keys or a stick
// is lost.
#include "core/shared_settings.h"
#include "platform/file_error.h"
#include "platform/paths.h"
#include "teacher/key_secret.h"
#include "tools/kotowaza_data/command_line.h"
#include "tools/kotowaza_data/commands.h"
#include "tools/kotowaza_data/tool_output.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

const char *keyUsage =
    QT_TRANSLATE_NOOP("kotowaza-data", "usage: kotowaza-data key new DATA_ROOT --to FOLDER\n"
                                       "Each command takes --help.\n");

const char *newKeyHelp = QT_TRANSLATE_NOOP(
    "kotowaza-data",
    "usage: kotowaza-data key new DATA_ROOT --to FOLDER\n"
    "Writes a new teacher's key, keypass.txt with a random token, into FOLDER (a USB stick,\n"
    "say; made when missing) and keeps only a salted hash of it in DATA_ROOT (keyhash.txt).\n"
    "From then on this key alone opens the teacher screens on every station of DATA_ROOT: the\n"
    "key made before it no longer does. Run it again when the key is lost.\n");

// True only when every byte was written and flushed. Flushing here matters because a full disk or
// closed pipe may show up only when the buffer is emptied.
bool say(std::FILE *stream, const QString &line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size()) &&
           std::fflush(stream) == 0;
}

int makeKey(const QString &dataRoot, const QString &keyFolder)
{
    const QString siteFile = platform::withTrailingSeparator(dataRoot) + QString::fromUtf8(SiteFileName);
    // Checked before a key is made, so a mistyped path is refused instead of receiving a hash in a
    // folder that is no data root.
    if (!QFileInfo(siteFile).isFile()) {
        say(stderr, toolText("kotowaza-data: %1 is no data root: it has no %2")
                        .arg(dataRoot, QString::fromUtf8(SiteFileName)));
        return ExitUsageOrEnvironment;
    }
    QString keyPath;
    try {
        keyPath = makeNewKey(dataRoot, keyFolder);
    } catch (const platform::FileError &e) {
        say(stderr, toolText("kotowaza-data: %1").arg(e.message()));
        return ExitUsageOrEnvironment;
    }
    // By now the new key has replaced the old one. A failed print still gives the error exit code,
    // but it does not bring the old key back.
    const bool told =
        printOut(toolText("the teacher's key: %1").arg(keyPath) + u'\n' +
                 toolText("its hash is kept in %1; the key made before no longer opens the teacher screens")
                     .arg(platform::withTrailingSeparator(dataRoot) + QString::fromUtf8(KeyHashFileName)) +
                 u'\n');
    return told ? ExitDone : ExitUsageOrEnvironment;
}

} // namespace

// Knows one subcommand, new. Complete arguments go to makeKey; what remains ends in the usage
// text, after the parser's message when there is one.
int keyCommand(const QStringList &arguments)
{
    // value(0) gives an empty string for an empty list, so a bare "key" needs no separate length
    // check.
    const bool making = arguments.value(0) == QStringLiteral("new");
    QString error;
    const CommandOptions options{{QStringLiteral("--to")}, {}, {QStringLiteral("--to")}, {}};
    // The word "new" is cut off first, or it would count as a positional argument and the test for
    // exactly one data root would fail.
    const std::optional<CommandLine> line =
        parseOptions(making ? arguments.mid(1) : arguments, options, error);
    if (making && line && line->help) return printHelp(newKeyHelp);
    if (making && line && line->positional.size() == 1 && line->values.contains(QStringLiteral("--to")))
        return makeKey(line->positional[0], line->value(QStringLiteral("--to")));
    // The error can be empty although the call is wrong, for example when --to is given without a
    // data root; the usage text alone is then shown.
    if (!error.isEmpty()) say(stderr, QStringLiteral("kotowaza-data key: ") + error);
    // "key --help" counts as a request and prints help, while a wrong call goes through
    // printUsage.
    return !making && line && line->help ? printHelp(keyUsage) : printUsage(keyUsage);
}
