#pragma once

#include "records/result_record.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

constexpr const char *RosterFileName = "新名簿.txt";
constexpr int RosterTextLength = 20;
// A line for every student number, each at most eight values of which three are texts the
// program keeps 20 characters of, with room for blanks and longer texts.
constexpr qint64 RosterFileLimit = qint64(MaxBangou + 1) * 512;

// One line of the roster, in file order. Texts are held fixed at 20 characters.
struct RosterEntry {
    qint16 Bangou = 0;
    qint16 birthYear = 0;
    qint16 spare1 = 0;
    qint16 spare2 = 0;
    QString name;
    qint16 status = 0;
    QString note1;
    QString note2;
};

// A text cut to, or filled up with spaces to, 20 characters.
QString fixedRosterText(const QString &value);

// The teacher is listed like a student, with the name "先生" (filled up with spaces).
bool isTeacherName(const QString &name);

struct RosterLine {
    RosterEntry entry;
    int line;
};
struct RosterFile {
    std::vector<RosterLine> lines; // student numbers 0..5000 only
    QStringList notes;             // one for each line that was skipped
};
// Parses every line: eight values, numbers where numbers belong. A line whose student
// number lies outside 0..5000 or whose name is only blanks is skipped with a note. Throws platform::FileError
// naming the file and line when the file is missing or a line is malformed.
RosterFile readRosterFile(const QString &path);
// The file's text for these entries: eight values a line, texts in double quotes without
// their fill of spaces, numbers bare, lines ended by CR LF. A text must not hold a double
// quote or a line break, which the file has no way to write.
QString rosterText(const std::vector<RosterEntry> &entries);

// The school year starts in startMonth: before it, the previous calendar year is meant.
int schoolYear(const QDate &today, double startMonth);
// 1 is the first year of elementary school, 7 of junior high, 10 of high school.
int gradeNumber(int schoolYear, int birthYear);
// "幼-".."幼3", "小1".."小6", "中1".."中3", "高1".."高3", "大+".
QString shortGradeLabel(int grade);
// "幼３", "小１".."小６", "中１".."中３", "高１"; empty for the grades that have none.
QString fullGradeLabel(int grade);
// Status 0 is listed; status 2 too when conditionalListing is 1.
bool rosterListed(qint16 status, double conditionalListing);

// The roster tables of the shared state, filled by the main reader.
struct RosterTables {
    std::array<RosterEntry, StudentSlots> RosterEntries; // slot k: the k-th listed line
    std::array<qint16, StudentSlots> RosterOrder{};      // positions 1..RosterCount
    int RosterCount = 0;
    std::array<QString, StudentSlots> StudentNames; // as held, 20 characters
    std::array<qint16, StudentSlots> StudentBirthYears{};
    std::array<QString, StudentSlots> StudentGradeLabels;
    int SchoolYear = 0;
    QStringList notes;         // lines the last read skipped
    QStringList reportedNotes; // notes already shown to the user in this run
};

RosterTables &rosterTables();
// Back to the state at program start (tests).
void resetRosterTables();

// The main reader: every line fills names, birth years and grade labels; listed lines
// fill the slots. Lines beyond 5000 listed ones are skipped with a note.
void readRosterTables(const QString &path, const QDate &today, double startMonth, double conditionalListing,
                      RosterTables &tables);
// DataRoot + the roster file name.
QString rosterPath();

// The roster list of the level menu's report panel: rows "grade label /  name/number" of
// the lines with status 0, in text order, and the student of each. Every line stores its
// trimmed name, birth year and full-width label in the tables.
struct RosterListRows {
    QStringList rows;
    QList<qint16> numbers;
};
RosterListRows levelMenuRosterRows(const QString &path, const QDate &today, double startMonth,
                                   RosterTables &tables);

// What the teacher's results browser keeps of every line, listed or not, by student number.
struct TeacherRoster {
    std::vector<QString> names = std::vector<QString>(StudentSlots);
    std::vector<qint16> birthYears = std::vector<qint16>(StudentSlots);
    std::vector<qint16> statuses = std::vector<qint16>(StudentSlots);
    std::vector<QString> gradeLabels = std::vector<QString>(StudentSlots);
    QStringList chooserRows;      // "number /  name", in file order
    QList<qint16> chooserNumbers; // the student of each chooser row
};
TeacherRoster readTeacherRoster(const QString &path, const QDate &today, double startMonth);
