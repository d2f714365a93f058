/*
 * Fills the sound slots from a text file. The slot names are fixed here; a group in the file finds
 * its slot by name, lists its files and closes with "*".
 */
#include "core/sounds.h"

#include "platform/items.h"

void loadSoundTable(const QString &path, SoundSlots &table)
{
    static const std::array<const char16_t *, 10> names = {
        u"正解音1", u"正解音2",     u"間違い音1",   u"間違い音2",   u"最高音1",
        u"最高音2", u"自己最高音1", u"自己最高音2", u"自己最高音3", u"不合格音1"};
    for (int slot = 1; slot <= 10; ++slot) table[slot].name = QString::fromUtf16(names[slot - 1]);

    platform::ItemReader reader = platform::ItemReader::fromFile(path, SoundTableFileLimit);
    while (!reader.atEnd()) {
        const QString item = reader.text();
        // Items that name no slot are skipped one by one, including a "*" after 20 files.
        for (int slot = 1; slot <= 10; ++slot) {
            SoundSlot &target = table[slot];
            if (target.name != item) continue;
            // The star is read in place of a file: after two files it arrives at j = 3, so the
            // count is 2.
            for (int j = 1; j <= 20; ++j) {
                const QString file = reader.text();
                if (file == u"*") {
                    target.count = QString::number(j - 1);
                    break;
                }
                target.files[j] = file;
            }
        }
    }
}
