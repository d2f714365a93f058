#include "print/print_canvas.h"

#include "platform/fonts.h"
#include "platform/printing.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Line height of the fitted text: 300 twips for 12 points.
constexpr double LineTwipsPerPoint = 25;
// The preview draws its texts at this share of its scaled size.
constexpr double PreviewTextShare = 0.9;
// A line a pen unit wide is this many dots, and the printer's dots are this many times finer.
constexpr double PenDotsPerUnit = 0.6;
constexpr int PrinterPenFactor = 6;
// Line breaks kept for texts laid out again: a few sheets' worth.
constexpr qsizetype WrapsKept = 4096;

QFont canvasFont()
{
    QFont font;
    font.setFamilies(platform::fontFamilies(CanvasFont));
    // The printer's outlines, also on the screen, so both break alike.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

void paintCanvasPage(QPainter &painter, const CanvasPage &page, double dotsPerTwip)
{
    painter.save();
    painter.scale(dotsPerTwip, dotsPerTwip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const CanvasLine &line : page.lines) {
        QPen pen(line.colour, std::max(line.widthDots, 1) / dotsPerTwip);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(line.from, line.to);
    }
    painter.setPen(Qt::black);
    QFont font = canvasFont();
    for (const CanvasText &text : page.texts) {
        font.setPixelSize(std::max(1, qRound(text.points * platform::TwipsPerPoint)));
        painter.setFont(font);
        painter.drawText(QPointF(text.at.x(), text.at.y() + QFontMetricsF(font).ascent()), text.text);
    }
    painter.restore();
}

void PrintCanvas::canvasSetup(CanvasKind kind, bool portrait, const QPrinter &printer)
{
    m_previewScale = portrait ? PortraitPreviewScale : LandscapePreviewScale;
    m_kind = kind;
    m_penFactor = kind == CanvasKind::Printer ? PrinterPenFactor : 1;
    m_printer = &printer;
    const QRectF paper = printer.pageLayout().fullRectPoints();
    m_paper = QSizeF(paper.width() * platform::TwipsPerPoint, paper.height() * platform::TwipsPerPoint);
    if (kind == CanvasKind::Preview) {
        m_measure = m_previewScale * m_paper;
        m_pageSize = m_measure;
    } else {
        m_measure = m_paper;
        m_pageSize = QSizeF(PrinterPageWidth * m_paper.width(), PrinterPageHeight * m_paper.height());
    }
    clear();
}

QPointF PrintCanvas::toTarget(const QPointF &at) const
{
    const double k = targetScale();
    const double width = m_pageSize.width(), height = m_pageSize.height();
    return {k * width * PageLeftMargin + k * at.x() * width / PageUnits,
            k * height * PageTopMargin + k * at.y() * height / PageUnits};
}

double PrintCanvas::drawnPoints(double fontSize) const
{
    return m_kind == CanvasKind::Preview ? PreviewTextShare * m_previewScale * fontSize
                                         : PrintScale * fontSize;
}

void PrintCanvas::drawText(const QPointF &at, const QString &text, double fontSize)
{
    m_page.texts.push_back({toTarget(at), text, drawnPoints(fontSize)});
}

void PrintCanvas::drawLine(const QLineF &line, double width, const QColor &colour)
{
    const int dots = int(std::lround(PenDotsPerUnit * m_penFactor * width));
    m_page.lines.push_back({toTarget(line.p1()), toTarget(line.p2()), dots, colour});
}

int PrintCanvas::drawCellText(const CanvasCell &cell, const QString &text)
{
    const int size = cell.fitToRow ? fittedFontSize(cell, text) : cell.startFontSize;
    wrapAndDraw(cell, text, size);
    return size;
}

double PrintCanvas::fitLineHeight(int fontSize) const
{
    return LineTwipsPerPoint * fontSize * (m_kind == CanvasKind::Preview ? m_previewScale : 1.0);
}

bool PrintCanvas::fitsRow(const CanvasCell &cell, const QString &text, int fontSize) const
{
    const double room = m_measure.height() * cell.rowHeight;
    return fitLineHeight(fontSize) * double(wrapPieces(text, fontSize, cell.width).size() + 1) < room;
}

int PrintCanvas::fittedFontSize(const CanvasCell &cell, const QString &text) const
{
    const int smallest = std::min(SmallestFitSize, cell.startFontSize);
    // A text takes a line at least, and a line more must stay free: the sizes above this
    // cannot fit, whatever the text, so none of them is laid out.
    int fits = cell.startFontSize;
    if (!text.isEmpty())
        while (fits > smallest && 2 * fitLineHeight(fits) >= m_measure.height() * cell.rowHeight) --fits;
    if (fitsRow(cell, text, fits)) return fits;
    if (!fitsRow(cell, text, smallest)) return smallest;
    // smallest fits and fits + 1 does not: halve the range between them.
    int low = smallest, high = fits;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (fitsRow(cell, text, middle) ? low : high) = middle;
    }
    return low;
}

QStringList PrintCanvas::wrapPieces(const QString &text, int fontSize, double width) const
{
    if (!m_printer || text.isEmpty()) return {};
    const double dots = width * m_paper.width() * m_printer->logicalDpiX() / platform::TwipsPerInch;
    // The breaks depend on nothing but these, so a text laid out once is not laid out again:
    // not for the draw after its size was found, nor when the page is laid out again.
    const QString key = QStringLiteral("%1 %2 %3 %4 ")
                            .arg(fontSize)
                            .arg(dots, 0, 'g', 17)
                            .arg(m_printer->logicalDpiX())
                            .arg(m_printer->logicalDpiY()) +
                        text;
    if (const auto found = m_laidOut.constFind(key); found != m_laidOut.constEnd()) return *found;
    if (m_laidOut.size() >= WrapsKept) m_laidOut.clear();
    QFont font = canvasFont();
    font.setPointSizeF(fontSize);
    QTextLayout layout(text, font, m_printer);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList pieces;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(dots);
        pieces << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    m_laidOut.insert(key, pieces);
    return pieces;
}

double PrintCanvas::textWidth(const QString &text, double fontSize) const
{
    QFont font = canvasFont();
    font.setPixelSize(std::max(1, qRound(drawnPoints(fontSize) * platform::TwipsPerPoint)));
    const double twips = QFontMetricsF(font).horizontalAdvance(text);
    return PageUnits * twips / (targetScale() * m_pageSize.width());
}

bool PrintCanvas::wrapAndDraw(const CanvasCell &cell, const QString &text, int fontSize)
{
    const double lineHeight = fitLineHeight(fontSize);
    const double room = m_measure.height() * cell.rowHeight;
    QStringList pieces = wrapPieces(text, fontSize, cell.width);
    const bool fits = !cell.fitToRow || lineHeight * double(pieces.size() + 1) < room;
    if (!fits) {
        if (fontSize > SmallestFitSize) return false;
        // Too long even at the smallest readable size: what fits the row, marked as cut.
        const qsizetype shown = std::max(qsizetype(1), qsizetype(std::ceil(room / lineHeight)) - 2);
        pieces = pieces.mid(0, shown);
        QString &last = pieces.last();
        last = last.left(last.size() - 1) + CutMark;
    }
    for (qsizetype m = 0; m < pieces.size(); ++m)
        drawText({PageUnits * cell.left, cell.top + PageUnits * double(m) * lineHeight / m_measure.height()},
                 pieces[m], fontSize);
    return fits;
}
