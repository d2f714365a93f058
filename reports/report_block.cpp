#include "reports/report_block.h"

#include "platform/twips.h"

#include <algorithm>

namespace {

// The y of the personal best before the first attempt: any plotted attempt that is not far
// off the graph lies below it.
constexpr double NoBestYet = -99999;

struct BestPoint {
    double y; // from the block's top
    double x;
    QString timeText;
    double date;
};

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' ')) text.chop(1);
    return text;
}

bool halfWidth(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x1100 || (u >= 0xFF61 && u <= 0xFF9F);
}

double emsWide(const QString &text)
{
    double ems = 0;
    for (QChar c : text) ems += halfWidth(c) ? 0.5 : 1;
    return ems;
}

// Moves each text off the texts before it, down below the one it covers (with a little
// leading where the band has room), or right past it where down would leave the band. Every move only goes
// down or right and clears one earlier text for good, so it ends.
void separateTexts(std::vector<ReportText *> texts, double bandBottom)
{
    for (size_t i = 1; i < texts.size(); ++i) {
        ReportText &text = *texts[i];
        const double gap = 0.15 * text.points * platform::TwipsPerPoint;
        for (bool moved = true; moved;) {
            moved = false;
            const QRectF box = textBox(text);
            for (size_t j = 0; j < i; ++j) {
                const QRectF earlier = textBox(*texts[j]);
                if (!box.intersects(earlier)) continue;
                const double right = earlier.right() + gap - box.left();
                // With the leading where the band has room for it, else without.
                const double below = earlier.bottom() + box.height() + gap <= bandBottom
                                         ? earlier.bottom() + gap
                                         : earlier.bottom();
                if (below + box.height() <= bandBottom && below - box.top() <= right)
                    text.at.setY(below);
                else
                    text.at.setX(earlier.right() + gap);
                moved = true;
                break;
            }
        }
    }
}

void labelBests(ReportBlock &block, const ReportTarget &target, double T, const std::vector<BestPoint> &bests,
                double lastX, int scale, double lastDate)
{
    const double W = target.width;
    const double R = target.height / 3;
    ReportLayer &graph = block.graph;
    const double labelShift = 0.0125 * W;
    const auto label = [&](double x, double y, const QString &text) {
        graph.texts.push_back({QPointF(x, y), text, ReportFontSize});
    };
    label(lastX - labelShift, T + 0.815 * R, oleDateText(lastDate));
    for (size_t j = 1; j < bests.size(); ++j)
        graph.lines.push_back(
            {QLineF(bests[j - 1].x, T + bests[j - 1].y, bests[j].x, T + bests[j].y), 3, ReportBlack});
    label(0.06 * W, T + 0.79 * R, QStringLiteral("0秒"));
    label(0.06 * W, T + 0.1 * R, QString::number(scale) + u'秒');
    const BestPoint &first = bests.front();
    label(0.06 * W, T + first.y - 0.01 * R, first.timeText);
    label(first.x - labelShift, T + 0.815 * R, oleDateText(first.date));
    // The date of a labelled best leaves out the year it shares with the best before it.
    const auto dateBefore = [&](size_t j) { return j > 0 ? bests[j - 1].date : 0.0; };
    const size_t count = bests.size();
    if (count > 5)
        for (size_t j = 2; j + 2 < count; j += 3) {
            const BestPoint &b = bests[j];
            label(b.x - labelShift, T + b.y + 0.01 * R, b.timeText);
            label(b.x - labelShift, T + b.y + 0.03 * R, shortenedDate(b.date, dateBefore(j)));
        }
    const BestPoint &last = bests.back();
    label(last.x - labelShift, T + last.y + 0.04 * R, last.timeText);
    label(last.x - labelShift, T + last.y + 0.07 * R, shortenedDate(last.date, dateBefore(count - 1)));
}

} // namespace

QRectF textBox(const ReportText &text)
{
    const double em = text.points * platform::TwipsPerPoint;
    return QRectF(text.at, QSizeF(emsWide(text.text) * em, em));
}

