#pragma once

#include <QListView>
#include <QPersistentModelIndex>
#include <QSize>

namespace platform {

// A one-column list whose lines all have the size of its last line, scrolled a line at a time.
// It looks and answers like a QListView with uniform item sizes, but places its lines by
// arithmetic: laying out thousands of lines costs no more than laying out one, where
// QListView walks every line each time its model changes or it is shown.
class UniformListView : public QListView {
    Q_OBJECT
public:
    explicit UniformListView(QWidget *parent = nullptr);

    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;
    void setVisible(bool visible) override;

protected:
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void verticalScrollbarValueChanged(int value) override;

private:
    int lineCount() const;
    // The size of every line: the size the delegate wants for the last one.
    QSize lineSize() const;
    int lineWidth() const;
    int firstShownLine() const;
    // The line at a height in the viewport, or -1 when there is none.
    int lineAtY(int y) const;
    QRect linesRect(int first, int last) const;

    mutable QSize m_lineSize; // measured again after each layout
    QPersistentModelIndex m_hovered; // the line under the pointer, for styles that mark it
};

} // namespace platform
