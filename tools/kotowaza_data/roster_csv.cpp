/*
 * Converts the roster between CSV bytes and roster entries, without touching a file itself. On
 * import the bytes are decoded line by line, parsed into records that remember their starting
 * line, and checked value by value against the header's columns. Faults are gathered instead of
 * stopping at the first, and a result with faults carries no entries, so the caller can write all
 * or nothing. The current roster supplies what the CSV cannot hold: the spare values and a 先生 the
 * list leaves out. Export writes the same columns and words that import accepts, so a list can
 * make the round trip.
 */
#include "tools/kotowaza_data/roster_csv.h"

#include "platform/file_error.h"
#include "platform/spaces.h"
#include "platform/text_file.h"
#include "records/result_record.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

// The order must match enum Column, which indexes the fields of a row. Export joins the same list
// into its header line, and headerColumns compares with it in lower case.
const QStringList Columns = {QStringLiteral("number"), QStringLiteral("name"),  QStringLiteral("birth_year"),
                             QStringLiteral("listed"), QStringLiteral("note1"), QStringLiteral("note2")};
// number, name, birth_year and listed; a header of 4, 5 or 6 columns is accepted.
constexpr int RequiredColumns = 4;
enum Column { Number, Name, BirthYear, Listed, Note1, Note2 };

const char *const ListedWords[] = {"yes", "no", "conditional"}; // status 0, 1, 2

// Holds the values as parsed, neither trimmed nor padded.
struct CsvRecord {
    // The line on which the record starts; a quoted value with line breaks makes it span several.
    int line = 0;
    QStringList fields;
    // Only the last record can have this set, since an open quote takes in the rest of the text.
    bool unclosedQuote = false;
};

// The lines of the file, decoded; a line that is not UTF-8 is a fault and reads as empty.
// Splitting the bytes first is exact: a line feed byte never occurs inside a UTF-8 character.
QString decodeLines(QByteArray bytes, std::vector<RosterFault> &faults)
{
    // With the mark left in place the first header name would not compare equal to "number".
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QList<QByteArray> lines = bytes.split('\n');
    QStringList decoded;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray raw = lines[i];
        // A line end of CR CR LF, as some converters write, is one line end all the same.
        while (raw.endsWith('\r')) raw.chop(1);
        // A new decoder for each line ties an error to the line that holds it.
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString line = decoder(raw);
        if (decoder.hasError()) {
            faults.push_back({int(i) + 1, toolText("not UTF-8 text (save the list as CSV UTF-8)")});
            // The line is emptied, not dropped, so the numbers of the lines after it stay right.
            line.clear();
        }
        decoded << line;
    }
    return decoded.join(u'\n');
}

// Records as spreadsheets write them: values separated by commas; a value in double quotes
// may hold commas, doubled quotes and line breaks.
std::vector<CsvRecord> parseCsv(const QString &text)
{
    // Walks the text once with two states: inside quotes, where commas and line breaks are plain
    // text, and outside, where they end a value or a record.
    std::vector<CsvRecord> records;
    CsvRecord record{1, {}, false};
    QString field;
    bool quoted = false;
    // Tells an opening quote from one inside a plain value: "ab" in quotes gives ab, while 5"
    // keeps its quote, which textProblem refuses later.
    bool fieldStart = true;
    int line = 1;
    // Stores the record and starts the next one at the present value of line, so the caller must
    // count the line feed first.
    const auto endRecord = [&] {
        record.fields << field;
        records.push_back(record);
        record = CsvRecord{line, {}, false};
        field.clear();
        fieldStart = true;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Two quotes inside a quoted value stand for one: "a""b" gives a"b. The second is
            // skipped, or it would be read as the closing quote.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                // Line feeds inside quotes count too, so records after a value of several lines
                // report their true line.
                if (c == u'\n') ++line;
                field += c;
            }
        } else if (c == u'"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == u',') {
            record.fields << field;
            field.clear();
            fieldStart = true;
        } else if (c == u'\n') {
            ++line;
            endRecord();
        } else {
            field += c;
            fieldStart = false;
        }
    }
    // Set before endRecord, which copies the record and then starts afresh.
    if (quoted) record.unclosedQuote = true;
    // A last line without a line end still becomes a record, while text that ends in a line feed
    // adds no empty one.
    if (quoted || !field.isEmpty() || !record.fields.isEmpty()) endRecord();
    return records;
}

