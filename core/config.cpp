#include "core/config.h"

#include "core/criteria.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "core/sounds.h"
#include "platform/items.h"
#include "platform/paths.h"

#include <QDir>

using platform::ItemReader;

SiteCode splitSiteCode(const QString &item)
{
    const QString head = item.left(5);
    // The head must begin with a decimal number that is not 0; a sign, blanks and a
    // decimal point are read as part of it.
    if (platform::leadingNumber(head) != 0) return {head, item.mid(5)};
    return {QString(), item};
}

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
    ItemReader paths = ItemReader::fromFile(platform::withTrailingSeparator(parent) + PathFileName);
    const QString dataRootSetting = paths.text();
    skipItems(paths, 9);
    h.DataRoot = platform::folderFromSetting(dataRootSetting, parent);

    ItemReader site = ItemReader::fromFile(h.DataRoot + SiteFileName);
    h.SchoolYearStartMonth = site.number();
    const QString siteItem = site.text();
    h.ConditionalListing = site.number();
    skipItems(site, 7);
    const SiteCode code = splitSiteCode(siteItem);
    h.SiteName = code.name;
    if (!code.code.isEmpty()) h.schoolCode = code.code;

    h.ProgramFolderName = folder.mid(folder.lastIndexOf(u'/') + 1);
    h.ProgramDataFolder = h.DataRoot + h.ProgramFolderName + u'/';
    h.SoundFolder = h.DataRoot + SoundFolderName + u'/';

    applyProfileStep1(programProfile());
    loadCriteria(h.ProgramDataFolder + CriteriaFileName, h.criteria);
    loadSoundTable(h.SoundFolder + SoundTableFileName, h.soundTable);
}
