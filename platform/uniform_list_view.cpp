/*
 * Shows a list whose lines all have one height, computing places from row numbers instead of
 * keeping a geometry for each item. The vertical scroll bar's value is the row of the first shown
 * line. lineAtY and linesRect convert between rows and viewport pixels from that value and the
 * line height, and hit testing, selection, scrolling and painting rest on them. The line size is
 * measured once and kept until doItemsLayout clears it, so a changed line height takes effect only
 * with a new layout.
 */
#include "platform/uniform_list_view.h"

#include "platform/line_delegate.h"

#include <QCoreApplication>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStylePainter>
#include <algorithm>

namespace platform {

namespace {

// Division that rounds toward minus infinity, for heights above the viewport's top: the
// lines scrolled out above it have places too.
int floorDivide(int value, int divisor)
{
    // With a height of 20, -1 and -20 give -1 and -21 gives -2. Plain division would turn -1 into
    // 0 and take the line above the viewport for the first shown one. The divisor must be
    // positive.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

UniformListView::UniformListView(QWidget *parent) : QListView(parent)
{
    setItemDelegate(new LineDelegate(this));
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerItem);
    // Lines are as wide as the view; a longer text is cut at its edge.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int UniformListView::lineCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QSize UniformListView::lineSize() const
{
    // While the list is empty the size stays invalid with a height of -1, which is why callers
    // test for a positive height. The first call after lines arrive measures it.
    if (!m_lineSize.isValid() && lineCount() > 0) {
        // Like QListView, the last line stands for all: it is the likeliest to be the widest.
        const QModelIndex last = model()->index(lineCount() - 1, modelColumn(), rootIndex());
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = viewport()->rect();
        m_lineSize = itemDelegateForIndex(last)->sizeHint(option, last);
    }
    return m_lineSize;
}

int UniformListView::lineWidth() const
{
    return std::max(lineSize().width(), viewport()->width());
}

int UniformListView::firstShownLine() const
{
    return verticalScrollBar()->value();
}

int UniformListView::lineAtY(int y) const
{
    const int height = lineSize().height();
    if (height <= 0) return -1;
    const int line = firstShownLine() + floorDivide(y, height);
    return line >= 0 && line < lineCount() ? line : -1;
}

QRect UniformListView::linesRect(int first, int last) const
{
    const int height = lineSize().height();
    return QRect(0, (first - firstShownLine()) * height, lineWidth(), (last - first + 1) * height);
}

void UniformListView::doItemsLayout()
{
    // Cleared before the base call, which updates the geometries and so measures the line anew.
    // QListView's own item layout is passed over.
    m_lineSize = QSize();
    QAbstractItemView::doItemsLayout();
}

void UniformListView::setVisible(bool visible)
{
    if (visible && isHidden()) {
        // Lines that came while the view was hidden are laid out, and its scroll bar shown or
        // hidden, before it appears: a scroll bar that appears on its own later asks the X
        // server where the pointer is, a round trip for each list.
        executeDelayedItemsLayout();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    QListView::setVisible(visible);
}

void UniformListView::verticalScrollbarValueChanged(int value)
{
    // The base marks the line that scrolled under a resting pointer, and asks the X server
    // where the pointer is to find it. Only a pointer over the lines can be on one.
    if (viewport()->underMouse()) {
        QListView::verticalScrollbarValueChanged(value);
        return;
    }
    // Fetching is the other half of the base's work and is still needed here, or a model that
    // loads in parts would stop growing at the end of the list.
    if (value == verticalScrollBar()->maximum() && model() && model()->canFetchMore(rootIndex()))
        model()->fetchMore(rootIndex());
}

void UniformListView::updateGeometries()
{
    const int height = lineSize().height();
    const int viewportHeight = viewport()->height();
    const int lines = lineCount();
    verticalScrollBar()->setSingleStep(1);
    if (height > 0 && lines * height > viewportHeight) {
        // The last position shows the last line at the bottom, as many whole lines as fit.
        const int wholeLines = viewportHeight / height;
        verticalScrollBar()->setPageStep(wholeLines);
        verticalScrollBar()->setRange(0, lines - wholeLines);
    } else {
        verticalScrollBar()->setRange(0, 0);
    }
    horizontalScrollBar()->setRange(0, 0);
    // QListView's version is passed over, as it would set the scroll ranges from its own layout.
    QAbstractItemView::updateGeometries();
}

QRect UniformListView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex()
        || index.column() != modelColumn())
        return {};
    return linesRect(index.row(), index.row());
}

QModelIndex UniformListView::indexAt(const QPoint &point) const
{
    const int line = lineAtY(point.y());
    // A line reaches at least to the viewport's right edge, so a click beside a short text still
    // hits it.
    if (line < 0 || point.x() < 0 || point.x() >= lineWidth()) return {};
    return model()->index(line, modelColumn(), rootIndex());
}

void UniformListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // A pending layout has to run first: the scroll bar would otherwise clamp the new value to the
    // range of the old line count.
    executeDelayedItemsLayout();
    const QRect rect = visualRect(index);
    if (!rect.isValid()) return;
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible) {
        if (area.contains(rect)) {
            viewport()->update(rect);
            return;
        }
        if (rect.top() < area.top()) hint = PositionAtTop;
        else if (rect.bottom() > area.bottom()) hint = PositionAtBottom;
    }
    const int line = index.row();
    const int wholeLines = std::clamp(area.height() / rect.height(), 1, line + 1);
    switch (hint) {
    case PositionAtTop: verticalScrollBar()->setValue(line); break;
    case PositionAtBottom: verticalScrollBar()->setValue(line - wholeLines + 1); break;
    case PositionAtCenter: verticalScrollBar()->setValue(line - wholeLines / 2); break;
    case EnsureVisible: break; // in view from top to bottom, only wider than the view
    }
}

