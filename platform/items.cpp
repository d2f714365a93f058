#include "platform/items.h"

#include "platform/file_error.h"
#include "platform/text_file.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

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

ItemReader ItemReader::fromFile(const QString &path)
{
    return ItemReader(readCp932File(path), path);
}

bool ItemReader::atLineBreak() const
{
    return m_pos < m_text.size() && (m_text[m_pos] == u'\r' || m_text[m_pos] == u'\n');
}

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

bool ItemReader::atEnd()
{
    // After a comma another item follows, even when it is empty.
    if (m_afterComma) return false;
    skipBlanksAndLineBreaks();
    return m_pos >= m_text.size();
}

QString ItemReader::text()
{
    if (m_afterComma)
        skipBlanks();
    else
        skipBlanksAndLineBreaks();
    m_itemLine = m_line;
    if (m_pos >= m_text.size()) {
        if (!m_afterComma)
            throw FileError(m_fileName,
                            QStringLiteral("項目が足りません（ファイルの終わりを越えて読もうとしました）。"),
                            m_line);
        m_afterComma = false;
        return QString();
    }

    QString item;
    if (m_text[m_pos] == u'"') {
        const qsizetype start = ++m_pos;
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
    return float(number());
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
    m_out += QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void ItemWriter::endLine()
{
    m_out += QStringLiteral("\r\n");
    m_lineStarted = false;
}

} // namespace platform