// Empty lines and rows of bare commas such as ",,," both count as blank, and importRosterCsv
// passes over them.
bool blank(const CsvRecord &record)
{
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const QString &field) { return field.trimmed().isEmpty(); });
}

// The number of columns the header names, or 0 when it is no header.
int headerColumns(QStringList fields)
{
    while (!fields.isEmpty() && fields.last().trimmed().isEmpty()) fields.removeLast();
    // Trailing empty cells are gone by now. The upper bound also keeps Columns[i] in range in the
    // loop.
    if (fields.size() < RequiredColumns || fields.size() > Columns.size()) return 0;
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields[i].trimmed().toLower() != Columns[i]) return 0;
    return int(fields.size());
}

// A value as a message quotes it: a long one is cut, so a stray megabyte stays out of it.
QString shown(const QString &value)
{
    constexpr qsizetype MaxShown = 40;
    return value.size() > MaxShown ? value.left(MaxShown) + QStringLiteral("…") : value;
}

// A character nobody sees, or a control character: a name of only such characters looks empty.
std::optional<QChar> invisibleCharacter(const QString &value)
{
    // Format characters include the zero-width space U+200B, which is not a control character.
    for (QChar c : value)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return c;
    return std::nullopt;
}

// What keeps a text out of the roster file, or nothing.
QString textProblem(const QString &column, const QString &value)
{
    // The length is tested first, which is why the later messages can quote the value uncut.
    if (value.size() > RosterTextLength)
        return toolText("%1 \"%2\" is longer than %3 characters")
            .arg(column, shown(value), QString::number(RosterTextLength));
    if (value.contains(u'"')) return toolText("%1 \"%2\" holds a double quote").arg(column, value);
    // Tested before the invisible characters, as a line feed is a control character and would
    // otherwise be reported as U+000A.
    if (value.contains(u'\n')) return toolText("%1 holds a line break").arg(column);
    // The code is padded to four digits: a tab shows as U+0009.
    if (const std::optional<QChar> c = invisibleCharacter(value))
        return toolText("%1 holds the invisible or control character U+%2")
            .arg(column, QString::number(c->unicode(), 16).toUpper().rightJustified(4, u'0'));
    try {
        // Encoded only to see whether it throws; the bytes are dropped.
        platform::encodeCp932(value, QString());
    } catch (const platform::FileError &) {
        return toolText("%1 \"%2\" has characters that code page 932 cannot write").arg(column, value);
    }
    return QString();
}

// The index in ListedWords is the status, so "Conditional" gives 2. An unknown word gives -1,
// which the caller reports.
int listedStatus(const QString &value)
{
    for (int status = 0; status < 3; ++status)
        if (value.compare(QLatin1String(ListedWords[status]), Qt::CaseInsensitive) == 0) return status;
    return -1;
}

// Writes the quoting that parseCsv undoes: a,"b becomes "a,""b".
QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')) return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

} // namespace

