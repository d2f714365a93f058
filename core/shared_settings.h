#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace platform {
class ItemReader;
}

constexpr const char *SiteFileName = "共通データ.txt";
// A few lines of settings: a site name and folder names, far below this.
constexpr qint64 SiteFileLimit = 64 * 1024;

struct SiteCode {
    QString code; // five characters, or empty
    QString name;
};
// Item 2 of the site file: a leading five-character site code that begins with a number
// other than 0 ("01234", "-1234", " 1234"), then the site name.
SiteCode splitSiteCode(const QString &item);

// The settings every station of a data root shares, 共通データ.txt: ten items in the
// settings format (platform/items.h), one a line as the program writes them. Four have a
// use; the others are kept as they were read, and so is whatever the file holds after the
// tenth item (lines another program or version added). The program start reads them, the key
// gate keeps the key folder in them and a new data root gets them from kotowaza-data install.
class SharedSettings {
public:
    static constexpr int ItemCount = 10;

    // A new data root's settings: every item 0 or empty.
    SharedSettings();
    // Throw platform::FileError naming the file (and the line) when it is missing, has fewer
    // than ten items or is not valid CP932.
    static SharedSettings read(const QString &path);
    static SharedSettings fromBytes(const QByteArray &bytes, const QString &fileName);

    double schoolYearStartMonth = 0; // item 1: the month the school year begins with
    QString site;                    // item 2: site code and site name (splitSiteCode)
    double conditionalListing = 0;   // item 3: 1 lists the roster's conditional students
    QString keyFolder;               // item 5: the folder of the teacher's key file

    SiteCode siteCode() const { return splitSiteCode(site); }

    // The file's text, one item a line ended by CR LF: texts in double quotes, numbers bare.
    // An item that still holds what was read is written as it was read, so that a number
    // keeps its digits ("04" stays "04") and a quoted one its quotes. What followed the tenth
    // item comes after it as it was read.
    QString text() const;
    // The text in CP932; throws platform::FileError naming fileName for a character it
    // cannot hold.
    QByteArray toBytes(const QString &fileName) const;
    // Replaces the file in one rename (platform/atomic_write.h): a crash leaves the old
    // settings or the new ones. Throws platform::FileError.
    void write(const QString &path) const;

private:
    static SharedSettings fromItems(platform::ItemReader &items);

    struct Item {
        QString text;
        bool bare = false; // written without quotes: read as a plain decimal number
    };
    std::array<Item, ItemCount> m_read;
    QString m_rest;                 // the text after the tenth item and its separator
    bool m_restOnTenthLine = false; // a comma, not a line break, ended the tenth item
};
