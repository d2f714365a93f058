/*
 * Reads the roster file, writes entries back as text and derives grades from birth years.
 * readRosterFile parses the lines and sets aside unusable ones with a note. Three loaders build on
 * it: one fills the program's roster tables, one makes the sorted level menu rows, and one returns
 * a separate roster for the teacher. They use Bangou directly as an index, relying on the range
 * check made while reading.
 */
#include "school/roster.h"

#include "core/list_order.h"
#include "core/shared_state.h"
#include "platform/file_error.h"
#include "platform/items.h"
#include "platform/spaces.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

using platform::FileError;

namespace {

constexpr int ValuesPerLine = 8;

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

qint16 rosterNumber(const QString &item, const QString &path, int line, const char16_t *field)
{
    // Plain whole numbers, nearly every value of a roster, skip the general decimal syntax.
    bool whole = false;
    const int number = item.toInt(&whole);
    // A whole number outside 16 bits is not refused here but falls through, so that the range
    // error is raised in one place below.
    if (whole && number >= -32768 && number <= 32767) return qint16(number);
    const std::optional<double> value = platform::decimalValue(item);
    if (!value)
        throw FileError(
            path, QStringLiteral("%1が数値ではありません（「%2」）。").arg(QString::fromUtf16(field), item),
            line);
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4. The range is checked after rounding, so 32767.4 still fits.
    const double rounded = std::nearbyint(*value);
    if (rounded < -32768 || rounded > 32767)
        throw FileError(path, QStringLiteral("%1が大きすぎます（%2）。").arg(QString::fromUtf16(field), item),
                        line);
    return qint16(rounded);
}

// The order of the items is the file format; rosterText writes the same eight in the same order,
// so the two must change together.
RosterEntry parseLine(const std::vector<QString> &items, const QString &path, int line)
{
    if (items.size() != ValuesPerLine)
        throw FileError(
            path, QStringLiteral("1 行に 8 個の値が必要ですが、%1 個あります。").arg(items.size()), line);
    RosterEntry entry;
    entry.Bangou = rosterNumber(items[0], path, line, u"番号");
    entry.birthYear = rosterNumber(items[1], path, line, u"生まれ年");
    entry.spare1 = rosterNumber(items[2], path, line, u"3 番目の値");
    entry.spare2 = rosterNumber(items[3], path, line, u"4 番目の値");
    entry.name = fixedRosterText(items[4]);
    entry.status = rosterNumber(items[5], path, line, u"表示区分");
    entry.note1 = fixedRosterText(items[6]);
    entry.note2 = fixedRosterText(items[7]);
    return entry;
}

QString skippedNote(const QString &path, int line, const QString &reason)
{
    return QStringLiteral("%1 の %2 行目: %3").arg(fileNameOf(path)).arg(line).arg(reason);
}

} // namespace

// Cuts longer text and pads shorter text, so the result has exactly RosterTextLength characters.
// Code that compares or shows such text has to trim it first.
QString fixedRosterText(const QString &value)
{
    return value.left(RosterTextLength).leftJustified(RosterTextLength, u' ');
}

bool isTeacherName(const QString &name)
{
    return platform::trimSpaces(QStringView(name)) == u"先生";
}

