#include "reports/report_painter.h"

#include "platform/fonts.h"
#include "platform/form_layout.h"
#include "platform/twips.h"

#include <QPainter>

namespace {

constexpr double DesignAscent = 0.86;

void paintLayer(QPainter &painter, const ReportLayer &layer, const ReportTarget &target)
{
    painter.setPen(Qt::NoPen);
    for (const ReportDot &dot : layer.dots) {
        painter.setBrush(platform::designColor(dot.colour));
        const double radius = dot.pixels * target.unitsPerPixel / 2;
        painter.drawEllipse(dot.at, radius, radius);
    }
    painter.setBrush(Qt::NoBrush);
    for (const ReportLine &line : layer.lines) {
        painter.setPen(QPen(platform::designColor(line.colour), line.pixels * target.unitsPerPixel,
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(line.line);
    }
    painter.setPen(platform::designColor(ReportBlack));
    for (const ReportText &text : layer.texts) {
        const QFont font = reportFont(text.points);
        painter.setFont(font);
        // Placed by its top as the Windows font named in the layout stands: its ascent is 0.86 of its
        // size, where the fonts that stand in for it reach higher.
        painter.drawText(QPointF(text.at.x(), text.at.y() + DesignAscent * font.pixelSize()), text.text);
    }
}

} // namespace

QFont reportFont(double points)
{
    QFont font;
    font.setFamilies(platform::fontFamilies(QStringLiteral("ＭＳ ゴシック")));
    font.setPixelSize(qRound(points * platform::TwipsPerPoint));
    return font;
}

void paintReportBlock(QPainter &painter, const ReportBlock &block, const ReportTarget &target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintLayer(painter, block.frame, target);
    // Attempts far off the graph stay out of the blocks above and below.
    painter.setClipRect(block.graphArea, Qt::IntersectClip);
    paintLayer(painter, block.graph, target);
    painter.restore();
}

PainterReportCanvas::PainterReportCanvas(QPainter &painter, const ReportTarget &target,
                                         std::function<void()> newPage)
    : m_painter(painter), m_target(target), m_newPage(std::move(newPage))
{}

void PainterReportCanvas::draw(const ReportBlock &block)
{
    paintReportBlock(m_painter, block, m_target);
}
