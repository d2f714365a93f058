#include "print/canvas_preview.h"

#include "platform/forms.h"

#include <QPainter>

CanvasPreview::CanvasPreview(QWidget *parent) : QWidget(parent)
{
    platform::setBackColor(this, 0xFFFFFF);
}

void CanvasPreview::showPage(const CanvasPage &page)
{
    m_page = page;
    update();
}

void CanvasPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCanvasPage(painter, m_page, platform::currentScale().pixelsPerTwip());
}
