#pragma once

#include "teacher/criteria_grid.h"

#include <QAbstractTableModel>
#include <QFont>

// Shows a CriteriaGrid in a table view: the title row and the level column as fixed grey
// cells, changed cells yellow, the selection below the current cell highlighted, values
// right-aligned as the edit box shows them.
class CriteriaGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CriteriaGridModel(const CriteriaGrid &grid, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // After the grid was reloaded.
    void rebuilt();
    // After cells, the current cell or the selection changed.
    void refresh();
    void setTitleFont(const QFont &font);
    // The titles as the title row shows them, some on two lines; empty: as the grid holds them.
    void setShownTitles(const QStringList &titles);

private:
    const CriteriaGrid &m_grid;
    QFont m_titleFont;
    QStringList m_shownTitles;
};
