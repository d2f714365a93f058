#pragma once

#include "reports/report_figures.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <span>
#include <vector>

// Where the figures of one report block go on a page. Everything is in the target's own
// units (twips on the screen and on paper), so the screen and the printer get the same
// drawing at their own sizes; the painter only places what this computes.

enum class ReportKind { Screen = 0, Printer = 1 };

// The surface a report is drawn on: the report area or a printed page.
struct ReportTarget {
    ReportKind kind = ReportKind::Screen;
    double width = 0;  // W
    double height = 0; // H
    // One pixel of line width in the target's units: a screen pixel of the design, or a
    // printer dot.
    double unitsPerPixel = 15;
    // The smallest size a text is drawn at, in the target's units: on a screen, what reads at
    // a classroom's distance; on paper, nothing more than the report's own size.
    double smallestTextUnits = 0;
};

// Font size of the report in points.
constexpr double ReportFontSize = 6;

// Colours, 0xRRGGBB.
constexpr unsigned ReportBlack = 0x000000;
constexpr unsigned ReportNearBlack = 0x010000; // colour value 1: black to the eye, drawn apart from pure black
constexpr unsigned ReportRed = 0xFF0000;
constexpr unsigned ReportBlue = 0x0000FF;

struct ReportText {
    QPointF at; // top left
    QString text;
    double points = ReportFontSize;
};
struct ReportLine {
    QLineF line;
    double pixels = 1; // line width
    unsigned colour = ReportBlack;
};
struct ReportDot {
    QPointF at; // centre
    double pixels = 1;
    unsigned colour = ReportBlack;
};

// Painted dots first, then lines, then texts.
struct ReportLayer {
    std::vector<ReportLine> lines;
    std::vector<ReportDot> dots;
    std::vector<ReportText> texts;
};

// One block: the frame (heading, separators, caption, axes, statistics column) and the
// graph (the student's attempts, the personal bests joined by lines and their labels),
// which stays within the block's band of the page.
struct ReportBlock {
    ReportLayer frame;
    ReportLayer graph;
    QRectF graphArea;
    std::array<QString, 10> statistics; // as statisticsLines gives them
    int bestCount = 0;
};

// Everything one block shows.
struct BlockFigures {
    QString studentName; // the heading on the first block of a page
    QString siteName;    // the school, right in the heading's band
    QString printedOn;   // the date of the report, beside the school
    QString caption;     // subject name, a space and the level's name
    StudentAttempts student;
    SchoolFigures school;
    LevelFigures figures;
};

// The box a text covers on the target. The report's font is monospaced: half-width
// characters are half an em wide, the others a whole em; a line is an em high.
QRectF textBox(const ReportText &text);

// The block at top (T) on the target. Blocks are a third of a page high (R = H / 3); the
// graph's vertical axis runs from 0 seconds at T + 0.8 R up to graphScale at T + 0.1 R, the
// k-th of the student's counted attempts stands at x = 0.1 W + 0.35 W k / (counted
// attempts), and an attempt lower than every plotted one before it is a personal best.
// A legend under the graph names the dots. No two texts of a block overlap: a text that
// would cover one placed before it moves down (or, where that would leave the block,
// right) just far enough.
ReportBlock layoutReportBlock(const ReportTarget &target, double top, const BlockFigures &figures);

// Where the blocks of one student's report stand: the selected entries of the level list
// in order, three to a page at 0.05 H, 0.35 H and 0.65 H.
struct PlacedBlock {
    int level = 0;
    double top = 0;
    bool newPageBefore = false;
};
// selected[i] is entry i of the level list, which stands for level firstLevel + i. Levels
// above levelCount end the report.
std::vector<PlacedBlock> placeReportBlocks(const std::vector<bool> &selected, int firstLevel, int levelCount,
                                           double height);
