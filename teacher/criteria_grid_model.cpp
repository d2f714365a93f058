/*
 * Presents the criteria grid to a table view and picks colours, fonts and alignment from the
 * grid's state. The grid sends no signals, so whoever changes it has to call refresh, or rebuilt
 * after a reload. The title row can show other texts and another font than the grid holds, both
 * set from outside.
 */
#include "teacher/criteria_grid_model.h"

#include "platform/form_layout.h"

CriteriaGridModel::CriteriaGridModel(const CriteriaGrid &grid, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid)
{}

int CriteriaGridModel::rowCount(const QModelIndex &parent) const
{
    // A table has no rows below a cell, so a valid parent gets 0.
    return parent.isValid() ? 0 : m_grid.rowCount();
}

int CriteriaGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : CriteriaGrid::Columns;
}

QVariant CriteriaGridModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row(), column = index.column();
    const bool fixed = row == 0 || column == 0;
    // The current cell is left out. With row 3 current and the selection ending at 5, rows 4 and 5
    // are painted.
    const bool selected =
        column == m_grid.currentColumn() && row > m_grid.currentRow() && row <= m_grid.selectionEnd();
    switch (role) {
    case Qt::DisplayRole:
        // Without a shown title for the column, the grid's own text is used.
        if (row == 0 && column < m_shownTitles.size()) return m_shownTitles[column];
        return m_grid.text(row, column);
    case Qt::BackgroundRole:
        // The order decides: a copied cell that was also typed over shows the selection colour,
        // not the yellow.
        if (fixed) return platform::designColor(0xC0C0C0);
        if (selected) return platform::designColor(0x000080);
        if (m_grid.isChanged(row, column)) return platform::designColor(0xFFFF00);
        return platform::designColor(0xFFFFFF);
    case Qt::ForegroundRole:
        return platform::designColor(selected ? 0xFFFFFF : 0x000000);
    case Qt::FontRole:
        if (row == 0) return m_titleFont;
        return {};
    case Qt::TextAlignmentRole:
        // A title too long for its narrow column shows its beginning.
        if (row == 0)
            return QVariant::fromValue(Qt::AlignVCenter | (column == 0 ? Qt::AlignHCenter : Qt::AlignLeft));
        return QVariant::fromValue(Qt::AlignVCenter | (column == 0 ? Qt::AlignHCenter : Qt::AlignRight));
    }
    return {};
}

// The number of rows may have changed, which dataChanged cannot express; a reset makes the view
// ask for everything anew.
void CriteriaGridModel::rebuilt()
{
    beginResetModel();
    endResetModel();
}

void CriteriaGridModel::setTitleFont(const QFont &font)
{
    m_titleFont = font;
    // An empty grid has no valid index to report.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(0, columnCount() - 1), {Qt::FontRole});
}

void CriteriaGridModel::setShownTitles(const QStringList &titles)
{
    m_shownTitles = titles;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(0, columnCount() - 1), {Qt::DisplayRole});
}

void CriteriaGridModel::refresh()
{
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
