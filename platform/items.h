#pragma once

#include <QString>
#include <optional>

namespace platform {

// Reads the settings files as a sequence of items: items are separated by commas or line
// breaks; blanks before an item and empty lines are skipped; an item that starts with a
// double quote runs to the next double quote (and may hold commas); any other item runs to
// the next comma or line break with trailing blanks removed. Reading past the last item
// throws FileError naming the file and line.
class ItemReader {
public:
    ItemReader(QString text, QString fileName);
    // Reads a CP932 file of at most maxBytes bytes; throws FileError when it is missing,
    // not a regular file, too large or not valid CP932.
    static ItemReader fromFile(const QString &path, qint64 maxBytes);

    bool atEnd();
    QString text();
    // Decimal value of the next item; an empty or non-numeric item gives 0.
    double number();
    // Whole numbers are rounded half to even, as stored integers always were; a value
    // outside the type's range is an error of the file.
    qint16 int16();
    qint32 int32();
    float single();

    // Line on which the last item read began (1-based).
    int line() const { return m_itemLine; }
    // Whether the last item read was written in double quotes.
    bool lastQuoted() const { return m_itemQuoted; }
    // Whether the last item read ended its line: a line break or the end of the text came
    // after it, not a comma.
    bool lastEndedLine() const { return !m_afterComma; }
    // The text after the last item read and the comma or line break that ended it, as it
    // stands.
    QString rest() const { return m_text.mid(m_pos); }
    const QString &fileName() const { return m_fileName; }

private:
    void skipBlanks();
    void skipBlanksAndLineBreaks();
    bool atLineBreak() const;
    void consumeLineBreak();
    qint64 wholeNumber(qint64 min, qint64 max);

    QString m_text;
    QString m_fileName;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_itemLine = 0;
    bool m_itemQuoted = false;
    bool m_afterComma = false;
};

// The decimal value of an item, or nothing when it is not a plain decimal number.
std::optional<double> decimalValue(const QString &item);
// As items read into numbers: an empty or non-numeric item is 0.
double itemNumber(const QString &item);
// The decimal number a text begins with, as the platform reads a number out of a text:
// blanks (spaces, tabs, line feeds) are passed over wherever they stand, then come an
// optional sign, digits with an optional decimal point and an optional exponent; reading
// stops at the first other character. A text that does not begin with a number gives 0.
// Only ASCII digits count.
double leadingNumber(QStringView text);

// Writes the same format: texts in double quotes, numbers bare, items of a line separated
// by commas, lines ended by CR LF.
class ItemWriter {
public:
    void text(const QString &item);
    void number(double value);
    // A number item exactly as it was read.
    void bare(const QString &number);
    void endLine();
    const QString &result() const { return m_out; }

private:
    void separate();

    QString m_out;
    bool m_lineStarted = false;
};

} // namespace platform
