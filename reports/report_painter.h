#pragma once

#include "reports/student_report.h"

#include <QFont>
#include <functional>

class QPainter;

// Paints report blocks. The painter's coordinates are the target's units; the block's
// texts, lines and dots are placed where the layout put them.
void paintReportBlock(QPainter &painter, const ReportBlock &block, const ReportTarget &target);

// The report's font at a size in points, measured in twips (the targets' units).
QFont reportFont(double points);

// A canvas that paints on a painter: a printed page, a PDF page or an image.
class PainterReportCanvas : public ReportCanvas {
public:
    PainterReportCanvas(QPainter &painter, const ReportTarget &target, std::function<void()> newPage);

    ReportTarget target() const override { return m_target; }
    void newPage() override { m_newPage(); }
    void draw(const ReportBlock &block) override;

private:
    QPainter &m_painter;
    ReportTarget m_target;
    std::function<void()> m_newPage;
};
