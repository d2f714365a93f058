#pragma once

#include "reports/student_report.h"

#include <QWidget>
#include <vector>

// The report area of the report panel: it keeps what was drawn on it, page by page as on
// paper, and paints the page it shows at the screen's scale whenever it is shown, until it
// is cleared.
class ReportSurface : public QWidget, public ReportCanvas {
    Q_OBJECT
public:
    explicit ReportSurface(QWidget *parent);

    // Its size in the form design's twips; lines are measured in the design's pixels, and no
    // text is smaller than a pupil reads at the screen's scale.
    ReportTarget target() const override;
    // Blocks drawn from here on go to the next page; the page shown stays.
    void newPage() override;
    void draw(const ReportBlock &block) override;
    // Empty, at page 1.
    void clear();

    int pageCount() const { return int(m_pages.size()); }
    int page() const { return m_page; } // 0-based
    void showPage(int page);

    // What the page shown holds, in the order drawn.
    const std::vector<ReportBlock> &blocks() const;

signals:
    void pagesChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<std::vector<ReportBlock>> m_pages;
    int m_page = 0;
};
