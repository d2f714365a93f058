#pragma once

// A new installation for a school: the program folder, パスデータ.txt and, unless the station
// joins an existing shared data root, a new data root with its settings.

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

// Why an installation was not made; nothing of it is left behind.
class SetupError : public std::runtime_error {
public:
    explicit SetupError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

struct InstallOptions {
    QString folder;                     // the installation, empty or missing
    QString siteCode;                   // five digits, for a new data root
    QString siteName;                   // for a new data root
    std::optional<int> schoolYearMonth; // 4 when not given
    QString dataRoot;                   // empty: a data root of its own inside the installation
    bool listConditional = false; // list the roster's conditional students (item 3 of 共通データ.txt)
    QString keyFolder;            // where a new data root's key goes; empty: the installation's キー
    bool help = false;            // --help: nothing else is read
};
// The arguments after "install". Throws SetupError for a wrong or missing one.
InstallOptions parseInstallArguments(const QStringList &arguments);

// The files installations are made from.
struct Bundle {
    QString program; // the program file, copied into every program folder
    QString menu;    // the family's program menu, copied into 起動 of every installation
    QString share;   // the question file, criteria table and sound folder
};
// Where kotowaza-data looks for them, in this order: the package puts kotowaza-data in bin/,
// the program and the menu (as kotowaza-menu) in lib/kotowaza/ and the rest in
// share/kotowaza/ of the same prefix; a build keeps them in its demo installation and
// share/kotowaza/.
std::vector<Bundle> bundlePlaces(const QString &executableFolder);
// The first of those places that holds the program, or the package's when none does.
Bundle bundleBeside(const QString &executableFolder);

// The folder beside the program folder that holds the program menu, and its file name: the
// names the drills start it by.
constexpr const char *MenuFolderName = "起動";
constexpr const char *MenuFileName = "プログラムメニューc.exe";

// The name of a new installation's own data root and of its key folder.
constexpr const char *OwnDataRootName = "データ";
constexpr const char *KeyFolderName = "キー";
// Student number of the teacher in a new roster: out of the way of class lists that count
// from 1, and above the numbers whose times make a level's record.
constexpr int TeacherNumber = 5000;

struct Installation {
    QString programFolder;
    QString dataRoot;
    bool newDataRoot = false;
    QString keyFile;          // the teacher's key made for a new data root; empty for a shared one
    bool keyOnStation = true; // the key was left in the installation, to be moved to a stick
    QString keyFolder;        // where the key panel looks for the key first (item 5 of 共通データ.txt)
};
// Makes the installation, then loads it with the program's own loaders. Throws SetupError
// for anything that stops it, after removing whatever it had made.
Installation makeInstallation(const InstallOptions &options, const Bundle &bundle);
