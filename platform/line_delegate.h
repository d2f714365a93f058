#pragma once

#include <QStyledItemDelegate>

namespace platform {

// Draws an item that is one line of plain text as QStyledItemDelegate does, pixel for pixel,
// but lays its text out once where the style lays it out twice (to find whether it must be
// cut short, then to draw it). Anything else (a text cut short or on several lines, an icon,
// a check box, the focus) is drawn by the base class.
class LineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace platform
