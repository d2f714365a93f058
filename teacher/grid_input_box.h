#pragma once

#include "teacher/criteria_grid.h"

#include <QLineEdit>

// The edit box laid over the grid's current cell. Space empties it; the arrow keys ask to
// move the current cell and Shift + Down to copy the text down; Enter stays. After every
// key but Escape it says it is done, so the form can bring the cell's text back.
class GridInputBox : public QLineEdit {
    Q_OBJECT
public:
    explicit GridInputBox(QWidget *parent);

signals:
    void moveAsked(CriteriaGrid::Move move);
    void copyDownAsked();
    void keyDone();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
