/*
 * Holds the program's one profile, fills it in two steps and tells a level's group and kind from
 * its index. Step 1 leaves the level table alone, so LevelCount stays 0 until step 2 has run.
 */
#include "core/program_profile.h"

ProgramProfile &programProfile()
{
    static ProgramProfile profile;
    return profile;
}

void applyProfileStep1(ProgramProfile &profile)
{
    profile.SubjectName = QStringLiteral("ことわざ");
    profile.WorksheetsEnabled = 1;
}

void applyProfileStep2(ProgramProfile &profile)
{
    // Stored names, including the half-width "1" of levels 2, 11 and 20.
    static const std::array<const char16_t *, 24> names = {
        u"レベル１練習", u"レベル１－1",  u"レベル１－２", u"レベル２練習", u"レベル２－１", u"レベル２－２",
        u"レベル３練習", u"レベル３－１", u"レベル３－２", u"レベル４練習", u"レベル４－1",  u"レベル４－２",
        u"レベル５練習", u"レベル５－１", u"レベル５－２", u"レベル６練習", u"レベル６－１", u"レベル６－２",
        u"レベル７練習", u"レベル７－1",  u"レベル７－２", u"レベル８練習", u"レベル８－１", u"レベル８－２",
    };
    // The count follows the list of names; with slot 0 left free it must stay below LevelSlots.
    profile.LevelCount = qint16(names.size());
    profile.FinalLevel = profile.LevelCount;
    for (int i = 1; i <= profile.LevelCount; ++i) {
        profile.LevelNames[i] = QString::fromUtf16(names[i - 1]);
        profile.LevelDefined[i] = true;
    }
    // Members of the family with fewer named levels get default names for slots 1..12.
    for (int i = 1; i <= 12; ++i)
        if (profile.LevelNames[i].isEmpty()) profile.LevelNames[i] = QStringLiteral("ﾚﾍﾞﾙ%1").arg(i);
}

int levelGroup(int levelIndex)
{
    // Rounds up: levels 1 to 3 give group 1, and level 4 gives (4 + 2) / 3 = 2.
    return (levelIndex + 2) / 3;
}

LevelKind levelKind(int levelIndex)
{
    // Level 4 leaves 1, level 5 leaves 2, and level 6 leaves 0, which takes the default.
    switch (levelIndex % 3) {
    case 1:
        return LevelKind::Practice;
    case 2:
        return LevelKind::HalfTest;
    default:
        return LevelKind::FullTest;
    }
}
