#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <string_view>
#include <vector>

// The proverbs of all levels: one line a proverb, fields separated by commas (group, sort key
// of part A, sort key of part B, part A, part B, question text). The program is handed the
// name "ことわざ２.csv" but opens its companion "ことわざ２vv.ccc", where every line is kept
// scrambled so that a student cannot read the answers in a text editor.

constexpr const char *QuestionFileName = "ことわざ２.csv";
constexpr int QuestionRowLimit = 1000;
constexpr int QuestionColumnLimit = 100;
// Every row with room for long explanations.
constexpr qint64 QuestionFileLimit = qint64(QuestionRowLimit) * 16 * 1024;

// Ends the fields of a line; whatever follows it is filler.
constexpr QStringView QuestionEndMarker = u"／ｅｎｄ／";

// Entry i (0..197) of a swap table is the number written by its digits 2i+1 and 2i+2. Entries
// 1..99 of the two tables form swap pair i: two 1-based character positions of a line.
struct SwapTables {
    std::string_view first;
    std::string_view second;
};
extern const std::string_view SwapFirst;
extern const std::string_view SwapSecond;
constexpr int SwapTableDigits = 396;
constexpr int SwapPairCount = 99;
// Every position of our tables lies within this many characters, and every line we write is
// filled up to this length, so each swap of a line we write stays inside the line.
constexpr int QuestionLineMinLength = 99;

constexpr int swapEntry(std::string_view table, int i)
{
    return (table[2 * i] - '0') * 10 + (table[2 * i + 1] - '0');
}

// Pairs 1..99 applied in this order give the stored form; in reverse order they undo it. A
// pair with a position of 0 or beyond the end of the line is skipped in both directions: a
// line of any length then comes back exactly and nothing outside it is touched.
QString scrambleLine(QString line, const SwapTables &tables = {SwapFirst, SwapSecond});
QString unscrambleLine(QString line, const SwapTables &tables = {SwapFirst, SwapSecond});

// Rows 1..1000 by columns 1..100 of text.
class QuestionTable {
public:
    // Line r of the file last read is row r, for r = 1..QuestionRowCount.
    int QuestionRowCount = 0;

    // Empty outside the table and where nothing was ever read.
    QString cell(int row, int column) const;
    // The fields go to columns 1, 2, ..; columns after them and rows after the last line
    // keep what an earlier read left there.
    void fillRow(int row, const QStringList &fields);

private:
    std::vector<QStringList> m_rows; // m_rows[row - 1][column - 1]
};

// The table the worksheet setup and the worksheet command read, reloaded by each readQuestionFile.
QuestionTable &questionTable();

// The file opened for csvPath: the file name up to its first ".", then "vv.ccc". Only the
// file name is cut, so a folder such as "drill2.0" keeps its name.
QString questionCompanionPath(const QString &csvPath);

// The fields of every line of a stored file's text. A line ends at CR LF, LF or CR. Throws
// platform::FileError naming fileName and the line for more than 1000 lines, a line without
// the end marker and a line of more than 100 fields.
QList<QStringList> decodeQuestionText(const QString &text, const QString &fileName);
// The same for a stored file on disk, which must exist and be valid CP932.
QList<QStringList> readQuestionRows(const QString &companionPath);

// Fills the table from the companion of csvPath. On an error (platform::FileError naming the
// companion and the line) the table is left as it was.
void readQuestionFile(const QString &csvPath, QuestionTable &table);
void readQuestionFile(const QString &csvPath);

// The stored line of a plain line (the fields joined by commas): the end marker, filler up to
// QuestionLineMinLength, then scrambled. The plain line must hold no end marker.
QString encodeQuestionLine(const QString &plainLine);
// The text of a stored file, CR LF after every line. Throws platform::FileError naming
// sourceName and the line for anything the reader would refuse or CP932 cannot hold, and for
// an empty line.
QString encodeQuestionText(const QStringList &plainLines, const QString &sourceName);
