/*
 * Converts question files between their stored, scrambled text and rows of fields. Reading finds
 * the companion file, splits its text into lines, undoes the swaps, cuts at the end marker and
 * splits at commas before the table is filled. Writing checks each plain line first, then adds
 * marker and filler and applies the swaps. Both directions depend on the same two swap tables, so
 * changing a digit there makes files stored earlier unreadable.
 */
#include "school/question_file.h"

#include "platform/file_error.h"
#include "platform/text_file.h"

#include <utility>

using platform::FileError;

constexpr std::string_view SwapFirst =
    "77385007924840778998967043845657189928271162858042521697030538761083133241727545904730542134077006317557"
    "12191878356349931039850978710120333054060583716888044416273567394660443804135006986094488618101744564024"
    "12425695662343121932358442250591636263429302160280171140730184062967910666099765800002598567394930087636"
    "531980421671569335106331300430003984011943772642200639978315129353112788304682681608";
constexpr std::string_view SwapSecond =
    "64559802659323187996628344098869088042526151159114131132292119520726486693693544441473147006116472066454"
    "48573422647725708241639531201024724991405312886273593631818590196787375358538461900342977407197508252344"
    "61535208613714548045343468838599992506773553194424598182633003916645110639410890709175265357133078195592"
    "604723963782910090598044680441855042161750412362024501703500341981891020798136594474";

namespace {

// Evaluated at compile time, so a mistyped table stops the build. The length is tested first
// because swapEntry indexes the digits without a check of its own.
constexpr bool fitsShortestLine(std::string_view table)
{
    if (table.size() != SwapTableDigits) return false;
    for (char digit : table)
        if (digit < '0' || digit > '9') return false;
    for (int i = 1; i <= SwapPairCount; ++i)
        if (swapEntry(table, i) < 1 || swapEntry(table, i) > QuestionLineMinLength) return false;
    return true;
}
static_assert(fitsShortestLine(SwapFirst) && fitsShortestLine(SwapSecond));

// Positions count from 1, hence the - 1 on each index. A swap is its own inverse, which is why
// undoing needs the same pairs and no second table.
void swapPair(QString &line, const SwapTables &tables, int i)
{
    const int a = swapEntry(tables.first, i);
    const int b = swapEntry(tables.second, i);
    if (a < 1 || b < 1 || a > line.size() || b > line.size()) return;
    std::swap(line[a - 1], line[b - 1]);
}

// 37 and 83 share no factor, so 83 indices in a row give 83 different characters, from ぁ to ん.
// None of them occurs in the end marker, so filler cannot form a second one.
QChar fillerCharacter(int index)
{
    // Hiragana in a scattered order, so the filler does not stand out among the scrambled text.
    return QChar(u'ぁ' + (index * 37) % 83);
}

QString withEndMarker(const QString &plain)
{
    return plain + QuestionEndMarker.toString();
}

// CR LF counts as one break, and a break at the very end adds no empty line: "a", CR LF, "b", LF
// gives two lines. An empty line in the middle is kept, and decodeQuestionText then refuses it for
// its missing marker.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

FileError tooManyLines(const QString &fileName)
{
    return FileError(fileName, QStringLiteral("行が多すぎます（%1 行までです）。").arg(QuestionRowLimit),
                     QuestionRowLimit + 1);
}

FileError tooManyFields(const QString &fileName, int line)
{
    return FileError(fileName,
                     QStringLiteral("項目が多すぎます（%1 項目までです）。").arg(QuestionColumnLimit), line);
}

} // namespace

QString scrambleLine(QString line, const SwapTables &tables)
{
    for (int i = 1; i <= SwapPairCount; ++i) swapPair(line, tables, i);
    return line;
}

QString unscrambleLine(QString line, const SwapTables &tables)
{
    // Order matters where pairs share a position. Pairs (1,2) then (2,3) turn abc into bac and
    // then bca; undoing (2,3) first gives bac and then abc, while starting with (1,2) would end at
    // cab.
    for (int i = SwapPairCount; i >= 1; --i) swapPair(line, tables, i);
    return line;
}

QString QuestionTable::cell(int row, int column) const
{
    if (row < 1 || column < 1 || row > int(m_rows.size())) return QString();
    // value() returns an empty string for a column past the end of the row, so only the row needs
    // an upper check.
    return m_rows[row - 1].value(column - 1);
}