RosterImport importRosterCsv(const QByteArray &csv, const std::vector<RosterEntry> &current)
{
    RosterImport result;
    // Decoding faults enter the result first. Outside quotes a line that could not be decoded
    // reads as blank and is passed over below, so it gets no second fault.
    const std::vector<CsvRecord> records = parseCsv(decodeLines(csv, result.faults));
    const auto fault = [&](int line, const QString &problem) { result.faults.push_back({line, problem}); };

    // Blank lines before the header are allowed.
    auto record = std::find_if(records.begin(), records.end(), [](const CsvRecord &r) { return !blank(r); });
    const int columns = record == records.end() ? 0 : headerColumns(record->fields);
    if (columns == 0) {
        fault(record == records.end() ? 1 : record->line,
              toolText("the first line must be the header number,name,birth_year,listed,note1,note2 "
                       "(the notes may be left out)"));
        return result;
    }

    // The pointers refer to elements of current, which is const and outlives the map.
    std::map<qint16, const RosterEntry *> currentByNumber;
    for (const RosterEntry &entry : current) currentByNumber[entry.Bangou] = &entry;
    // Remembers where a number was first used, so that a second use can name that line.
    std::map<int, int> lineOfNumber;
    bool listHasTeacher = false;
    // Allows 1000 to 9999, which fits the qint16 of birthYear.
    const QRegularExpression fourDigits(QStringLiteral("^[1-9][0-9]{3}$"));

    for (++record; record != records.end(); ++record) {
        if (blank(*record)) continue;
        const int line = record->line;
        // The open quote has taken in everything after it, so the values of this record say
        // nothing and are not checked.
        if (record->unclosedQuote) {
            fault(line, toolText("a quoted value has no closing quote"));
            continue;
        }
        QStringList fields = record->fields;
        // Empty extra cells are accepted. min keeps the start of the range inside a row that is
        // shorter than the header.
        if (std::any_of(fields.begin() + std::min<qsizetype>(columns, fields.size()), fields.end(),
                        [](const QString &f) { return !f.trimmed().isEmpty(); }))
            fault(line, toolText("more values than the header names"));
        while (fields.size() < Columns.size()) fields << QString();
        // Clears the columns the header does not name: with four columns, note1 and note2 are
        // empty whatever the row held.
        for (qsizetype i = columns; i < Columns.size(); ++i) fields[i].clear();

        RosterEntry entry;
        const QString number = fields[Number].trimmed();
        bool isNumber = false;
        const int value = number.toInt(&isNumber);
        // toInt alone would take "+5" as 5. all_of is true for an empty text, so a missing number
        // needs the separate test below.
        const bool digitsOnly =
            std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
        if (number.isEmpty())
            fault(line, toolText("number missing"));
        else if (!isNumber || !digitsOnly || value < 1 || value > MaxBangou)
            fault(line, toolText("number \"%1\" is not a whole number from 1 to %2")
                            .arg(shown(number), QString::number(MaxBangou)));
        else if (const auto used = lineOfNumber.find(value); used != lineOfNumber.end())
            fault(line, toolText("number %1 is already used on line %2").arg(value).arg(used->second));
        else {
            // Only an accepted number is recorded, so it cannot clash with one that was refused.
            // The range test before it makes the narrowing to qint16 harmless.
            lineOfNumber[value] = line;
            entry.Bangou = qint16(value);
        }

        const QString name = platform::trimSpaces(fields[Name]);
        if (name.isEmpty()) fault(line, toolText("name missing"));
        // The student list would show it as an empty line.
        else if (platform::onlyBlanks(name))
            fault(line, toolText("name has only blanks (spaces or full-width spaces)"));
        else if (const QString problem = textProblem(QStringLiteral("name"), name); !problem.isEmpty())
            fault(line, problem);
        // Counted even when the name has a fault, so that a 先生 line with a mistake does not also
        // bring in the current one.
        listHasTeacher = listHasTeacher || isTeacherName(name);

        const QString year = fields[BirthYear].trimmed();
        if (!fourDigits.match(year).hasMatch())
            fault(line, toolText("birth year \"%1\" is not a four-digit year").arg(shown(year)));

        const QString listed = fields[Listed].trimmed();
        const int status = listedStatus(listed);
        if (status < 0)
            fault(line, toolText("listed \"%1\" is not yes, no or conditional").arg(shown(listed)));

        const QString note1 = platform::trimSpaces(fields[Note1]);
        const QString note2 = platform::trimSpaces(fields[Note2]);
        for (const auto &[column, note] :
             {std::pair(QStringLiteral("note1"), note1), std::pair(QStringLiteral("note2"), note2)})
            if (const QString problem = textProblem(column, note); !problem.isEmpty()) fault(line, problem);

        // A refused year or status still gives some value here; it cannot reach the roster,
        // because a fault empties the entries at the end.
        entry.birthYear = qint16(year.toInt());
        entry.name = fixedRosterText(name);
        entry.status = qint16(status);
        entry.note1 = fixedRosterText(note1);
        entry.note2 = fixedRosterText(note2);
        // The CSV has no column for the spare values. They follow the student number, and without
        // this an export followed by an import would lose them.
        if (const auto old = currentByNumber.find(entry.Bangou); old != currentByNumber.end()) {
            entry.spare1 = old->second->spare1;
            entry.spare2 = old->second->spare2;
        }
        result.entries.push_back(entry);
    }

    // Runs after all lines are read, because a 先生 line may stand anywhere in the list.
    if (!listHasTeacher)
        for (const RosterEntry &teacher : current) {
            if (!isTeacherName(teacher.name)) continue;
            // The fault goes to the line that took the number, since that is the line the teacher
            // can change.
            if (const auto used = lineOfNumber.find(teacher.Bangou); used != lineOfNumber.end())
                fault(used->second, toolText("number %1 belongs to 先生, who is kept from the current roster")
                                        .arg(teacher.Bangou));
            result.entries.push_back(teacher);
            result.teacherKept = true;
        }
    // Decoding faults came first and 先生 conflicts last, so the list is put in line order. The
    // stable sort keeps faults of one line in the order of the checks.
    std::stable_sort(result.faults.begin(), result.faults.end(),
                     [](const RosterFault &a, const RosterFault &b) { return a.line < b.line; });
    // Entries were added even for faulty lines; this is what keeps a partial list from the caller.
    if (!result.faults.empty()) result.entries.clear();
    return result;
}

