#pragma once

#include "reports/student_report.h"

#include <QWidget>
#include <vector>

// The report area of the report panel: it keeps what was drawn on it and paints it again
// at the screen's scale whenever it is shown, until it is cleared.
class ReportSurface : public QWidget, public ReportCanvas {
    Q_OBJECT
public:
    explicit ReportSurface(QWidget *parent);

    // Its size in the form design's twips; lines are measured in the design's pixels, and no
    // text is smaller than a pupil reads at the screen's scale.
    ReportTarget target() const override;
    void newPage() override { clear(); }
    void draw(const ReportBlock &block) override;
    void clear();

    // What it shows, in the order drawn.
    const std::vector<ReportBlock> &blocks() const { return m_blocks; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<ReportBlock> m_blocks;
};
