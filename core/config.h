#pragma once

#include "core/shared_settings.h"

#include <QString>

constexpr const char *PathFileName = "パスデータ.txt";
// Ten items, each at most a path as long as the system allows.
constexpr qint64 PathFileLimit = 10 * 4096;
constexpr const char *SoundFolderName = "音フォルダ";

// Resolves the folders from the program folder and the two settings files, sets the site
// settings, runs profile step 1 and loads the criteria and sound tables into the shared
// state. Throws platform::FileError naming the file when a file is missing or short.
void loadConfiguration(const QString &programFolder);
