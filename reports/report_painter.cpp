#include "reports/report_painter.h"

#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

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
        painter.setFont(reportFont(text.points));
        // Placed by its top, as the layout gives it.
        const double ascent = QFontMetricsF(painter.font(), painter.device()).ascent();
        painter.drawText(QPointF(text.at.x(), text.at.y() + ascent), text.text);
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
