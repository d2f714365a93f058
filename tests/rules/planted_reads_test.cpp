// Every file the program and kotowaza-data read lives in a folder that others may write. Where
// one of them is a FIFO, a device, a folder, a huge file or a link to something endless, the
// reader must answer with a message that names the file, at once, and touch nothing.
#include "core/config.h"
#include "core/criteria.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "core/sounds.h"
#include "platform/file_error.h"
#include "school/question_file.h"
#include "school/roster.h"
#include "teacher/key_gate.h"
#include "tests/support/installation.h"
#include "tests/support/planted_targets.h"
#include "tests/support/tool_run.h"
#include "tests/support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The message a read gave, empty when it went through.
QString messageOf(const std::function<void()> &read)
{
    // Only a FileError becomes text. Another exception passes through and fails the test, since a
    // reader must report its trouble as a FileError.
    try {
        read();
    } catch (const platform::FileError &e) {
        return e.message();
    }
    return QString();
}

// One row of the table that the first test walks through, pairing the place of a file with the
// call that reads it.
struct Reader {
    const char *name;
    // Where the file is read, in the installation.
    std::function<QString(const TempInstallation &)> path;
    // Returns the message of the refusal, or an empty string when the read went through.
    std::function<QString(const TempInstallation &)> read;
};

// Loads the whole configuration from a clean start. Shared state and profile are global, so values
// from an earlier case would otherwise still be there. One call reads several files, which is why
// four rows of the table use this function; the path in the message tells which of them was
// refused.
QString loadConfigurationOf(const TempInstallation &install)
{
    resetSharedState();
    programProfile() = ProgramProfile{};
    return messageOf([&] { loadConfiguration(install.programFolder()); });
}

// Built once and kept for the whole run. The rows take the installation as an argument, because
// each case works on a new one.
const std::vector<Reader> &programReaders()
{
    static const std::vector<Reader> readers{
        {"path file", [](const TempInstallation &i) { return i.root() + QString::fromUtf8(PathFileName); },
         loadConfigurationOf},
        {"site file",
         [](const TempInstallation &i) { return i.dataRoot() + QString::fromUtf8(SiteFileName); },
         loadConfigurationOf},
        {"criteria file",
         [](const TempInstallation &i) {
             return i.programDataFolder() + QString::fromUtf8(CriteriaFileName);
         },
         loadConfigurationOf},
        {"sound table",
         [](const TempInstallation &i) { return i.soundFolder() + QString::fromUtf8(SoundTableFileName); },
         loadConfigurationOf},
        {"roster", [](const TempInstallation &i) { return i.dataRoot() + QString::fromUtf8(RosterFileName); },
         [](const TempInstallation &i) {
             return messageOf([&] { readRosterFile(i.dataRoot() + QString::fromUtf8(RosterFileName)); });
         }},
        {"question file",
         [](const TempInstallation &i) {
             // The target is planted at the companion path, while the read below is given the path
             // of the question file itself. The message therefore has to name the companion, not
             // the path that was passed in.
             return questionCompanionPath(i.programFolder() + QString::fromUtf8(QuestionFileName));
         },
         [](const TempInstallation &i) {
             // Only the message counts here; the table is thrown away with whatever the read put
             // in it.
             QuestionTable table;
             return messageOf(
                 [&] { readQuestionFile(i.programFolder() + QString::fromUtf8(QuestionFileName), table); });
         }},
        {"key file", [](const TempInstallation &i) { return i.root() + QStringLiteral("キー/keypass.txt"); },
         [](const TempInstallation &i) {
             // The key panel shows the file looked for above the problem.
             const QString folder = i.root() + QStringLiteral("キー");
             // checkKey hands its problem back in a field, so the text is taken from there and not
             // through messageOf.
             const QString problem = checkKey(folder, i.programFolder(), i.dataRoot()).problem;
             // An empty problem stays empty, because adding the path would make a successful check
             // look like a refusal that names its file.
             return problem.isEmpty() ? problem : keyFilePath(folder, i.programFolder()) + u'\n' + problem;
         }},
    };
    return readers;
}

} // namespace

