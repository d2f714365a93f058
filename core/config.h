#pragma once

#include <QString>

constexpr const char *PathFileName = "パスデータ.txt";
constexpr const char *SiteFileName = "共通データ.txt";
constexpr const char *SoundFolderName = "音フォルダ";

struct SiteCode {
    QString code; // five characters, or empty
    QString name;
};
// Item 2 of the site file: a leading five-character site code that begins with a number
// other than 0 ("01234", "-1234", " 1234"), then the site name.
SiteCode splitSiteCode(const QString &item);

// Resolves the folders from the program folder and the two settings files, sets the site
// settings, runs profile step 1 and loads the criteria and sound tables into the shared
// state. Throws platform::FileError naming the file when a file is missing or short.
void loadConfiguration(const QString &programFolder);
