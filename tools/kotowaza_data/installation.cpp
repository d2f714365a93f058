/*
 * Turns the install arguments into a finished installation on disk, or into a SetupError that says
 * why not. parseInstallArguments checks each value on its own, bundleBeside picks the source
 * files, and makeInstallation judges the two folders together with the options before it creates
 * anything. It then copies the program, writes the path settings and, for a new data root, its
 * settings, roster, criteria, sounds and key, in that order. An Undo object notes each top folder
 * as it is made and clears it again unless the final read-back succeeds. File errors from the
 * platform layer are turned into SetupError on the way out.
 */
#include "tools/kotowaza_data/installation.h"

#include "core/config.h"
#include "core/criteria.h"
#include "core/shared_settings.h"
#include "core/sounds.h"
#include "platform/atomic_write.h"
#include "platform/file_error.h"
#include "platform/items.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"
#include "school/question_file.h"
#include "school/roster.h"
#include "teacher/key_secret.h"
#include "tools/kotowaza_data/command_line.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>
#include <vector>

// toStdString gives UTF-8, which is what message() decodes again, so Japanese paths and names
// survive the trip through what().
SetupError::SetupError(const QString &message) : std::runtime_error(message.toStdString()) {}

namespace {

// The program's folder and file; its folder name also names its data folder in the data root.
const QString ProgramName = QStringLiteral("kotowaza");
constexpr int DefaultSchoolYearMonth = 4;
// The program is the largest file of the bundle, a few megabytes.
constexpr qint64 BundledFileLimit = 256 * 1024 * 1024;
// Only makes a grade label, which a grown-up has none of.
constexpr int TeacherBirthYear = 1980;

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Keeps just the last path component of the companion path, so the same name serves in the
// bundle's share folder and in the new program folder.
QString questionFileName()
{
    return QFileInfo(questionCompanionPath(utf8(QuestionFileName))).fileName();
}

// A text a settings file can hold: quoted items end at the next double quote.
void checkSettingText(const QString &option, const QString &value)
{
    if (value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r'))
        throw SetupError(toolText("%1 must not hold a double quote or a line break").arg(option));
    // The encoded bytes are thrown away: the call is made for its exception, so that an unwritable
    // character is reported with the option's name before any folder exists.
    try {
        platform::encodeCp932(value, QString());
    } catch (const platform::FileError &) {
        throw SetupError(
            toolText("%1 \"%2\" has characters that code page 932 cannot write").arg(option, value));
    }
}

// Resolves against the current directory and tidies the path as text, without following links:
// "new/../school/" typed in /home/t becomes /home/t/school. The trailing slash goes, so callers
// add their own separator.
QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A plain file in the way counts as not empty. Hidden and system entries are asked for explicitly
// because Undo later deletes everything in a folder that passed this test; a dotfile overlooked
// here would be lost with a failed install.
bool emptyOrMissing(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) return true;
    return info.isDir() &&
           QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// What the installation has made so far, removed again unless it is finished.
class Undo {
public:
    Undo() = default;
    // A copy would carry the same steps and remove the folders a second time, even after the
    // original was finished.
    Undo(const Undo &) = delete;
    Undo &operator=(const Undo &) = delete;
    ~Undo()
    {
        // The newest step goes first, because a data root can lie inside the installation folder
        // that was noted before it.
        for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
            QDir dir(it->folder);
            // A folder that was there before the install stays and only loses its contents, which
            // are all new since it was empty at the start.
            if (it->keepFolder) {
                for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                                QDir::Hidden | QDir::System)) {
                    // A link to a folder is removed as a link; following it would delete files
                    // outside the installation.
                    if (entry.isDir() && !entry.isSymLink())
                        QDir(entry.filePath()).removeRecursively();
                    else
                        QFile::remove(entry.filePath());
                }
            } else {
                dir.removeRecursively();
            }
        }
    }

    // Makes the folder with its missing parents; an existing folder is emptied again.
    void makeFolder(const QString &folder)
    {
        // Climbs to the highest missing folder, so that undoing also takes away the parents mkpath
        // adds. With only /srv present, /srv/school/data/ climbs to /srv/school, and that is what
        // gets removed. For an existing folder the loop does not run and top stays the folder
        // itself. The path must be absolute, so that the climb ends at an existing root.
        QString top = folder;
        while (!QFileInfo::exists(QFileInfo(top).path())) top = QFileInfo(top).path();
        const bool existed = QFileInfo::exists(top);
        // Noted first: mkpath may make some parents before it fails.
        m_steps.push_back({existed ? folder : top, existed});
        if (!QDir().mkpath(folder)) throw SetupError(toolText("cannot make the folder %1").arg(folder));
    }
    // With no steps left the destructor has nothing to remove, so this belongs after the last
    // thing that can fail.
    void finish() { m_steps.clear(); }

