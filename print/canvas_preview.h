#pragma once

#include "print/print_canvas.h"

#include <QWidget>
#include <optional>

// The preview box: white, it keeps the page drawn on it and paints it again at the screen's
// scale whenever it is shown, until it is cleared. The whole page is small on a screen:
// held down, the mouse shows the page under it three times as large.
class CanvasPreview : public QWidget {
    Q_OBJECT
public:
    explicit CanvasPreview(QWidget *parent);

    void showPage(const CanvasPage &page);
    void clear() { showPage({}); }
    const CanvasPage &page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CanvasPage m_page;
    std::optional<QPointF> m_magnified; // the point the magnifier is over
};
