#pragma once

#include "reports/list_lines.h"

#include <QAbstractListModel>

// One level's result list as the list view shows it: the lines are written only for the
// rows the view draws.
class ResultListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(ListLines lines);
    void clear() { setLines(ListLines()); }
    const ListLines &lines() const { return m_lines; }

    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ListLines m_lines;
};
