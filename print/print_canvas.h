#pragma once

#include <QColor>
#include <QHash>
#include <QLineF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;
class QPrinter;

// The canvas that draws a printed page twice with the same code: on the preview and on the
// printer. Positions are page units, 0 .. PageUnits across and down the page, whatever the
// target; the canvas maps them onto the target's twips with the target's own scale.

// The page's extent in page units, across and down.
constexpr double PageUnits = 10000;
// The face every canvas text is printed in.
inline const QString CanvasFont = QStringLiteral("ＭＳ Ｐゴシック");
// Fitting never goes below this size, printed at 0.89 of it (about 1.6 mm a character): a
// text that does not fit even then shows what fits.
constexpr int SmallestFitSize = 5;
// The printer's page spans this many times the paper's width and height, scaled down with
// the printer's texts.
constexpr double PrinterPageWidth = 1.06;
constexpr double PrinterPageHeight = 1.05;
// The printer draws at this share of its page.
constexpr double PrintScale = 0.89;
// The preview is the printer's paper at this scale, portrait or landscape.
constexpr double PortraitPreviewScale = 0.63;
constexpr double LandscapePreviewScale = 0.8;
// The page starts this far from the target's top left, in shares of the page.
constexpr double PageLeftMargin = 0.005;
constexpr double PageTopMargin = 0;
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

// A cell of a table: where its text stands and the row it must fit.
struct CanvasCell {
    double left = 0;      // of the text, a share of the page width
    double top = 0;       // of the cell, in page units
    double width = 0;     // the text wraps at this share of the page width
    double rowHeight = 0; // a share of the page height
    int startFontSize = 50;
    // Whether the text is shrunk until it fits the row; otherwise it is drawn at the start size.
    bool fitToRow = true;
};

class PrintCanvas {
public:
    // Sets the canvas up for the preview or for the printer and forgets what was drawn. Both
    // measure by the printer, which is set up for its paper already: the preview is the
    // printer's page scaled down.
    void canvasSetup(CanvasKind kind, bool portrait, const QPrinter &printer);
    // Forgets what was drawn.
    void clear() { m_page = {}; }

    // Black text with its top left at a page position.
    void drawText(const QPointF &at, const QString &text, double fontSize);
    // A line between two page positions, its width in pen units.
    void drawLine(const QLineF &line, double width, const QColor &colour);
    // The text in the cell, at the largest size from the cell's start size down at which it
    // fits the row; gives the size it was drawn at.
    int drawCellText(const CanvasCell &cell, const QString &text);
    // The size drawCellText draws the text at: the largest from the start size down that
    // fits, found by halving the range of sizes (a smaller size never wraps into more
    // lines), or the smallest size when none fits.
    int fittedFontSize(const CanvasCell &cell, const QString &text) const;
    // Wraps the text at the size and draws it, unless the cell is fitted to its row and the
    // text does not fit it at this size: then nothing is drawn and the answer is false. At
    // the smallest size a text too long is drawn as far as it fits, marked as cut.
    bool wrapAndDraw(const CanvasCell &cell, const QString &text, int fontSize);

    // Where a text breaks into lines at a size and a width (a share of the paper's width):
    // measured on the printer for both targets.
    QStringList wrapPieces(const QString &text, int fontSize, double width) const;
    // How wide drawText draws a text at a size, in page units of the current target.
    double textWidth(const QString &text, double fontSize) const;

    const CanvasPage &page() const { return m_page; }
    // The size the preview box takes, in twips: the scaled page with a margin around it.
    QSizeF previewSize() const { return m_measure * PreviewBoxGrowth; }

    CanvasKind kind() const { return m_kind; }
    // The page's size on the target in twips, before the target's scale.
    QSizeF pageSize() const { return m_pageSize; }
    // K of the mapping: 1 on the preview, PrintScale on the printer.
    double targetScale() const { return m_kind == CanvasKind::Printer ? PrintScale : 1.0; }
    // The point size a text of this font size is drawn at on the target.
    double drawnPoints(double fontSize) const;

private:
    // The preview box grows by this much around the page image.
    static constexpr double PreviewBoxGrowth = 1.03;

    QPointF toTarget(const QPointF &at) const;
    // The line height of the fitted text at a size, in the target's twips.
    double fitLineHeight(int fontSize) const;
    // Whether the text, wrapped at the size, leaves a line's height free in the row.
    bool fitsRow(const CanvasCell &cell, const QString &text, int fontSize) const;

    CanvasKind m_kind = CanvasKind::Preview;
    double m_previewScale = PortraitPreviewScale;
    int m_penFactor = 1;
    QSizeF m_measure;  // the target's size taken at set-up, in twips
    QSizeF m_pageSize; // the page on the target, in twips
    CanvasPage m_page;
    const QPrinter *m_printer = nullptr;
    // Line breaks by size, width, resolution and text, for wrapPieces.
    mutable QHash<QString, QStringList> m_laidOut;
    QSizeF m_paper; // the printer's paper in twips
};