TEST(PlantedReads, TheProgramNamesTheFileAndTouchesNothing)
{
    for (const Reader &reader : programReaders()) {
        for (const PlantedCase &planted : plantedReadCases()) {
            // A new installation for each pair of reader and target, so that nothing a case leaves
            // behind can change the next one.
            const TempInstallation install;
            const QString path = reader.path(install);
            // The installed file has to go before the target can take its path. mkpath then
            // creates the folder where there is none and does nothing where it exists.
            QFile::remove(path);
            QDir().mkpath(QFileInfo(path).path());
            // Declared after the installation and so destroyed before it, while the folder around
            // the target is still there.
            const PlantedTarget target(planted.kind, path);
            const std::string step = std::string(reader.name) + ", " + planted.name;
            if (!target.made()) {
                // Printed by hand, since GTEST_SKIP would leave the whole test at the first target
                // that cannot be made here.
                std::cout << "[ skipped  ] " << step << ": " << target.skipReason().toStdString() << '\n';
                continue;
            }
            // Declared outside the block, so that the watchdog covers the read alone and is gone
            // before the checks run.
            QString message;
            {
                // Opening a FIFO that has no writer can block forever; the step name tells which
                // case was being read.
                const Watchdog watchdog(step);
                message = reader.read(install);
            }
            // A link to a readable file is read like the file; what it holds decides.
            if (planted.kind != Planted::LinkToFileOutside) {
                EXPECT_TRUE(message.contains(path)) << step << ": " << message.toStdString();
            }
            // Holds for the link to an outside file too: it may be read, but it must not change.
            EXPECT_EQ(target.change(), QString()) << step;
        }
    }
}

TEST(PlantedReads, TheToolRefusesWithExitCodeTwo)
{
    // One command line of the tool and the file to spoil for it. The arguments come from a
    // function because the paths are known only once the installation exists.
    struct Command {
        const char *name;
        QString planted; // relative to the installation's root
        std::function<QStringList(const TempInstallation &)> arguments;
    };
    // Some commands are given the planted file by name. Others, such as the report, get only a
    // folder and find the file themselves, yet the message must still hold its full path.
    const Command commands[] = {
        {"roster import", QStringLiteral("list.csv"),
         [](const TempInstallation &i) {
             return QStringList{QStringLiteral("roster"), QStringLiteral("import"),
                                i.root() + QStringLiteral("list.csv"), i.dataRoot()};
         }},
        {"roster export", QStringLiteral("data/新名簿.txt"),
         [](const TempInstallation &i) {
             return QStringList{QStringLiteral("roster"), QStringLiteral("export"), i.dataRoot()};
         }},
        {"questions encode", QStringLiteral("plain.csv"),
         [](const TempInstallation &i) {
             return QStringList{QStringLiteral("questions"), QStringLiteral("encode"),
                                i.root() + QStringLiteral("plain.csv"), i.root() + QStringLiteral("out.ccc")};
         }},
        {"report", QStringLiteral("data/共通データ.txt"),
         [](const TempInstallation &i) {
             return QStringList{QStringLiteral("report"),    i.root(),
                                QStringLiteral("--student"), QStringLiteral("1"),
                                QStringLiteral("--pdf"),     i.root() + QStringLiteral("out.pdf")};
         }},
        {"install on a data root", QStringLiteral("data/kotowaza/タイム回数データ.txt"),
         [](const TempInstallation &i) {
             // The station folder does not exist yet. The planted file lies in the data root it is
             // to be joined to, so a refusal must come without the folder being created.
             return QStringList{QStringLiteral("install"), i.root() + QStringLiteral("station"),
                                QStringLiteral("--data-root"), i.dataRoot()};
         }},
    };
    for (const Command &command : commands) {
        for (const PlantedCase &planted : plantedReadCases()) {
            if (planted.kind == Planted::LinkToFileOutside) continue; // read like any file
            const TempInstallation install;
            // Gives each command a roster of one line. This has to come before the removal below,
            // because for the roster export it is this very file that makes way for the target.
            install.write(QStringLiteral("data/新名簿.txt"),
                          QStringLiteral("1,2014,0,0,\"山田　花子\",0,\"\",\"\"\r\n"));
            const QString path = install.root() + command.planted;
            QFile::remove(path);
            const PlantedTarget target(planted.kind, path);
            const std::string step = std::string(command.name) + ", " + planted.name;
            if (!target.made()) continue; // a device node needs root
            // The tool runs as a process of its own, so its exit code and standard error are what
            // a caller would see. KOTOWAZA_DATA has to be a string literal, as QStringLiteral
            // accepts nothing else.
            const ToolRun run = runTool(QStringLiteral(KOTOWAZA_DATA), command.arguments(install));
            EXPECT_EQ(run.exitCode, 2) << step << ": " << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(path)) << step << ": " << run.err.toStdString();
            EXPECT_EQ(target.change(), QString()) << step;
            // Nothing of a new installation is left behind.
            EXPECT_FALSE(QFileInfo::exists(install.root() + QStringLiteral("station"))) << step;
        }
    }
}
