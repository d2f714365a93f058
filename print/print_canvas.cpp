#include "print/print_canvas.h"

#include "platform/fonts.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr double TwipsPerInch = 1440;
// Line height of the fitted text: 300 twips for 12 points.
constexpr double LineTwipsPerPoint = 25;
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
    previewScale = portrait ? 0.63 : 0.8;
    canvasKind = kind;
    leftMargin = 0.005;
    topMargin = 0;
    penFactor = kind == CanvasKind::Printer ? 6 : 1;
    m_printer = &printer;
    const QRectF paper = printer.pageLayout().fullRectPoints();
    m_paper = QSizeF(paper.width() * platform::TwipsPerPoint, paper.height() * platform::TwipsPerPoint);
    if (kind == CanvasKind::Preview) {
        measureWidth = previewScale * m_paper.width();
        measureHeight = previewScale * m_paper.height();
        pageWidth = measureWidth;
        pageHeight = measureHeight;
    } else {
        measureWidth = m_paper.width();
        measureHeight = m_paper.height();
        pageWidth = PrinterPageWidth * m_paper.width();
        pageHeight = PrinterPageHeight * m_paper.height();
    }
    clear();
}

QPointF PrintCanvas::toTarget(double u, double v) const
{
    const double k = targetScale();
    return {k * pageWidth * leftMargin + k * u * pageWidth / 10000,
            k * pageHeight * topMargin + k * v * pageHeight / 10000};
}

void PrintCanvas::drawText(double x, double y, const QString &text, double fontSize)
{
    const double points =
        canvasKind == CanvasKind::Preview ? 0.9 * previewScale * fontSize : printScale * fontSize;
    m_page.texts.push_back({toTarget(x, y), text, points});
}

void PrintCanvas::drawLine(double x1, double y1, double x2, double y2, double width, const QColor &colour)
{
    const int dots = int(std::lround(0.6 * penFactor * width));
    m_page.lines.push_back({toTarget(x1, y1), toTarget(x2, y2), dots, colour});
}

void PrintCanvas::drawCellText(const QString &text)
{
    textLines = {text};
    overflow = 0;
    fitFontSize = fitCheck == 1 ? fittedFontSize() : startFontSize;
    wrapAndDraw();
}

double PrintCanvas::fitLineHeight(int fontSize) const
{
    return LineTwipsPerPoint * fontSize * (canvasKind == CanvasKind::Preview ? previewScale : 1.0);
}

bool PrintCanvas::fitsRow(int fontSize) const
{
    const double room = measureHeight * rowHeight;
    for (const QString &line : textLines)
        if (fitLineHeight(fontSize) * double(wrapPieces(line, fontSize).size() + 1) >= room) return false;
    return true;
}

int PrintCanvas::fittedFontSize() const
{
    const int smallest = std::min(SmallestFitSize, startFontSize);
    // A text takes a line at least, and a line more must stay free: the sizes above this
    // cannot fit, whatever the text, so none of them is laid out.
    const bool hasText =
        std::any_of(textLines.begin(), textLines.end(), [](const QString &line) { return !line.isEmpty(); });
    int fits = startFontSize;
    if (hasText)
        while (fits > smallest && 2 * fitLineHeight(fits) >= measureHeight * rowHeight) --fits;
    if (fitsRow(fits)) return fits;
    if (!fitsRow(smallest)) return smallest;
    // smallest fits and fits + 1 does not: halve the range between them.
    int low = smallest, high = fits;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (fitsRow(middle) ? low : high) = middle;
    }
    return low;
}

QStringList PrintCanvas::wrapPieces(const QString &text, int fontSize) const
{
    if (!m_printer || text.isEmpty()) return {};
    const double width = cellWidth * m_paper.width() * m_printer->logicalDpiX() / TwipsPerInch;
    // The breaks depend on nothing but these, so a text laid out once is not laid out again:
    // not for the draw after its size was found, nor when the page is laid out again.
    const QString key = QStringLiteral("%1 %2 %3 %4 ")
                            .arg(fontSize)
                            .arg(width, 0, 'g', 17)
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
        line.setLineWidth(width);
        pieces << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    m_laidOut.insert(key, pieces);
    return pieces;
}

double PrintCanvas::textWidth(const QString &text, double fontSize) const
{
    const double points =
        canvasKind == CanvasKind::Preview ? 0.9 * previewScale * fontSize : printScale * fontSize;
    QFont font = canvasFont();
    font.setPixelSize(std::max(1, qRound(points * platform::TwipsPerPoint)));
    const double twips = QFontMetricsF(font).horizontalAdvance(text);
    return 10000 * twips / (targetScale() * pageWidth);
}

void PrintCanvas::wrapAndDraw()
{
    const double lineHeight = fitLineHeight(fitFontSize);
    const double room = measureHeight * rowHeight;
    QStringList pieces;
    for (const QString &line : textLines) {
        QStringList wrapped = wrapPieces(line, fitFontSize);
        if (fitCheck == 1 && lineHeight * (wrapped.size() + 1) >= room) {
            overflow = 1;
            if (fitFontSize > SmallestFitSize) return;
            // Too long even at the smallest readable size: what fits the row, marked as cut.
            const qsizetype fits = std::max(qsizetype(1), qsizetype(std::ceil(room / lineHeight)) - 2);
            wrapped = wrapped.mid(0, fits);
            QString &last = wrapped.last();
            last = last.left(last.size() - 1) + CutMark;
        }
        pieces << wrapped;
    }
    for (qsizetype m = 0; m < pieces.size(); ++m)
        drawText(10000 * cellLeft, cellTop + 10000 * double(m) * lineHeight / measureHeight, pieces[m],
                 fitFontSize);
}
