#pragma once

#include <QColor>
#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;
class QPrinter;

// The canvas that draws a printed page twice with the same code: on the preview and on the
// printer. Positions are page units, 0 .. 10000 across and down the page, whatever the
// target; the canvas maps them onto the target's twips with the target's own scale.

// The face every canvas text is printed in.
inline const QString CanvasFont = QStringLiteral("ＭＳ Ｐゴシック");
// Fitting never goes below this size, printed at 0.89 of it (about 1.6 mm a character): a
// text that does not fit even then shows what fits.
constexpr int SmallestFitSize = 5;
// The printer's page spans this many times the paper's width and height, scaled down with
// the printer's texts.
constexpr double PrinterPageWidth = 1.06;
constexpr double PrinterPageHeight = 1.05;
// Marks a cell text cut at the smallest size.
constexpr QChar CutMark = u'…';

// What a canvas has drawn, in the target's twips.
struct CanvasText {
    QPointF at; // top left
    QString text;
    double points;
};
struct CanvasLine {
    QPointF from, to;
    int widthDots; // in the target's own dots: screen pixels or printer dots
    QColor colour;
};
struct CanvasPage {
    std::vector<CanvasText> texts;
    std::vector<CanvasLine> lines;
};

// Paints the page on a painter whose device has this many dots a twip.
void paintCanvasPage(QPainter &painter, const CanvasPage &page, double dotsPerTwip);

enum class CanvasKind { Preview = 0, Printer = 1 };

class PrintCanvas {
public:
    // Sets the canvas up for the preview or for the printer. Both measure by the printer,
    // which is set up for its paper already: the preview is the printer's page scaled down.
    void canvasSetup(CanvasKind kind, bool portrait, const QPrinter &printer);
    // Forgets what was drawn.
    void clear() { m_page = {}; }

    // Black text with its top left at page position (x, y).
    void drawText(double x, double y, const QString &text, double fontSize);
    // A line between two page positions, width in pen units.
    void drawLine(double x1, double y1, double x2, double y2, double width, const QColor &colour);
    // The text in the current cell, at the largest size from startFontSize down at which it
    // fits the row.
    void drawCellText(const QString &text);
    // The size drawCellText draws the text lines at: the largest from startFontSize down that
    // fits, found by halving the range of sizes (a smaller size never wraps into more
    // lines), or the smallest size when none fits.
    int fittedFontSize() const;
    // Wraps the text lines at fitFontSize and draws them, unless the fit test finds they do
    // not fit the row (overflow = 1).
    void wrapAndDraw();

    // Where a text breaks into lines at a size: measured on the printer for both targets.
    QStringList wrapPieces(const QString &text, int fontSize) const;
    // How wide drawText draws a text at a size, in page units of the current target.
    double textWidth(const QString &text, double fontSize) const;

    const CanvasPage &page() const { return m_page; }
    // The size the preview box takes, in twips: the scaled page with a margin around it.
    QSizeF previewSize() const { return {1.03 * measureWidth, 1.03 * measureHeight}; }

    CanvasKind canvasKind = CanvasKind::Preview;
    double previewScale = 0.63;
    double printScale = 0.89;
    int penFactor = 1;
    double measureWidth = 0, measureHeight = 0;
    double pageWidth = 0, pageHeight = 0;
    double leftMargin = 0.005, topMargin = 0;

    // The current table cell.
    double cellLeft = 0;  // fraction of the page width
    double cellTop = 0;   // page units
    double cellWidth = 0; // fraction of the page width
    double rowHeight = 0; // fraction of the page height
    int startFontSize = 50;
    int fitFontSize = 50;
    int overflow = 0;
    int fitCheck = 0;
    QStringList textLines;

private:
    // K of the mapping: 1 on the preview, printScale on the printer.
    double targetScale() const { return canvasKind == CanvasKind::Printer ? printScale : 1.0; }
    QPointF toTarget(double u, double v) const;
    // The line height of the fitted text at a size, in the target's twips.
    double fitLineHeight(int fontSize) const;
    // Whether every text line, wrapped at the size, leaves a line's height free in the row.
    bool fitsRow(int fontSize) const;

    CanvasPage m_page;
    const QPrinter *m_printer = nullptr;
    // Line breaks by size, width, resolution and text, for wrapPieces.
    mutable QHash<QString, QStringList> m_laidOut;
    QSizeF m_paper; // the printer's paper in twips
};
