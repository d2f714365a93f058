#pragma once

#include "core/shared_state.h"

#include <QString>

constexpr const char *SoundTableFileName = "新音ファイル.txt";
// Ten slots, each a name, twenty files and "*", with room for long file names.
constexpr qint64 SoundTableFileLimit = 10 * 22 * 1024;

// Slot numbers of the sound table.
enum SoundSlotNumber {
    RightAnswerSound = 2,    // 正解音2
    WrongAnswerSound = 4,    // 間違い音2
    PersonalRecordSound = 8, // 自己最高音2
    FailSound = 10,          // 不合格音1
};

// Reads the slot assignments: groups of a slot name, its files and "*". Throws
// platform::FileError when the file is missing or a group runs past the end.
void loadSoundTable(const QString &path, SoundSlots &table);

// Plays one file of the slot, chosen at random, to its end. The answer sounds (slots 2
// and 4) may fail three times in a row; the fourth failure tells the student to call the
// teacher and ends the program. Returns false when the program is ending.
bool playSlotSound(int slot);
void playProverbSound(const QString &pathWithoutExtension);
void playTopRecordSound();
void playPassSound();
