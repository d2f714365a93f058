/*
 * Keeps the drawn blocks by page and replays the shown page on every paint, scaled from the
 * design's twips to the widget's present size. Drawing always goes to the last page, while
 * showPage chooses the visible one, so the two can differ.
 */
#include "reports/report_surface.h"

#include "platform/caption_fit.h"
#include "platform/form_layout.h"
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

void ReportSurface::newPage()
{
    m_pages.emplace_back();
    emit pagesChanged();
}

void ReportSurface::draw(const ReportBlock &block)
{
    // A block drawn before any newPage opens the first page itself.
    if (m_pages.empty()) m_pages.emplace_back();
    m_pages.back().push_back(block);
    // A repaint is needed only when the page being drawn on is the one shown.
    if (m_page == int(m_pages.size()) - 1) update();
    emit pagesChanged();
}

void ReportSurface::clear()
{
    m_pages.clear();
    m_page = 0;
    update();
    emit pagesChanged();
}

void ReportSurface::showPage(int page)
{
    // Keeps m_page a valid index once there are pages.
    if (page < 0 || page >= pageCount() || page == m_page) return;
    m_page = page;
    update();
    emit pagesChanged();
}

const std::vector<ReportBlock> &ReportSurface::blocks() const
{
    // Static, so the returned reference stays valid when there is no page.
    static const std::vector<ReportBlock> none;
    return m_pages.empty() ? none : m_pages[size_t(m_page)];
}

void ReportSurface::paintEvent(QPaintEvent *)
{
    const ReportTarget area = target();
    if (area.width <= 0 || area.height <= 0) return;
    QPainter painter(this);
    painter.scale(width() / area.width, height() / area.height);
    for (const ReportBlock &block : blocks()) paintReportBlock(painter, block, area);
}
