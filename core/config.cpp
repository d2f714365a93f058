/*
 * Fills the shared state with the folders, the site settings and the two tables. The order
 * matters: a path file beside the program folder gives the data root, the site file is then read
 * from that root, and the criteria and sound files lie in folders derived from it.
 */
#include "core/config.h"

#include "core/criteria.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "core/sounds.h"
#include "platform/items.h"
#include "platform/paths.h"

#include <QDir>

using platform::ItemReader;

namespace {

void skipItems(ItemReader &reader, int count)
{
    for (int i = 0; i < count; ++i) reader.text();
}

} // namespace

void loadConfiguration(const QString &programFolder)
{
    SharedState &h = sharedState();
    const QString folder = QDir::cleanPath(programFolder);
    h.ProgramFolder = platform::withTrailingSeparator(folder);

    const QString parent = QDir::cleanPath(folder + QStringLiteral("/.."));
    ItemReader paths = ItemReader::fromFile(
        platform::withTrailingSeparator(parent) + QString::fromUtf8(PathFileName), PathFileLimit);
    const QString dataRootSetting = paths.text();
    // These nine values go unused here; reading them still makes a path file with fewer than ten
    // items fail.
    skipItems(paths, 9);
    h.DataRoot = platform::folderFromSetting(dataRootSetting, parent);

    const SharedSettings site = SharedSettings::read(h.DataRoot + QString::fromUtf8(SiteFileName));
    h.SchoolYearStartMonth = site.schoolYearStartMonth;
    h.ConditionalListing = site.conditionalListing;
    const SiteCode code = site.siteCode();
    h.SiteName = code.name;
    // A site item without a code leaves SchoolCode as it was.
    if (!code.code.isEmpty()) h.SchoolCode = code.code;

    // Needs the folder without a trailing separator: "C:/drills/abc" gives "abc", which then names
    // the data folder under the root.
    h.ProgramFolderName = folder.mid(folder.lastIndexOf(u'/') + 1);
    h.ProgramDataFolder = h.DataRoot + h.ProgramFolderName + u'/';
    h.SoundFolder = h.DataRoot + QString::fromUtf8(SoundFolderName) + u'/';

    applyProfileStep1(programProfile());
    loadCriteria(h.ProgramDataFolder + QString::fromUtf8(CriteriaFileName), h.Criteria);
    loadSoundTable(h.SoundFolder + QString::fromUtf8(SoundTableFileName), h.SoundTable);
}
