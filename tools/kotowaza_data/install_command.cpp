// kotowaza-data install: a new installation for a school, from the files the package installs.
#include "tools/kotowaza_data/command_line.h"
#include "tools/kotowaza_data/commands.h"
#include "tools/kotowaza_data/installation.h"
#include "tools/kotowaza_data/tool_output.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

// QT_TRANSLATE_NOOP only marks the literal for the translation tools and leaves it unchanged; the
// lookup is left to toolText in printInstallHelp, which runs after main has loaded the
// translation.
const char *installHelp = QT_TRANSLATE_NOOP(
    "kotowaza-data",
    "usage: kotowaza-data install DIR --site-code 01234 --site-name NAME [--school-year-month 4]\n"
    "                             [--list-conditional] [--data-root PATH] [--key-to FOLDER]\n"
    "       kotowaza-data install DIR --data-root PATH\n"
    "Makes a new installation in DIR, which must be empty or missing: the program folder\n"
    "DIR/kotowaza with the program and the question file, the program menu\n"
    "DIR/起動/プログラムメニューc.exe, and DIR/パスデータ.txt.\n"
    "Without --data-root, or when PATH is missing or empty, it also makes a new data root\n"
    "(DIR/データ, or PATH on the classroom's shared drive) with 共通データ.txt for the site,\n"
    "a roster with 先生 alone, the criteria table, the sound folder, the folder for the results\n"
    "and a new teacher's key, written into FOLDER (a USB stick) or else DIR/キー, whose hash the\n"
    "data root keeps. --list-conditional lists the roster's students whose listed\n"
    "is conditional (item 3 of 共通データ.txt is then 1; without it they stay hidden).\n"
    "When PATH already is a data root, the installation is one more station on it and nothing\n"
    "in PATH changes. Exits with 2, leaving nothing behind, when it cannot make the installation.\n");

// The temporary byte array lives until the end of the full expression, so the pointer handed to
// fputs stays valid for the call.
void say(std::FILE *stream, const QString &text)
{
    std::fputs((text + u'\n').toUtf8().constData(), stream);
    std::fflush(stream);
}

// The help, the places the files of new installations are taken from, and the exit codes.
int printInstallHelp()
{
    QString help = toolText(installHelp);
    help += toolText("The program, the menu and the files new installations are made from are taken\n"
                     "from the first of these places that has the program:") +
            u'\n';
    const QString here = QCoreApplication::applicationDirPath();
    // bundleBeside falls back to the first place when no program is found, so a matching path
    // alone proves nothing; the isFile test below keeps "(found)" off the list in that case.
    const QString found = bundleBeside(here).program;
    for (const Bundle &place : bundlePlaces(here))
        help +=
            toolText("  %1, %2 and %3%4")
                .arg(place.program, place.menu, place.share,
                     place.program == found && QFileInfo(found).isFile() ? toolText(" (found)") : QString()) +
            u'\n';
    return printOut(help + exitCodeRule()) ? ExitDone : ExitUsageOrEnvironment;
}

} // namespace

// Parses, builds, then reports: makeInstallation returns normally only once the installation is
// finished, so the printed lines describe what is on disk. Wrong arguments and failed setups both
// arrive as SetupError and end in a message on stderr and the same exit code.
int installCommand(const QStringList &arguments)
{
    try {
        const InstallOptions options = parseInstallArguments(arguments);
        // Help is answered before makeInstallation, so it needs no folder argument and creates
        // nothing.
        if (options.help) return printInstallHelp();
        const Installation made =
            makeInstallation(options, bundleBeside(QCoreApplication::applicationDirPath()));
        // The installation stands; a status that cannot be said still fails the command.
        QStringList status{toolText("program folder: %1").arg(made.programFolder),
                           toolText("data root: %1 (%2)")
                               .arg(made.dataRoot, made.newDataRoot ? toolText("new") : toolText("shared"))};
        if (!made.keyFile.isEmpty()) status << toolText("the teacher's key: %1").arg(made.keyFile);
        // An empty keyFile means an existing data root was joined, since makeInstallation makes a
        // key for a new one alone. keyFolder can be empty too, when the shared settings name no
        // folder; the text then speaks of the folder typed in the panel.
        if (made.keyFile.isEmpty())
            status << toolText("the teacher's key is the shared data root's: the key panel first looks in %1 "
                               "(kotowaza-data key new %2 --to FOLDER makes a new key)")
                          .arg(made.keyFolder.isEmpty() ? toolText("the folder typed there") : made.keyFolder,
                               made.dataRoot);
        // keyOnStation just says that --key-to was not given, which also holds for a shared data
        // root because that option is refused there. The keyFile test limits this advice to a key
        // made in this run.
        if (!made.keyFile.isEmpty() && made.keyOnStation)
            status << toolText(
                          "Move the key to a USB stick and delete it from this station: until then anyone "
                          "at this station can open the teacher screens. (kotowaza-data key new %1 --to "
                          "STICK makes a new key on the stick, and the one here stops working.)")
                          .arg(made.dataRoot);
        if (!printOut(status.join(u'\n') + u'\n')) return ExitUsageOrEnvironment;
    } catch (const SetupError &e) {
        say(stderr, toolText("kotowaza-data install: %1").arg(e.message()));
        return ExitUsageOrEnvironment;
    }
    return ExitDone;
}
