#pragma once

#include "platform/forms.h"
#include "teacher/criteria_grid.h"
#include "teacher/time_distributions.h"

class CriteriaGridModel;
class DistributionPanel;
class GridInputBox;
class QLabel;
class QPushButton;
class QTableView;
namespace platform {
class BusyCover;
}

// The criteria editor: the criteria table in a grid, one row a level, with an edit box over
// the current cell, the help text of its column and the result-time distributions of its
// level. Changes stay in the grid until "更新記録" saves them; "戻る" goes back to the
// level menu, asking first when there are changes.
class CriteriaEditorForm : public platform::Form {
    Q_OBJECT
public:
    CriteriaEditorForm();

protected:
    void onActivate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reloadGrid();
    // Refuses rows the file cannot take (one message, nothing written); true when saved.
    bool saveCriteria();
    void revertGrid();
    void recordCriteria();
    void returnToLevelMenu();
    void chooseCell(const QModelIndex &index);
    void moveCurrent(CriteriaGrid::Move move);
    void copyDown();
    // The current level's distributions and the current cell in the edit box, after a key
    // in the box has moved or changed it.
    void showCurrentCell();

    // The edit box over the current cell with the cell's text, focused.
    void placeInputBox();
    void copyCellToBox();
    void sizeGridSections();
    // The title row: one line, or two where a title would otherwise be too small to read.
    void fitTitleRow(int rowHeight);
    void computeDistributions();
    QString criteriaPath() const;

    CriteriaGrid m_grid;
    ResultsFileCopy m_results;
    CriteriaGridModel *m_model;

    QWidget *Picture1;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *Label3;
    QLabel *Label1;
    QTableView *MSFlexGrid1;
    GridInputBox *Gridinputtext;
    DistributionPanel *Picture3;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;
    platform::BusyCover *Picture6;
};
