/*
 * Paints a stored page and, while a mouse button is held, a magnified band of it on top. The mouse
 * handlers only set, move or reset the magnified point and request a repaint; painting derives
 * everything else from that point.
 */
#include "print/canvas_preview.h"

#include "platform/forms.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr double Magnification = 3;

} // namespace

CanvasPreview::CanvasPreview(QWidget *parent) : QWidget(parent)
{
    platform::setBackColor(this, 0xFFFFFF);
    setCursor(Qt::CrossCursor);
}

void CanvasPreview::showPage(const CanvasPage &page)
{
    m_page = page;
    update();
}

void CanvasPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double dotsPerTwip = platform::currentScale().pixelsPerTwip();
    paintCanvasPage(painter, m_page, dotsPerTwip);
    if (!m_magnified) return;
    // A lens of the preview's width and a quarter of its height, over the point and inside the box.
    QRectF lens(0, 0, width(), height() / 4.0);
    lens.moveCenter(*m_magnified);
    // Keeps the band inside the box: at height 400 the band is 100 high, so a point at y 20 gives
    // top -30, moved to 0.
    lens.moveTop(std::clamp(lens.top(), 0.0, height() - lens.height()));
    lens.moveLeft(0);
    painter.setClipRect(lens);
    painter.fillRect(lens, Qt::white);
    // Scales about the point, which itself stays in place: a spot 10 pixels to its right lands 30
    // pixels to its right.
    painter.translate(*m_magnified);
    painter.scale(Magnification, Magnification);
    painter.translate(-*m_magnified);
    paintCanvasPage(painter, m_page, dotsPerTwip);
    // The frame is given in widget coordinates, so the magnification must be undone first.
    painter.resetTransform();
    painter.setClipping(false);
    painter.setPen(QPen(Qt::darkGray, 2));
    painter.drawRect(lens.adjusted(1, 1, -1, -1));
}

void CanvasPreview::mousePressEvent(QMouseEvent *event)
{
    m_magnified = event->position();
    update();
}

void CanvasPreview::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_magnified) return;
    m_magnified = event->position();
    update();
}

void CanvasPreview::mouseReleaseEvent(QMouseEvent *)
{
    m_magnified.reset();
    update();
}
