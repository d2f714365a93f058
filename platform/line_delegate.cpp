/*
 * Paints a view item whose text fits on one line with a single text layout and passes other items
 * to the base class. paint() first rules items out by features, text and state, then lays the text
 * out and measures it. Both ways back to the base class come before the first drawing call, so no
 * item is painted twice.
 */
#include "platform/line_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace platform {

namespace {

constexpr QStyleOptionViewItem::ViewItemFeatures NotPlainText =
    QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;

} // namespace

void LineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget *widget = item.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    if ((item.features & NotPlainText) || item.text.isEmpty() ||
        (item.state & (QStyle::State_HasFocus | QStyle::State_Editing))) {
        // The base class gets the untouched option, since it fills in a copy of its own from the
        // index.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    // The text's place as the style finds it: inside its margins, aligned as the item asks.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = textRect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    // Breaks only at explicit line separators, so an overlong text stays one line and its natural
    // width shows that it does not fit.
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(item.direction);
    textOption.setAlignment(QStyle::visualAlignment(item.direction, item.displayAlignment));
    QTextLayout layout(item.text, item.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(area.width());
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, item.displayAlignment,
                                             layout.boundingRect().size().toSize(), area);
    // A line cut short, more than one line, or a line above the item's top goes the long way.
    if (!oneLine || line.naturalTextWidth() > area.width() || line.height() + placed.top() <= area.top()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    painter->save();
    painter->setClipRect(item.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
    // Disabled wins over inactive: an enabled item takes the inactive colours when its state lacks
    // State_Active.
    QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->setPen(item.palette.color(group, item.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    // The layout has already aligned the line across the area's width, so only the top is taken
    // from placed.
    layout.draw(painter, QPointF(area.x(), placed.top()));
    painter->restore();
}

} // namespace platform