int UniformListView::horizontalOffset() const
{
    return 0;
}

int UniformListView::verticalOffset() const
{
    return firstShownLine() * lineSize().height();
}

void UniformListView::scrollContentsBy(int, int dy)
{
    // dy comes in scroll bar steps, which are lines here, and is turned into pixels.
    viewport()->scroll(0, dy * lineSize().height());
}

QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int lines = lineCount();
    if (lines == 0) return {};
    const QModelIndex current = currentIndex();
    int line = current.isValid() ? current.row() : 0;
    const int height = lineSize().height();
    // At least one line, so the page keys still move in a view lower than a line.
    const int page = height > 0 ? std::max(1, viewport()->height() / height) : 1;
    if (current.isValid()) {
        switch (action) {
        case MoveUp:
        case MovePrevious: --line; break;
        case MoveDown:
        case MoveNext: ++line; break;
        case MovePageUp: line -= page; break;
        case MovePageDown: line += page; break;
        case MoveHome: line = 0; break;
        case MoveEnd: line = lines - 1; break;
        case MoveLeft:
        case MoveRight: break;
        }
    }
    return model()->index(std::clamp(line, 0, lines - 1), modelColumn(), rootIndex());
}

void UniformListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel()) return;
    const int height = lineSize().height();
    QItemSelection selection;
    const QRect area = rect.normalized();
    if (height > 0 && area.right() >= 0 && area.left() < lineWidth()) {
        // Rows are clamped to those that exist, but lines scrolled out of view still count when
        // the rectangle reaches them.
        const int first = std::max(0, firstShownLine() + floorDivide(area.top(), height));
        const int last = std::min(lineCount() - 1, firstShownLine() + floorDivide(area.bottom(), height));
        if (first <= last)
            selection.select(model()->index(first, modelColumn(), rootIndex()),
                             model()->index(last, modelColumn(), rootIndex()));
    }
    // An empty selection is passed on too, so a command that clears takes effect when the
    // rectangle meets no line.
    selectionModel()->select(selection, command);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    for (const QItemSelectionRange &range : selection)
        if (range.parent() == rootIndex() && range.left() <= modelColumn() && modelColumn() <= range.right())
            region += linesRect(range.top(), range.bottom());
    return region;
}

bool UniformListView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // Kept for paintEvent, which takes the mouse-over state of a line from it.
        m_hovered = indexAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
        m_hovered = QPersistentModelIndex();
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

void UniformListView::paintEvent(QPaintEvent *event)
{
    const int first = lineAtY(std::max(0, event->rect().top()));
    if (first < 0) return;
    const int shownLast = lineAtY(event->rect().bottom());
    const int last = shownLast < 0 ? lineCount() - 1 : shownLast;

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State viewState = option.state;
    const bool enabled = viewState & QStyle::State_Enabled;
    const QModelIndex current = currentIndex();
    const bool focused = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    QStylePainter painter(viewport());
    for (int line = first; line <= last; ++line) {
        const QModelIndex index = model()->index(line, modelColumn(), rootIndex());
        // Lines wider than the view are drawn to its edge, where their text is cut short.
        option.rect = linesRect(line, line);
        option.rect.setWidth(std::min(option.rect.width(), viewport()->width()));
        // The option is reused for each line, so the state starts afresh here; otherwise the focus
        // of one line would carry over to the next.
        option.state = viewState;
        option.state.setFlag(QStyle::State_Selected, selectionModel() && selectionModel()->isSelected(index));
        if (enabled) {
            const bool lineEnabled = model()->flags(index) & Qt::ItemIsEnabled;
            option.state.setFlag(QStyle::State_Enabled, lineEnabled);
            option.palette.setCurrentColorGroup(lineEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focused && index == current) {
            option.state |= QStyle::State_HasFocus;
            option.state.setFlag(QStyle::State_Editing, state() == EditingState);
        }
        option.state.setFlag(QStyle::State_MouseOver, index == m_hovered);
        if (alternatingRowColors()) {
            option.features.setFlag(QStyleOptionViewItem::Alternate, line % 2 == 1);
            // The stripe is drawn from a copy without the selected state, beneath what the
            // delegate paints. Stripes follow the row number and so move with the lines when
            // scrolling.
            QStyleOptionViewItem row = option;
            row.state &= ~QStyle::State_Selected;
            painter.drawPrimitive(QStyle::PE_PanelItemViewRow, row);
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

} // namespace platform