RosterFile readRosterFile(const QString &path)
{
    platform::ItemReader reader = platform::ItemReader::fromFile(path, RosterFileLimit);
    RosterFile file;
    std::vector<QString> items;
    int line = 0;
    const auto finishLine = [&] {
        if (items.empty()) return;
        // A wrong number of values or an unreadable number throws and ends the whole read, while
        // the two cases below only skip the line and leave a note.
        RosterEntry entry = parseLine(items, path, line);
        // The loaders index their tables with Bangou and do not check it again. 0 is accepted.
        if (entry.Bangou < 0 || entry.Bangou > MaxBangou)
            file.notes << skippedNote(
                path, line,
                QStringLiteral("番号 %1 は 0 から 5000 の外なので、この行は読み飛ばしました。")
                    .arg(entry.Bangou));
        // It would show on the lists as an empty line nobody can tell from another.
        else if (platform::onlyBlanks(entry.name))
            file.notes << skippedNote(
                path, line,
                QStringLiteral("番号 %1 の名前が空白だけなので、この行は読み飛ばしました。")
                    .arg(entry.Bangou));
        else
            file.lines.push_back({std::move(entry), line});
        items.clear();
    };
    // A line is the items that begin on it.
    while (!reader.atEnd()) {
        QString item = reader.text();
        // The item is fetched before its line number is asked for. When the number has changed,
        // finishLine must run while line still holds the old one, since its errors and notes name
        // it. Before the first item the list is empty and the call does nothing.
        if (reader.line() != line) {
            finishLine();
            line = reader.line();
        }
        items.push_back(std::move(item));
    }
    // No further item follows to close the last line, so it is finished here.
    finishLine();
    return file;
}

QString rosterText(const std::vector<RosterEntry> &entries)
{
    platform::ItemWriter writer;
    for (const RosterEntry &entry : entries) {
        writer.number(entry.Bangou);
        writer.number(entry.birthYear);
        writer.number(entry.spare1);
        writer.number(entry.spare2);
        // Drops the padding that fixedRosterText added; reading the file puts it back.
        writer.text(platform::trimTrailingSpaces(entry.name).toString());
        writer.number(entry.status);
        writer.text(platform::trimTrailingSpaces(entry.note1).toString());
        writer.text(platform::trimTrailingSpaces(entry.note2).toString());
        writer.endLine();
    }
    return writer.result();
}

// With startMonth 4, a day in March 2024 belongs to school year 2023 and 1 April 2024 to 2024.
int schoolYear(const QDate &today, double startMonth)
{
    return today.month() < startMonth ? today.year() - 1 : today.year();
}

// Born in 2017, school year 2024: grade 1. Younger children get 0 or less.
int gradeNumber(int schoolYear, int birthYear)
{
    return schoolYear - birthYear - 6;
}

// Every grade gets a label: -2 to 0 give 幼1 to 幼3, 7 gives 中1, 12 gives 高3, and the two ends are
// open.
QString shortGradeLabel(int grade)
{
    if (grade <= -3) return QStringLiteral("幼-");
    if (grade <= 0) return QStringLiteral("幼%1").arg(grade + 3);
    if (grade <= 6) return QStringLiteral("小%1").arg(grade);
    if (grade <= 9) return QStringLiteral("中%1").arg(grade - 6);
    if (grade <= 12) return QStringLiteral("高%1").arg(grade - 9);
    return QStringLiteral("大+");
}

// Only grades 0 to 10 have a label here; any other gives an empty string, which callers filling
// the shared tables test for. Position n of digits holds the wide digit n, so grade 8 takes
// digits[2] and becomes 中２.
QString fullGradeLabel(int grade)
{
    static const QString digits = QStringLiteral("０１２３４５６");
    if (grade == 0) return QStringLiteral("幼３");
    if (grade >= 1 && grade <= 6) return QStringLiteral("小") + digits[grade];
    if (grade >= 7 && grade <= 9) return QStringLiteral("中") + digits[grade - 6];
    if (grade == 10) return QStringLiteral("高１");
    return QString();
}

// Status 0 is listed in every case, status 2 only when conditionalListing is exactly 1, and other
// values not at all.
bool rosterListed(qint16 status, double conditionalListing)
{
    if (status == 2 && conditionalListing == 1) return true;
    return status == 0;
}

RosterTables &rosterTables()
{
    static RosterTables tables;
    return tables;
}

// Assigns into the existing object, so references obtained from rosterTables() stay valid and see
// the cleared state.
void resetRosterTables()
{
    rosterTables() = RosterTables{};
}

QString rosterPath()
{
    return sharedState().DataRoot + QString::fromUtf8(RosterFileName);
}

