/*
 * Splits settings text into items and numbers and writes the same format back. Each item read in
 * ItemReader goes through text(), which steps over the separator behind the item and keeps in
 * m_afterComma whether it was a comma; the next text() or atEnd() depends on that flag. The number
 * reads convert the item with itemNumber() and then narrow the result. leadingNumber() is a scan
 * of its own that needs no reader. ItemWriter appends to one string and lets separate() place the
 * commas.
 */
#include "platform/items.h"

#include "platform/file_error.h"
#include "platform/text_file.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace platform {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

ItemReader::ItemReader(QString text, QString fileName)
    : m_text(std::move(text)), m_fileName(std::move(fileName))
{}

ItemReader ItemReader::fromFile(const QString &path, qint64 maxBytes)
{
    return ItemReader(readCp932File(path, maxBytes), path);
}

bool ItemReader::atLineBreak() const
{
    return m_pos < m_text.size() && (m_text[m_pos] == u'\r' || m_text[m_pos] == u'\n');
}

// Must be called at a line break. CR LF is one break, so m_line rises by one for it as for a lone
// CR or LF.
void ItemReader::consumeLineBreak()
{
    if (m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n') ++m_pos;
    ++m_pos;
    ++m_line;
}

void ItemReader::skipBlanks()
{
    while (m_pos < m_text.size() && isBlank(m_text[m_pos])) ++m_pos;
}

void ItemReader::skipBlanksAndLineBreaks()
{
    for (;;) {
        skipBlanks();
        if (!atLineBreak()) return;
        consumeLineBreak();
    }
}

// Unless a comma came last, this moves past blanks and empty lines, so rest() then begins at the
// next item.
bool ItemReader::atEnd()
{
    // After a comma another item follows, even when it is empty.
    if (m_afterComma) return false;
    skipBlanksAndLineBreaks();
    return m_pos >= m_text.size();
}

QString ItemReader::text()
{
    // After a comma a line break ends an empty item and must not be skipped: "a,", a line break
    // and "b" read as a, an empty item and b.
    if (m_afterComma)
        skipBlanks();
    else
        skipBlanksAndLineBreaks();
    // Taken before the scan, since a quoted item can run over several lines and a range error
    // names the line it began on.
    m_itemLine = m_line;
    if (m_pos >= m_text.size()) {
        if (!m_afterComma)
            throw FileError(m_fileName,
                            QStringLiteral("項目が足りません（ファイルの終わりを越えて読もうとしました）。"),
                            m_line);
        // A comma at the very end of the text gives one last empty item; with the flag cleared,
        // the next read throws.
        m_afterComma = false;
        m_itemQuoted = false;
        return QString();
    }

    QString item;
    m_itemQuoted = m_text[m_pos] == u'"';
    if (m_itemQuoted) {
        const qsizetype start = ++m_pos;
        // Without a closing quote the item runs to the end of the text.
        while (m_pos < m_text.size() && m_text[m_pos] != u'"') {
            if (m_text[m_pos] == u'\n') ++m_line;
            ++m_pos;
        }
        item = m_text.mid(start, m_pos - start);
        if (m_pos < m_text.size()) ++m_pos;
        // Anything between the closing quote and the separator is not part of the item.
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !atLineBreak()) ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !atLineBreak()) ++m_pos;
        qsizetype end = m_pos;
        while (end > start && isBlank(m_text[end - 1])) --end;
        item = m_text.mid(start, end - start);
    }

    m_afterComma = false;
    if (m_pos < m_text.size()) {
        if (m_text[m_pos] == u',') {
            ++m_pos;
            m_afterComma = true;
        } else {
            consumeLineBreak();
        }
    }
    return item;
}

double ItemReader::number()
{
    return itemNumber(text());
}

// The range is checked after rounding but before the cast, which is undefined for a value that
// does not fit. For int16(), 32767.4 becomes 32767 and passes, while 32767.5 becomes 32768 and
// throws.
qint64 ItemReader::wholeNumber(qint64 min, qint64 max)
{
    const double rounded = std::nearbyint(number());
    if (rounded < double(min) || rounded > double(max))
        throw FileError(m_fileName,
                        QStringLiteral("数値が大きすぎます（%1 から %2 まで）。").arg(min).arg(max),
                        m_itemLine);
    return qint64(rounded);
}

qint16 ItemReader::int16()
{
    return qint16(wholeNumber(-32768, 32767));
}

qint32 ItemReader::int32()
{
    return qint32(wholeNumber(INT32_MIN, INT32_MAX));
}

float ItemReader::single()
{
    // Beyond the range of a float the value is an infinity, as the conversion would give on
    // every platform, but without the undefined conversion.
    const double value = number();
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return float(value);
}

std::optional<double> decimalValue(const QString &item)
{
    static const QRegularExpression decimal(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (!decimal.match(item).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = item.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

double itemNumber(const QString &item)
{
    return decimalValue(item).value_or(0.0);
}

// Gathers the number's characters without the blanks between them and converts the result, so "1
// 2.5 x" gives 12.5.
double leadingNumber(QStringView text)
{
    qsizetype at = 0;
    // The next character that is not a blank; NUL at the end.
    const auto peek = [&] {
        while (at < text.size() && (text[at] == u' ' || text[at] == u'\t' || text[at] == u'\n')) ++at;
        return at < text.size() ? text[at].unicode() : char16_t(0);
    };
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    QByteArray number;
    const auto digits = [&] {
        qsizetype count = 0;
        for (char16_t c = peek(); isDigit(c); c = peek(), ++count) {
            number += char(c);
            ++at;
        }
        return count;
    };

    if (const char16_t sign = peek(); sign == u'+' || sign == u'-') {
        number += char(sign);
        ++at;
    }
    // Digits on both sides of the point are counted together: "5." and ".5" are numbers, a lone
    // "." or sign gives 0.
    qsizetype mantissa = digits();
    if (peek() == u'.') {
        number += '.';
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0) return 0;
    bool tiny = false;
    if (const char16_t e = peek(); e == u'e' || e == u'E') {
        // An exponent counts only with its digits; "1e" is 1 followed by other text.
        const qsizetype before = at;
        const qsizetype kept = number.size();
        number += 'e';
        ++at;
        if (const char16_t sign = peek(); sign == u'+' || sign == u'-') {
            number += char(sign);
            tiny = sign == u'-';
            ++at;
        }
        if (digits() == 0) {
            at = before;
            number.truncate(kept);
            tiny = false;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok) return value;
    // Beyond the range of a double: too small is 0, too large is infinite.
    if (tiny) return 0;
    return number.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
}

// The comma goes before each item but a line's first; one after the last item would read back as
// an extra empty item.
void ItemWriter::separate()
{
    if (m_lineStarted) m_out += u',';
    m_lineStarted = true;
}

void ItemWriter::text(const QString &item)
{
    separate();
    m_out += u'"' + item + u'"';
}

void ItemWriter::number(double value)
{
    separate();
    // Writes the fewest digits that still read back as the same double, so 0.1 stays 0.1.
    m_out += QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void ItemWriter::bare(const QString &number)
{
    separate();
    m_out += number;
}

void ItemWriter::endLine()
{
    m_out += QStringLiteral("\r\n");
    m_lineStarted = false;
}

} // namespace platform
