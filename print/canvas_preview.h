#pragma once

#include "print/print_canvas.h"

#include <QWidget>

// The preview box: white, it keeps the page drawn on it and paints it again at the screen's
// scale whenever it is shown, until it is cleared.
class CanvasPreview : public QWidget {
    Q_OBJECT
public:
    explicit CanvasPreview(QWidget *parent);

    void showPage(const CanvasPage &page);
    void clear() { showPage({}); }
    const CanvasPage &page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CanvasPage m_page;
};