void readRosterTables(const QString &path, const QDate &today, double startMonth, double conditionalListing,
                      RosterTables &tables)
{
    tables.SchoolYear = schoolYear(today, startMonth);
    // May throw. SchoolYear is already set by then, but names, order and count still hold the
    // earlier roster.
    RosterFile file = readRosterFile(path);
    tables.notes = file.notes;
    int count = 0;
    for (RosterLine &line : file.lines) {
        const RosterEntry &entry = line.entry;
        // Done for unlisted students as well, so their names can be looked up by number. If a
        // number occurs twice, the later line wins here, though each listed line takes its own
        // place in the order.
        tables.StudentNames[entry.Bangou] = entry.name;
        tables.StudentBirthYears[entry.Bangou] = entry.birthYear;
        const QString label = fullGradeLabel(gradeNumber(tables.SchoolYear, entry.birthYear));
        if (!label.isEmpty()) tables.StudentGradeLabels[entry.Bangou] = label;
        if (!rosterListed(entry.status, conditionalListing)) continue;
        // Tested before the increment, so the highest index used is MaxBangou.
        if (count == MaxBangou) {
            tables.notes << skippedNote(path, line.line,
                                        QStringLiteral("5000 人を超えたので、この行は一覧に載せません。"));
            continue;
        }
        // Incremented before use: the first listed student sits at index 1, as
        // programReportSources expects.
        ++count;
        tables.RosterOrder[count] = entry.Bangou;
        // entry refers to the same object that is moved from here, so this has to remain its last
        // use.
        tables.RosterEntries[count] = std::move(line.entry);
    }
    tables.RosterCount = count;
}

// Updates names, birth years and grade labels in the shared tables but leaves their order, count
// and school year alone. Names are stored trimmed here, whereas readRosterTables stores them
// padded.
RosterListRows levelMenuRosterRows(const QString &path, const QDate &today, double startMonth,
                                   RosterTables &tables)
{
    const int year = schoolYear(today, startMonth);
    std::vector<std::pair<QString, qint16>> listed;
    for (const RosterLine &line : readRosterFile(path).lines) {
        const RosterEntry &entry = line.entry;
        const QString name = platform::trimSpaces(entry.name);
        tables.StudentNames[entry.Bangou] = name;
        tables.StudentBirthYears[entry.Bangou] = entry.birthYear;
        const QString label = fullGradeLabel(gradeNumber(year, entry.birthYear));
        if (!label.isEmpty()) tables.StudentGradeLabels[entry.Bangou] = label;
        if (entry.status == 0)
            listed.emplace_back(tables.StudentGradeLabels[entry.Bangou] + QStringLiteral(" /  ") + name +
                                    u'/' + QString::number(entry.Bangou),
                                entry.Bangou);
    }
    // Rows that compare equal keep their order from the file.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto &a, const auto &b) { return listTextBefore(a.first, b.first); });
    RosterListRows list;
    // Both lists grow together, so numbers[i] is the student shown in rows[i].
    for (auto &[row, number] : listed) {
        list.rows << std::move(row);
        list.numbers << number;
    }
    return list;
}

// Touches no shared table. Lines of every status are included, in file order, with chooserRows and
// chooserNumbers running in parallel so that a chosen row leads back to its number.
TeacherRoster readTeacherRoster(const QString &path, const QDate &today, double startMonth)
{
    const int year = schoolYear(today, startMonth);
    TeacherRoster roster;
    for (const RosterLine &line : readRosterFile(path).lines) {
        const RosterEntry &entry = line.entry;
        const QString name = platform::trimSpaces(entry.name);
        roster.names[entry.Bangou] = name;
        roster.birthYears[entry.Bangou] = entry.birthYear;
        roster.statuses[entry.Bangou] = entry.status;
        roster.gradeLabels[entry.Bangou] = fullGradeLabel(gradeNumber(year, entry.birthYear));
        roster.chooserRows << QString::number(entry.Bangou) + QStringLiteral(" /  ") + name;
        roster.chooserNumbers << entry.Bangou;
    }
    return roster;
}
