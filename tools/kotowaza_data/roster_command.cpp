// kotowaza-data roster: the roster between the spreadsheet a teacher keeps and 新名簿.txt.
#include "core/config.h"
#include "platform/atomic_write.h"
#include "platform/file_error.h"
#include "platform/items.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"
#include "school/roster.h"
#include "tools/kotowaza_data/command_line.h"
#include "tools/kotowaza_data/commands.h"
#include "tools/kotowaza_data/roster_csv.h"
#include "tools/kotowaza_data/tool_output.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <set>
#include <sys/stat.h>

namespace {

// The text is only marked for translation here; the pointer holds the source text until it is
// printed.
const char *rosterUsage =
    QT_TRANSLATE_NOOP("kotowaza-data", "usage: kotowaza-data roster import LIST.csv DATA_ROOT\n"
                                       "       kotowaza-data roster export DATA_ROOT\n"
                                       "Each command takes --help.\n");

const char *importHelp = QT_TRANSLATE_NOOP(
    "kotowaza-data",
    "usage: kotowaza-data roster import LIST.csv DATA_ROOT\n"
    "Replaces 新名簿.txt in DATA_ROOT with the students of LIST.csv, a UTF-8 CSV (with or\n"
    "without a byte order mark) whose first line is number,name,birth_year,listed,note1,note2\n"
    "(the notes may be left out). number: 1..5000, each once; name: at most 20 characters;\n"
    "birth_year: four digits; listed: yes, no or conditional. Every line is checked first:\n"
    "when any is refused, each is reported with its line number, the roster stays as it was\n"
    "and the exit code is 1. Without a line named 先生 the roster's 先生 is kept. A roster that\n"
    "cannot be read is replaced all the same, after saying what is wrong with it. Results\n"
    "stay keyed by student number: a student left out keeps his or her records.\n");

const char *exportHelp = QT_TRANSLATE_NOOP(
    "kotowaza-data", "usage: kotowaza-data roster export DATA_ROOT\n"
                     "Prints 新名簿.txt of DATA_ROOT as the CSV that roster import reads, so the\n"
                     "list can be edited in a spreadsheet and imported again.\n");

// Takes bytes as they are; say adds the UTF-8 encoding and the line feed, so its callers pass text
// without one at the end.
void print(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

void say(std::FILE *stream, const QString &line)
{
    print(stream, (line + u'\n').toUtf8());
}

QString rosterFileOf(const QString &dataRoot)
{
    return platform::withTrailingSeparator(dataRoot) + QString::fromUtf8(RosterFileName);
}

// The permission bits of the file, in octal as chmod takes them ("644").
QString modeText(const QString &path)
{
    // lstat describes a link itself rather than its target and needs no right to read the file.
    // The mask removes the file type: 0100644 becomes "644", and a mode of 4 is padded to "004".
    // The text is empty when lstat fails.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0
               ? QString::number(info.st_mode & 07777, 8).rightJustified(3, u'0')
               : QString();
}

// The site settings file is what marks a folder as a data root. The refusal is printed here, so
// callers only return their exit code.
bool isDataRoot(const QString &dataRoot)
{
    if (QFile::exists(platform::withTrailingSeparator(dataRoot) + QString::fromUtf8(SiteFileName)))
        return true;
    say(stderr, toolText("kotowaza-data: %1 is no data root: it has no %2")
                    .arg(dataRoot, QString::fromUtf8(SiteFileName)));
    return false;
}

// Whether the site settings list the roster's conditional students (item 3 is 1).
bool listsConditional(const QString &dataRoot)
{
    // The reader hands out items in file order. The first two calls exist only to step over items
    // 1 and 2, so leaving one out would test the wrong item.
    platform::ItemReader site = platform::ItemReader::fromFile(
        platform::withTrailingSeparator(dataRoot) + QString::fromUtf8(SiteFileName), SiteFileLimit);
    site.number();
    site.text();
    return site.number() == 1;
}

// Students marked conditional do not show on the student list unless the site lists them,
// which a teacher who just imported them would not guess. Empty when there is nothing to say.
QString conditionalListingNote(const std::vector<RosterEntry> &entries, const QString &dataRoot)
{
    // Status 2 is the conditional one, as in the order yes, no, conditional of ListedWords.
    const auto conditional = std::count_if(entries.begin(), entries.end(),
                                           [](const RosterEntry &entry) { return entry.status == 2; });
    // The count is tested first, so the site settings are read only when there are conditional
    // students.
    if (conditional == 0 || listsConditional(dataRoot)) return QString();
    return toolText("%1 %2 listed conditional and stay off the student list: item 3 of %3 "
                    "(ConditionalListing) is 0.\nSet it to 1 to list them (a new data root gets it "
                    "from kotowaza-data install --list-conditional).")
               .arg(QString::number(conditional),
                    conditional == 1 ? toolText("student is") : toolText("students are"),
                    platform::withTrailingSeparator(dataRoot) + QString::fromUtf8(SiteFileName)) +
           u'\n';
}

// Both paths and the whole list are checked before anything is written, so up to
// writeCp932FileAtomically each return leaves the roster as it was. After it only the report on
// standard output remains.
int importRoster(const QString &csvPath, const QString &dataRoot)
{
    if (!isDataRoot(dataRoot)) return ExitUsageOrEnvironment;
    QByteArray csv;
    try {
        // The list is read before the roster is looked at; RosterCsvLimit bounds what is held in
        // memory.
        csv = platform::readRegularFile(csvPath, RosterCsvLimit);
    } catch (const platform::FileError &e) {
        say(stderr, toolText("kotowaza-data: %1").arg(e.message()));
        return ExitUsageOrEnvironment;
    }
    const QString rosterFile = rosterFileOf(dataRoot);
    // Not even read: a FIFO would never answer, a link would take the roster elsewhere.
    if (const QString refused = platform::refusedTargetReason(rosterFile); !refused.isEmpty()) {
        // The FileError is built only for its message, which joins the path and the reason;
        // nothing is thrown.
        say(stderr,
            QStringLiteral("kotowaza-data: %1").arg(platform::FileError(rosterFile, refused).message()));
        return ExitUsageOrEnvironment;
    }
    try {
        // Stays empty when there is no roster or it cannot be read. Then there is no 先生 to keep,
        // no spare values to carry over and no student to count as removed.
        std::vector<RosterEntry> current;
        // A broken roster stops every station, so the import that mends it must go ahead.
        try {
            // The temporary RosterFile lives as long as the loop, because the loop binds to its
            // member lines, so the entries can be moved out of it.
            if (QFile::exists(rosterFile))
                for (RosterLine &line : readRosterFile(rosterFile).lines)
                    current.push_back(std::move(line.entry));
        } catch (const platform::FileError &e) {
            // Only a warning: this inner catch ends here and the import goes on with an empty
            // current list.
            say(stderr, toolText("kotowaza-data: the current roster cannot be read, so the list replaces "
                                 "it whole (先生 too, unless the list has that line):\n%1")
                            .arg(e.message()));
        }
        // current is needed again below to count the removed students; the import takes it as
        // const and leaves it whole.
        const RosterImport import = importRosterCsv(csv, current);
        if (!import.faults.empty()) {
            std::set<int> refused;
            for (const RosterFault &fault : import.faults) {
                say(stderr,
                    toolText("%1 line %2: %3").arg(csvPath, QString::number(fault.line), fault.problem));
                refused.insert(fault.line);
            }
            say(stderr, toolText("%1 %2 refused; %3 is unchanged")
                            .arg(QString::number(refused.size()),
                                 refused.size() == 1 ? toolText("line") : toolText("lines"), rosterFile));
            // Leaves before the write, which is what makes the "is unchanged" message true.
            return ExitInputRefused;
        }
        // The mode of a roster this account cannot read is not passed on; the teacher is told why.
        const int readError = platform::readErrorOf(rosterFile);
        // Taken before the write, as the path names the new file afterwards. The later call of
        // modeText on the same path gives the new mode.
        const QString oldMode = modeText(rosterFile);
        // A FileError from here goes to the outer catch and gives ExitUsageOrEnvironment.
        platform::writeCp932FileAtomically(rosterFile, rosterText(import.entries));
        // The report is gathered in one string and printed at the end, so nothing claims success
        // before the write has returned.
        QString status = toolText("%1: %2 lines written%3")
                             .arg(rosterFile, QString::number(import.entries.size()),
                                  import.teacherKept ? toolText(", 先生 kept") : QString()) +
                         u'\n';
        // readError is non-zero when the old roster could not be read. The numbers in the text,
        // not their order, tie the values to their places: %3 is the old mode and %2 the system's
        // reason.
        if (readError)
            status +=
                toolText("%1: the old roster's mode %3 did not let it be read (%2), so the new one has the "
                         "default mode %4 instead")
                    .arg(rosterFile, platform::systemErrorText(readError), oldMode, modeText(rosterFile)) +
                u'\n';
        // A count of 0 adds no line, as after a first import or an unreadable roster.
        if (const int removed = removedStudents(current, import.entries))
            status += toolText("%1 %2 removed; their records are kept")
                          .arg(QString::number(removed),
                               removed == 1 ? toolText("student") : toolText("students")) +
                      u'\n';
        status += conditionalListingNote(import.entries, dataRoot);
        // The roster is written; a status that cannot be said still fails the command.
        if (!printOut(status)) return ExitUsageOrEnvironment;
    } catch (const platform::FileError &e) {
        // Takes a FileError from any step of the outer try except reading the current roster,
        // which has its own catch.
        say(stderr, toolText("kotowaza-data: %1").arg(e.message()));
        return ExitUsageOrEnvironment;
    }
    return ExitDone;
}

// Standard output carries the CSV alone, so it can be redirected to a file; notes and errors go to
// standard error.
int exportRoster(const QString &dataRoot)
{
    if (!isDataRoot(dataRoot)) return ExitUsageOrEnvironment;
    const QString rosterFile = rosterFileOf(dataRoot);
    try {
        // An unreadable roster ends the export, where the import only warns: here there would be
        // nothing to print.
        const RosterFile roster = readRosterFile(rosterFile);
        const RosterExport csv = exportRosterCsv(roster.lines);
        QString error;
        // The close is part of the check, because an error can stay hidden in the buffer until
        // then.
        if (!platform::writeToStream(stdout, csv.csv, error) || !platform::closeStandardOutput(error)) {
            say(stderr, toolText("kotowaza-data: cannot write the CSV to standard output: %1").arg(error));
            return ExitUsageOrEnvironment;
        }
        // Notes come after the CSV has been written, so a failed write is reported without them.
        // Those from reading the file stand before those from converting it.
        for (const QString &note : roster.notes + csv.notes) say(stderr, toolText("kotowaza-data: ") + note);
    } catch (const platform::FileError &e) {
        say(stderr, toolText("kotowaza-data: %1").arg(e.message()));
        return readFailureExit(e);
    }
    return ExitDone;
}

} // namespace

int rosterCommand(const QStringList &arguments)
{
    const QString command = arguments.value(0);
    const bool importing = command == QStringLiteral("import");
    const bool known = importing || command == QStringLiteral("export");
    QString error;
    // The command word is dropped only when it is known, so that "roster --help" is parsed as an
    // option.
    const std::optional<CommandLine> line = parseOptions(known ? arguments.mid(1) : arguments, {}, error);
    if (known && line && line->help) return printHelp(importing ? importHelp : exportHelp);
    // Import needs two paths and export one. A wrong count falls through to the last line, which
    // prints the general usage.
    if (importing && line && line->positional.size() == 2)
        return importRoster(line->positional[0], line->positional[1]);
    if (!importing && known && line && line->positional.size() == 1) return exportRoster(line->positional[0]);
    // Help without a command is an answer to a request, so it goes through printHelp; the other
    // cases that reach this line are wrong calls.
    return !known && line && line->help ? printHelp(rosterUsage) : printUsage(rosterUsage);
}
