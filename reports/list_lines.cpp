/*
 * Serves rows through one formatter, whether their texts are stored or written on demand.
 */
#include "reports/list_lines.h"

#include <memory>

ListLines::ListLines(QStringList lines) : m_count(int(lines.size()))
{
    // Shared, so that copying the formatter copies a pointer and not the texts.
    auto held = std::make_shared<const QStringList>(std::move(lines));
    m_format = [held](int row) { return held->at(row); };
}

ListLines::ListLines(int count, Format format, int markedRow)
    : m_count(count), m_format(std::move(format)), m_markedRow(markedRow)
{
}

QString ListLines::line(int row) const
{
    // The range check also keeps a default-constructed object from calling its empty m_format.
    return row >= 0 && row < m_count ? m_format(row) : QString();
}

QStringList ListLines::toStringList() const
{
    QStringList lines;
    lines.reserve(m_count);
    for (int row = 0; row < m_count; ++row) lines.push_back(m_format(row));
    return lines;
}