// Row must be at least 1. Storage only grows: four fields followed by a later read with two leaves
// columns 3 and 4 as they were.
void QuestionTable::fillRow(int row, const QStringList &fields)
{
    if (int(m_rows.size()) < row) m_rows.resize(row);
    QStringList &cells = m_rows[row - 1];
    if (cells.size() < fields.size()) cells.resize(fields.size());
    for (qsizetype k = 0; k < fields.size(); ++k) cells[k] = fields[k];
}

QuestionTable &questionTable()
{
    static QuestionTable table;
    return table;
}

QString questionCompanionPath(const QString &csvPath)
{
    // Without a slash lastIndexOf gives -1 and the name starts at 0. "drill2.0/a.b.csv" becomes
    // "drill2.0/avv.ccc"; a name with no dot just gets the ending added.
    const qsizetype nameStart = csvPath.lastIndexOf(u'/') + 1;
    const qsizetype dot = csvPath.indexOf(u'.', nameStart);
    return (dot < 0 ? csvPath : csvPath.left(dot)) + QStringLiteral("vv.ccc");
}

QList<QStringList> decodeQuestionText(const QString &text, const QString &fileName)
{
    const QStringList lines = splitLines(text);
    if (lines.size() > QuestionRowLimit) throw tooManyLines(fileName);
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (qsizetype r = 0; r < lines.size(); ++r) {
        const int lineNumber = int(r) + 1;
        const QString plain = unscrambleLine(lines[r]);
        const qsizetype end = plain.indexOf(QuestionEndMarker);
        if (end < 0)
            throw FileError(fileName, QStringLiteral("終わりの印「%1」がありません。").arg(QuestionEndMarker),
                            lineNumber);
        QStringList fields = plain.left(end).split(u',');
        if (fields.size() > QuestionColumnLimit) throw tooManyFields(fileName, lineNumber);
        rows.append(std::move(fields));
    }
    return rows;
}

QList<QStringList> readQuestionRows(const QString &companionPath)
{
    return decodeQuestionText(platform::readCp932File(companionPath, QuestionFileLimit), companionPath);
}

void readQuestionFile(const QString &csvPath, QuestionTable &table)
{
    // All lines are decoded before the first fillRow, so an exception leaves the table untouched.
    const QList<QStringList> rows = readQuestionRows(questionCompanionPath(csvPath));
    for (qsizetype r = 0; r < rows.size(); ++r) table.fillRow(int(r) + 1, rows[r]);
    // Older rows may remain beyond this count, so readers of the table must stop at it.
    table.QuestionRowCount = int(rows.size());
}

void readQuestionFile(const QString &csvPath)
{
    readQuestionFile(csvPath, questionTable());
}

QString encodeQuestionLine(const QString &plainLine)
{
    QString line = withEndMarker(plainLine);
    // A plain line of 10 characters plus the 5 of the marker gets 84 of filler; from 94 characters
    // on it gets none.
    for (int k = 0; line.size() < QuestionLineMinLength; ++k) line += fillerCharacter(k);
    return scrambleLine(line);
}

QString encodeQuestionText(const QStringList &plainLines, const QString &sourceName)
{
    if (plainLines.size() > QuestionRowLimit) throw tooManyLines(sourceName);
    QString text;
    for (qsizetype r = 0; r < plainLines.size(); ++r) {
        const int lineNumber = int(r) + 1;
        const QString &plain = plainLines[r];
        if (plain.isEmpty()) throw FileError(sourceName, QStringLiteral("空の行です。"), lineNumber);
        // A marker in the fields, or one their end completes with ours, would cut the line too early.
        if (withEndMarker(plain).indexOf(QuestionEndMarker) != plain.size())
            throw FileError(sourceName, QStringLiteral("「%1」は項目に使えません。").arg(QuestionEndMarker),
                            lineNumber);
        // splitLines would take such a break for the end of the line and leave the first part
        // without its marker.
        if (plain.contains(u'\r') || plain.contains(u'\n'))
            throw FileError(sourceName, QStringLiteral("項目に改行は使えません。"), lineNumber);
        // 100 fields have 99 commas, so the hundredth comma is the first one too many.
        if (plain.count(u',') >= QuestionColumnLimit) throw tooManyFields(sourceName, lineNumber);
        try {
            // Called only to see whether it throws; the result is dropped. The catch throws the
            // same problem again with the line number added. Testing the plain text is enough for
            // the fields, since scrambling only moves characters.
            platform::encodeCp932(plain, sourceName);
        } catch (const FileError &e) {
            throw FileError(sourceName, e.problem(), lineNumber);
        }
        text += encodeQuestionLine(plain) + QStringLiteral("\r\n");
    }
    return text;
}