private:
    struct Step {
        QString folder;
        // True when the folder existed before the install: it is emptied but not removed.
        bool keepFolder;
    };
    std::vector<Step> m_steps;
};

// The copy is written as every file of the installation is: whole or not at all. It gets
// the user's umask; a program stays one.
void copyFile(const QString &from, const QString &to)
{
    // The whole file is held in memory, which is why a size limit is passed.
    const QByteArray bytes = platform::readRegularFile(from, BundledFileLimit);
    platform::AtomicFileWrite copy(to);
    copy.write(bytes);
    struct stat made {};
    // Each read bit is copied to the execute bit two places lower, so whoever may read the program
    // may run it: 0644 gives 0644 | 0111 = 0755, and 0600 gives 0700. Starting from the new file's
    // own mode keeps the umask in force. It happens before commit, so the file already has its
    // mode when it takes its final name.
    if ((QFile::permissions(from) & QFileDevice::ExeOwner) && ::fstat(copy.descriptor(), &made) == 0)
        ::fchmod(copy.descriptor(), (made.st_mode & 0666) | ((made.st_mode & 0444) >> 2));
    copy.commit();
}

// mkdir makes one level and fails when the name is already there, so the parent must exist and a
// clash stops the install.
void makeFolderIn(const QString &parent, const QString &name)
{
    if (!QDir(parent).mkdir(name))
        throw SetupError(toolText("cannot make the folder %1/%2").arg(parent, name));
}

// Item 1 is the data root and items 2 to 10 are zeros, each on its own line, ten lines in total.
QString pathSettingsText(const QString &dataRootSetting)
{
    platform::ItemWriter writer;
    writer.text(dataRootSetting);
    writer.endLine();
    for (int item = 2; item <= 10; ++item) {
        writer.number(0);
        writer.endLine();
    }
    return writer.result();
}

QString teacherRosterText()
{
    RosterEntry teacher;
    teacher.Bangou = TeacherNumber;
    teacher.birthYear = TeacherBirthYear;
    teacher.name = fixedRosterText(QStringLiteral("先生"));
    return rosterText({teacher});
}

// Expects dataRoot to exist, to be empty and to end in a separator, since file names are appended
// to it directly. A FileError thrown here is left for makeInstallation to convert.
void makeDataRoot(const QString &dataRoot, const QString &keyFolder, const InstallOptions &options,
                  const Bundle &bundle)
{
    SharedSettings site;
    site.schoolYearStartMonth = options.schoolYearMonth.value_or(DefaultSchoolYearMonth);
    // Code and name share one string with no separator, such as "01234" and "本校" giving "01234本校".
    // This works because parseInstallArguments lets through exactly five digits.
    site.site = options.siteCode + options.siteName;
    site.conditionalListing = options.listConditional ? 1 : 0;
    site.keyFolder = keyFolder;
    // This file is what marks the folder as a data root: makeInstallation and the key command both
    // look for it.
    site.write(dataRoot + utf8(SiteFileName));
    platform::writeCp932FileAtomically(dataRoot + utf8(RosterFileName), teacherRosterText());

    makeFolderIn(dataRoot, ProgramName);
    copyFile(bundle.share + utf8(CriteriaFileName), dataRoot + ProgramName + u'/' + utf8(CriteriaFileName));

    const QString sounds = utf8(SoundFolderName);
    makeFolderIn(dataRoot, sounds);
    const QDir bundled(bundle.share + sounds);
    // Takes the plain files directly in the sound folder; subfolders are not copied. The sound
    // table comes along here, and makeInstallation has already checked that it exists.
    for (const QString &file : bundled.entryList(QDir::Files))
        copyFile(bundled.filePath(file), dataRoot + sounds + u'/' + file);
}

// An existing data root is read by the program's own loaders, in the order of the program's
// start, before anything is made: a file there that the stations could not read (a FIFO, a
// device, a broken line) stops the install with nothing left behind.
void checkDataRoot(const QString &dataRoot)
{
    // The values read are dropped; what counts is whether a loader throws.
    try {
        SharedSettings::read(dataRoot + utf8(SiteFileName));
        CriteriaTable criteria{};
        loadCriteria(dataRoot + ProgramName + u'/' + utf8(CriteriaFileName), criteria);
        SoundSlots sounds{};
        loadSoundTable(dataRoot + utf8(SoundFolderName) + u'/' + utf8(SoundTableFileName), sounds);
        readRosterFile(dataRoot + utf8(RosterFileName));
    } catch (const platform::FileError &e) {
        throw SetupError(e.message());
    }
}

// The key folder the data root's settings name, as the key panel finds it from this
// installation (a relative folder is taken from the installation).
QString readKeyFolderSetting(const QString &dataRoot, const QString &installationFolder)
{
    const QString setting = SharedSettings::read(dataRoot + utf8(SiteFileName)).keyFolder;
    // An empty setting stays empty instead of turning into the installation folder, so
    // installCommand can tell that no folder is named.
    return setting.isEmpty() ? QString() : platform::folderFromSetting(setting, installationFolder);
}

} // namespace

