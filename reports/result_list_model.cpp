#include "reports/result_list_model.h"

void ResultListModel::setLines(ListLines lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

QModelIndex ResultListModel::index(int row, int column, const QModelIndex &parent) const
{
    // A list view asks for the index of every row, twice, each time it lays out its
    // thousands of lines; the base class would check the place through two virtual calls.
    if (parent.isValid() || column != 0 || row < 0 || row >= m_lines.size()) return {};
    return createIndex(row, 0);
}

int ResultListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_lines.size();
}

QVariant ResultListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.column() != 0) return QVariant();
    return m_lines.line(index.row());
}