// Compares by number alone, so a renamed student is not removed. Current numbers 1, 2, 3 and next
// 2, 3, 4 give 1. The sets count a repeated number once.
int removedStudents(const std::vector<RosterEntry> &current, const std::vector<RosterEntry> &next)
{
    std::set<qint16> kept;
    for (const RosterEntry &entry : next) kept.insert(entry.Bangou);
    std::set<qint16> removed;
    for (const RosterEntry &entry : current)
        if (!kept.contains(entry.Bangou)) removed.insert(entry.Bangou);
    return int(removed.size());
}

RosterExport exportRosterCsv(const std::vector<RosterLine> &lines)
{
    RosterExport result;
    QString text = Columns.join(u',') + u'\n';
    for (const RosterLine &line : lines) {
        const RosterEntry &entry = line.entry;
        int status = entry.status;
        // Also keeps the index into ListedWords in range: a status of 7 is noted and written as
        // "no", so importing the CSV again turns it into 1.
        if (status < 0 || status > 2) {
            result.notes << toolText("line %1: status %2 (not listed) is written as no")
                                .arg(line.line)
                                .arg(entry.status);
            status = 1;
        }
        // Trailing spaces are cut before quoting, so they do not end up inside the quotes.
        const auto text20 = [](const QString &value) {
            return csvField(platform::trimTrailingSpaces(value).toString());
        };
        text += QStringList{QString::number(entry.Bangou),
                            text20(entry.name),
                            QString::number(entry.birthYear),
                            QString::fromLatin1(ListedWords[status]),
                            text20(entry.note1),
                            text20(entry.note2)}
                    .join(u',') +
                u'\n';
    }
    // The byte order mark lets spreadsheets recognise UTF-8; decodeLines takes it off again on
    // import.
    result.csv = "\xEF\xBB\xBF" + text.toUtf8();
    return result;
}
