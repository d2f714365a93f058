/*
 * Turns the keys of a line edit into requests to move or copy in a grid, and lets the line edit
 * handle the rest itself. A request goes out before keyDone, so directly connected receivers have
 * acted on it by then.
 */
#include "teacher/grid_input_box.h"

#include <QKeyEvent>

GridInputBox::GridInputBox(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void GridInputBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Leaves without keyDone and without the base class, so Escape neither edits the text nor
        // travels on to the parent widget.
        return;
    case Qt::Key_Space:
        clear();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        break;
    case Qt::Key_Up:
        emit moveAsked(CriteriaGrid::Move::Up);
        break;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::ShiftModifier)
            emit copyDownAsked();
        else
            emit moveAsked(CriteriaGrid::Move::Down);
        break;
    case Qt::Key_Left:
        emit moveAsked(CriteriaGrid::Move::Left);
        break;
    case Qt::Key_Right:
        emit moveAsked(CriteriaGrid::Move::Right);
        break;
    default:
        QLineEdit::keyPressEvent(event);
    }
    emit keyDone();
}