InstallOptions parseInstallArguments(const QStringList &arguments)
{
    // Names in the first list take a value and the one in the second is a switch; they are read
    // below with value() and has().
    const CommandOptions accepted{{QStringLiteral("--site-code"), QStringLiteral("--site-name"),
                                   QStringLiteral("--school-year-month"), QStringLiteral("--data-root"),
                                   QStringLiteral("--key-to")},
                                  {QStringLiteral("--list-conditional")},
                                  {},
                                  {}};
    QString error;
    const std::optional<CommandLine> line = parseOptions(arguments, accepted, error);
    if (!line) throw SetupError(error);
    InstallOptions options;
    // Returned before the other checks, so --help works even without an installation folder.
    options.help = line->help;
    if (options.help) return options;
    if (line->positional.size() > 1)
        throw SetupError(toolText("one installation folder only, not also %1").arg(line->positional[1]));
    options.folder = line->install;
    options.listConditional = line->has(QStringLiteral("--list-conditional"));
    // Asking whether the option was given, not whether its value is empty, makes an explicit empty
    // value an error here and in the options below instead of passing for an absent one.
    if (line->values.contains(QStringLiteral("--site-code"))) {
        const QString value = line->value(QStringLiteral("--site-code"));
        // The program takes five characters as the site code only when they are a number other than 0.
        const bool digits = value.size() == 5 && std::all_of(value.begin(), value.end(),
                                                             [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digits || value == QStringLiteral("00000"))
            throw SetupError(
                toolText("--site-code must be five digits other than 00000, not \"%1\"").arg(value));
        options.siteCode = value;
    }
    if (line->values.contains(QStringLiteral("--site-name"))) {
        const QString value = line->value(QStringLiteral("--site-name"));
        // Trimming serves the test only; the name is stored with its spaces as given.
        if (value.trimmed().isEmpty()) throw SetupError(toolText("--site-name must not be empty"));
        checkSettingText(QStringLiteral("--site-name"), value);
        options.siteName = value;
    }
    if (line->values.contains(QStringLiteral("--school-year-month"))) {
        const QString value = line->value(QStringLiteral("--school-year-month"));
        bool number = false;
        // toInt returns 0 and clears the flag for text that is no number, so "April" is refused
        // just as 0 and 13 are.
        const int month = value.toInt(&number);
        if (!number || month < 1 || month > 12)
            throw SetupError(toolText("--school-year-month must be a month 1..12, not \"%1\"").arg(value));
        options.schoolYearMonth = month;
    }
    if (line->values.contains(QStringLiteral("--key-to"))) {
        options.keyFolder = line->value(QStringLiteral("--key-to"));
        if (options.keyFolder.isEmpty()) throw SetupError(toolText("--key-to must not be empty"));
        checkSettingText(QStringLiteral("--key-to"), options.keyFolder);
    }
    if (line->values.contains(QStringLiteral("--data-root"))) {
        const QString value = line->value(QStringLiteral("--data-root"));
        if (value.isEmpty()) throw SetupError(toolText("--data-root must not be empty"));
        checkSettingText(QStringLiteral("--data-root"), value);
        options.dataRoot = value;
    }
    // Checked last, so a wrong option value is reported before a missing folder.
    if (options.folder.isEmpty()) throw SetupError(toolText("the installation folder is missing"));
    return options;
}

std::vector<Bundle> bundlePlaces(const QString &executableFolder)
{
    // From a tool in /usr/bin the prefix becomes /usr/, and the program is expected at
    // /usr/lib/kotowaza/kotowaza.
    const QString prefix = QDir::cleanPath(executableFolder + QStringLiteral("/..")) + u'/';
    std::vector<Bundle> places{{prefix + QStringLiteral("lib/kotowaza/kotowaza"),
                                prefix + QStringLiteral("lib/kotowaza/kotowaza-menu"),
                                prefix + QStringLiteral("share/kotowaza/")}};
#ifdef KOTOWAZA_BUILD_PROGRAM
    // The build tree the tool was built in, as paths relative to the tool's folder.
    const auto built = [&](const char *relative) {
        return QDir::cleanPath(executableFolder + u'/' + utf8(relative));
    };
    places.push_back(
        {built(KOTOWAZA_BUILD_PROGRAM), built(KOTOWAZA_BUILD_MENU), built(KOTOWAZA_BUILD_SHARE) + u'/'});
#endif
    return places;
}

Bundle bundleBeside(const QString &executableFolder)
{
    const std::vector<Bundle> places = bundlePlaces(executableFolder);
    // The program alone decides the place; makeInstallation checks the menu and the shared files
    // itself. The fallback below is valid because bundlePlaces always returns at least the
    // package's place, and its paths then appear in the error message.
    for (const Bundle &place : places)
        if (QFileInfo(place.program).isFile()) return place;
    return places.front();
}

Installation makeInstallation(const InstallOptions &options, const Bundle &bundle)
{
    const QString sounds = utf8(SoundFolderName) + u'/';
    // Every required source is checked before the first folder is made, so an incomplete bundle is
    // reported by file name.
    for (const QString &file :
         {bundle.program, bundle.menu, bundle.share + questionFileName(),
          bundle.share + utf8(CriteriaFileName), bundle.share + sounds + utf8(SoundTableFileName)})
        if (!QFileInfo(file).isFile())
            throw SetupError(toolText("the bundled file %1 is missing (install works from the files the "
                                      "package installs, or from a finished build)")
                                 .arg(file));

    const QString folder = absolute(options.folder);
    if (!emptyOrMissing(folder))
        throw SetupError(
            toolText("%1 is not empty: an existing installation is never overwritten").arg(folder));
    const QString dataRoot = platform::withTrailingSeparator(
        absolute(options.dataRoot.isEmpty() ? folder + u'/' + utf8(OwnDataRootName) : options.dataRoot));
    // The settings file alone decides between making and joining a data root. An empty folder on a
    // shared drive therefore becomes a new root, while a filled one without that file is refused.
    const bool newDataRoot = !QFileInfo::exists(dataRoot + utf8(SiteFileName));
    if (newDataRoot) {
        if (!emptyOrMissing(dataRoot))
            throw SetupError(toolText("%1 is no data root (it has no %2) and is not empty")
                                 .arg(dataRoot, utf8(SiteFileName)));
        if (options.siteCode.isEmpty() || options.siteName.isEmpty())
            throw SetupError(toolText("a new data root needs --site-code and --site-name"));
    } else if (!options.siteCode.isEmpty() || !options.siteName.isEmpty() || options.schoolYearMonth ||
               options.listConditional) {
        throw SetupError(toolText("%1 is a data root already and keeps its settings: leave out --site-code, "
                                  "--site-name, --school-year-month and --list-conditional")
                             .arg(dataRoot));
    } else if (!options.keyFolder.isEmpty()) {
        throw SetupError(
            toolText("%1 is a data root already and keeps its key: leave out --key-to (kotowaza-data "
                     "key new makes a new key)")
                .arg(dataRoot));
    } else {
        checkDataRoot(dataRoot);
    }

    // From here on any exception that leaves the function runs this destructor, including the
    // SetupError thrown by makeFolderIn and the one made from a FileError below.
    Undo undo;
    QString keyFile;
    QString keyFolder;
    const QString programFolder = folder + u'/' + ProgramName + u'/';
    try {
        undo.makeFolder(folder);
        makeFolderIn(folder, ProgramName);
        copyFile(bundle.program, programFolder + ProgramName);
        copyFile(bundle.share + questionFileName(), programFolder + questionFileName());
        makeFolderIn(folder, utf8(MenuFolderName));
        copyFile(bundle.menu, folder + u'/' + utf8(MenuFolderName) + u'/' + utf8(MenuFileName));
        // A data root of its own is written relative, so the installation may move.
        const QString dataRootSetting = options.dataRoot.isEmpty() ? utf8(OwnDataRootName) + u'/' : dataRoot;
        platform::writeCp932FileAtomically(folder + u'/' + utf8(PathFileName),
                                           pathSettingsText(dataRootSetting));
        if (newDataRoot) {
            undo.makeFolder(dataRoot);
            // Made absolute because it is stored in the settings, where a relative folder would be
            // taken from the installation and not from the directory the command was run in.
            const QString newKeyFolder = options.keyFolder.isEmpty() ? folder + u'/' + utf8(KeyFolderName)
                                                                     : absolute(options.keyFolder);
            makeDataRoot(dataRoot, newKeyFolder, options, bundle);
            // The data root has to be in place first, since the key's hash is kept there. The key
            // goes to the same folder makeDataRoot has just written into the settings, so the key
            // panel looks where the key is.
            keyFile = makeNewKey(dataRoot, newKeyFolder);
        }
        // What the program will read at its start, read now by its own loaders.
        loadConfiguration(programFolder);
        readRosterFile(dataRoot + utf8(RosterFileName));
        readQuestionRows(programFolder + questionFileName());
        keyFolder = readKeyFolderSetting(dataRoot, folder);
    } catch (const platform::FileError &e) {
        throw SetupError(e.message());
    }
    // Reached only after the loaders have accepted the result; a file they reject still undoes the
    // folders.
    undo.finish();
    return {programFolder, dataRoot, newDataRoot, keyFile, options.keyFolder.isEmpty(), keyFolder};
}
