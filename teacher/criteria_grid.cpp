/*
 * Holds the editable table in memory, apart from the widgets that show it. A reload fills the
 * working cells, the copy kept for comparison and the change marks together, so all three have the
 * same rows. Edits go to the current cell, which setCurrent keeps within the level rows, and
 * saving takes both sets of rows without the level column.
 */
#include "teacher/criteria_grid.h"

#include "core/criteria.h"
#include "platform/items.h"

#include <algorithm>

void CriteriaGrid::reload(const QString &path)
{
    platform::ItemReader reader = platform::ItemReader::fromFile(path, CriteriaFileLimit);
    // Filled locally and stored only after the whole file is read, so a FileError leaves the
    // previous grid intact. The file's own twelve titles are skipped in favour of criteriaTitles.
    QVector<QStringList> cells{QStringList{QStringLiteral("レベル")} + criteriaTitles()};
    for (int column = 1; column <= LastColumn && !reader.atEnd(); ++column) reader.text();
    while (!reader.atEnd()) {
        // The size before adding is the level number: with only the title row present it is 1.
        QStringList row{QString::number(cells.size())};
        for (int column = 1; column <= LastColumn; ++column) row << reader.text();
        cells << row;
    }
    m_cells = cells;
    m_kept = cells;
    m_changed = QVector<QVector<bool>>(m_cells.size(), QVector<bool>(Columns, false));
    setCurrent(m_row, m_column);
}

QString CriteriaGrid::text(int row, int column) const
{
    return m_cells.value(row).value(column);
}

bool CriteriaGrid::isChanged(int row, int column) const
{
    return m_changed.value(row).value(column);
}

void CriteriaGrid::setCurrent(int row, int column)
{
    // The lower bound drops to levelRows() when there are no levels, because std::clamp needs its
    // bounds in order. With 20 levels, row 0 becomes 1 and row 25 becomes 20.
    m_row = std::clamp(row, std::min(1, levelRows()), levelRows());
    m_column = std::clamp(column, 1, LastColumn);
    m_selectionEnd = m_row;
}

void CriteriaGrid::move(Move move)
{
    switch (move) {
    case Move::Up:
        setCurrent(m_row - 1, m_column);
        break;
    case Move::Down:
        setCurrent(m_row + 1, m_column);
        break;
    case Move::Left:
        setCurrent(m_row, m_column - 1);
        break;
    case Move::Right:
        setCurrent(m_row, m_column + 1);
        break;
    }
}

void CriteriaGrid::typed(const QString &text)
{
    if (m_row < 1) return;
    QString &cell = m_cells[m_row][m_column];
    // Retyping the original text later does not remove the marks: "12" to "1" and back to "12"
    // stays changed.
    if (text == cell) return;
    m_changed[m_row][m_column] = true;
    m_modified = true;
    cell = text;
}

void CriteriaGrid::copyDown(const QString &text)
{
    if (m_row < 1 || m_selectionEnd >= levelRows()) return;
    // From row 3, the first call fills rows 3 and 4, the second rows 3 to 5.
    ++m_selectionEnd;
    for (int row = m_row; row <= m_selectionEnd; ++row) m_cells[row][m_column] = text;
}

QList<QStringList> CriteriaGrid::withoutLevelColumn(const QVector<QStringList> &cells)
{
    QList<QStringList> rows;
    rows.reserve(cells.size());
    for (const QStringList &row : cells) rows << row.mid(1);
    return rows;
}

QList<QStringList> CriteriaGrid::fileRows() const
{
    return withoutLevelColumn(m_cells);
}

QList<QStringList> CriteriaGrid::keptRows() const
{
    return withoutLevelColumn(m_kept);
}
