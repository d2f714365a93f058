#pragma once

#include <QString>
#include <array>

constexpr int LevelSlots = 36; // level tables have slots 0..35; slot 0 is never a level

// What makes this member of the drill family the proverb drill.
struct ProgramProfile {
    QString SubjectName;
    int WorksheetsEnabled = 0;
    qint16 LevelCount = 0;
    std::array<QString, LevelSlots> LevelNames;
    std::array<bool, LevelSlots> LevelDefined{};
    int FinalLevel = 0;
};

ProgramProfile &programProfile();

// Step 1, at startup: subject title and the worksheet switch.
void applyProfileStep1(ProgramProfile &profile);
// Step 2, at every sign-in: the level table.
void applyProfileStep2(ProgramProfile &profile);

enum class LevelKind { Practice, HalfTest, FullTest };
// Levels come in groups of three: practice, half test, full test.
int levelGroup(int levelIndex);
LevelKind levelKind(int levelIndex);
