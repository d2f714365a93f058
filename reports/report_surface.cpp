#include "reports/report_surface.h"

#include "platform/caption_fit.h"
#include "platform/forms.h"
#include "reports/report_painter.h"

#include <QPainter>

namespace {

constexpr unsigned AreaColour = 0x80FFFF;
// Twips of one pixel of the design screen.
constexpr double DesignPixel = 15;

} // namespace

ReportSurface::ReportSurface(QWidget *parent) : QWidget(parent)
{
    platform::setBackColor(this, AreaColour);
}

ReportTarget ReportSurface::target() const
{
    const QRect design = platform::twipsGeometry(this);
    ReportTarget area{ReportKind::Screen, double(design.width()), double(design.height()), DesignPixel};
    // No text smaller than a pupil reads at the screen's scale now.
    if (width() > 0) area.smallestTextUnits = platform::SmallestCaptionPixels * area.width / width();
    return area;
}

void ReportSurface::draw(const ReportBlock &block)
{
    m_blocks.push_back(block);
    update();
}

void ReportSurface::clear()
{
    m_blocks.clear();
    update();
}

void ReportSurface::paintEvent(QPaintEvent *)
{
    const ReportTarget area = target();
    if (area.width <= 0 || area.height <= 0) return;
    QPainter painter(this);
    painter.scale(width() / area.width, height() / area.height);
    for (const ReportBlock &block : m_blocks) paintReportBlock(painter, block, area);
}