ReportBlock layoutReportBlock(const ReportTarget &target, double top, const BlockFigures &figures)
{
    const double W = target.width;
    const double H = target.height;
    const double R = H / 3;
    const double T = top;
    const bool printer = target.kind == ReportKind::Printer;
    const double lineWidth = printer ? 30 : 5;
    const double captionSize = (printer ? 3 : 2) * ReportFontSize;
    const double lineStep = (printer ? 0.06 : 0.08) * R;

    ReportBlock block;
    ReportLayer &frame = block.frame;
    ReportLayer &graph = block.graph;
    block.graphArea = QRectF(0, T, W, 0.9 * R);

    if (T < 0.08 * H) {
        const double headingSize = 3 * ReportFontSize;
        frame.texts.push_back(
            {QPointF(0.005 * W, R * 0.02), withoutTrailingBlanks(figures.studentName), headingSize});
        // Where and when, right-aligned on the heading's line, so a page handed out says so.
        const double size = 1.5 * ReportFontSize;
        ReportText where{QPointF(), (figures.siteName.trimmed() + u'　' + figures.printedOn).trimmed(), size};
        where.at = QPointF(0.995 * W - textBox(where).width(),
                           R * 0.02 + (headingSize - size) * platform::TwipsPerPoint);
        if (!where.text.isEmpty()) frame.texts.push_back(where);
    }
    for (double y : {T, T + 0.09 * R}) frame.lines.push_back({QLineF(0, y, W, y), 2, ReportNearBlack});
    frame.texts.push_back({QPointF(0.35 * W, T + 0.01 * R), figures.caption, captionSize});

    const QPointF origin(0.1 * W, T + 0.8 * R);
    frame.lines.push_back({QLineF(origin, QPointF(0.45 * W, origin.y())), lineWidth, ReportNearBlack});
    frame.lines.push_back({QLineF(origin, QPointF(origin.x(), T + 0.1 * R)), lineWidth, ReportBlack});

    const int scale = graphScale(figures.student.maximum);
    const int counted = figures.school.counted;
    std::vector<BestPoint> bests;
    double lastBestY = NoBestYet;
    double lastX = 0;
    for (const PlottedAttempt &attempt : figures.school.plotted) {
        // Without a counted attempt every plotted one stands at the start of the axis.
        const double share = counted > 0 ? double(attempt.k) / counted : 0;
        const double x = W / 2 * (0.2 + 0.7 * share);
        const double y = R * (0.8 - 0.7 * attempt.time / scale);
        const bool best = y > lastBestY;
        if (best) {
            bests.push_back({y, x, timeLabel(attempt.time), attempt.date});
            lastBestY = y;
        }
        graph.dots.push_back({QPointF(x, T + y), lineWidth, best ? ReportRed : ReportBlue});
        lastX = x;
    }
    block.bestCount = int(bests.size());

    block.statistics = statisticsLines({figures.student, figures.school,
                                        bests.empty() ? QString() : bests.back().timeText, figures.figures});
    for (size_t line = 0; line < block.statistics.size(); ++line) {
        if (block.statistics[line].isEmpty()) continue;
        const double step = line < 9 ? double(line + 1) : 9.5;
        frame.texts.push_back({QPointF(0.525 * W, T + 0.05 * R + step * lineStep), block.statistics[line],
                               1.5 * ReportFontSize});
    }

    if (!graph.dots.empty()) {
        // The legend under the graph: a red dot for a personal best, a blue one for the rest.
        const double em = ReportFontSize * platform::TwipsPerPoint;
        double x = 0.1 * W;
        const double y = T + 0.9 * R - em; // below the dates under the axis
        for (const auto &[colour, text] : {std::pair(ReportRed, QStringLiteral("自己ベスト")),
                                           std::pair(ReportBlue, QStringLiteral("その他の回"))}) {
            frame.dots.push_back({QPointF(x + em / 2, y + em / 2), lineWidth, colour});
            const ReportText name{QPointF(x + em, y), text, ReportFontSize};
            frame.texts.push_back(name);
            x = textBox(name).right() + em;
        }
    }

    if (!bests.empty()) labelBests(block, target, T, bests, lastX, scale, *figures.school.lastDate);
    std::vector<ReportText *> texts;
    for (ReportLayer *layer : {&frame, &graph})
        for (ReportText &text : layer->texts) texts.push_back(&text);
    // On a screen no text is smaller than a pupil reads, and the texts are kept apart at that size.
    const double smallestPoints = target.smallestTextUnits / platform::TwipsPerPoint;
    for (ReportText *text : texts) text->points = std::max(text->points, smallestPoints);
    separateTexts(texts, block.graphArea.bottom());
    return block;
}

std::vector<PlacedBlock> placeReportBlocks(const std::vector<bool> &selected, int firstLevel, int levelCount,
                                           double height)
{
    std::vector<PlacedBlock> blocks;
    double top = 0.05 * height - 0.3 * height;
    for (size_t i = 0; i < selected.size(); ++i) {
        if (!selected[i]) continue;
        top += 0.3 * height;
        bool newPage = false;
        if (top > 3 * 0.3 * height) {
            newPage = true;
            top = 0.05 * height;
        }
        const int level = firstLevel + int(i);
        if (level > levelCount) break;
        blocks.push_back({level, top, newPage});
    }
    return blocks;
}
