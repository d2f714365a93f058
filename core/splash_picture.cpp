/*
 * Paints the title card of the splash in layers on a fixed 1600 by 960 canvas. paintEvent sets one
 * scale for the whole canvas and then calls the helpers from back to front, so their order decides
 * what covers what. The helpers share only the painter: each sets the pen and brush it needs,
 * because the one before leaves its own behind.
 */
#include "core/splash_picture.h"

#include "platform/fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace {

// The picture is drawn on a canvas of this size and stretched to the panel.
constexpr double CanvasWidth = 1600;
constexpr double CanvasHeight = 960;

const QColor Ink(0x1f, 0x1a, 0x17);
const QColor Vermilion(0xc8, 0x3c, 0x23);

void paintPaper(QPainter &p)
{
    QLinearGradient paper(0, 0, 0, CanvasHeight);
    paper.setColorAt(0, QColor(0xf7, 0xf0, 0xde));
    paper.setColorAt(1, QColor(0xe8, 0xda, 0xb8));
    p.fillRect(QRectF(0, 0, CanvasWidth, CanvasHeight), paper);
    // Fibres of hand-made paper; a fixed seed keeps the picture the same on every start.
    QRandomGenerator fibres(1603);
    p.setPen(QPen(QColor(0xc9, 0xb8, 0x93, 70), 1.4));
    for (int i = 0; i < 220; ++i) {
        const QPointF start(fibres.bounded(CanvasWidth), fibres.bounded(CanvasHeight));
        // A fibre is short: its bend lies within 20 units of the start on each axis, its end
        // within 25 of the bend.
        const QPointF bend = start + QPointF(fibres.bounded(40.0) - 20, fibres.bounded(40.0) - 20);
        const QPointF end = bend + QPointF(fibres.bounded(50.0) - 25, fibres.bounded(50.0) - 25);
        QPainterPath fibre(start);
        fibre.quadTo(bend, end);
        p.drawPath(fibre);
    }
}

void paintSun(QPainter &p)
{
    const QPointF centre(1330, 250);
    QRadialGradient sun(centre, 150);
    sun.setColorAt(0, QColor(0xe6, 0x5a, 0x34));
    sun.setColorAt(0.9, Vermilion);
    // The same red with alpha 0, so the rim fades out between radius 135 and 150. The ellipse
    // reaches 155, which keeps its own edge in the transparent part.
    sun.setColorAt(1, QColor(0xc8, 0x3c, 0x23, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(centre, 155, 155);
    // Three birds crossing it.
    p.setPen(QPen(Ink, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (const QPointF &bird : {QPointF(1160, 190), QPointF(1220, 150), QPointF(1245, 215)}) {
        // Two curves from the left wing tip through the body to the right tip, 44 units across.
        QPainterPath wings(bird + QPointF(-22, -6));
        wings.quadTo(bird + QPointF(-10, -14), bird);
        wings.quadTo(bird + QPointF(10, -14), bird + QPointF(22, -6));
        p.drawPath(wings);
    }
}

// A ridge line across the canvas from control heights, washed out towards its top.
void paintRidge(QPainter &p, const QList<QPointF> &ridge, const QColor &colour, double top)
{
    QPainterPath hills(QPointF(0, CanvasHeight));
    hills.lineTo(ridge.first());
    // Odd entries are control points and even ones lie on the line, so a ridge needs an odd number
    // of points; nine give four curves. The line only leans towards a control point: from 700 over
    // 610 to 690 it is at 652.5 halfway.
    for (qsizetype i = 1; i + 1 < ridge.size(); i += 2) hills.quadTo(ridge[i], ridge[i + 1]);
    hills.lineTo(CanvasWidth, CanvasHeight);
    hills.closeSubpath();
    QLinearGradient wash(0, top, 0, CanvasHeight);
    wash.setColorAt(0, colour);
    QColor faded = colour;
    // Full colour at the top height, a fifth of its opacity at the lower edge: 150 becomes 30.
    faded.setAlpha(colour.alpha() / 5);
    wash.setColorAt(1, faded);
    p.setPen(Qt::NoPen);
    p.setBrush(wash);
    p.drawPath(hills);
}

void paintMountains(QPainter &p)
{
    // The pale far range comes first, so that the darker near one overlaps it.
    paintRidge(p,
               {{0, 700},
                {180, 610},
                {360, 690},
                {560, 560},
                {760, 680},
                {980, 600},
                {1160, 670},
                {1380, 540},
                {1600, 650}},
               QColor(0x8e, 0x9a, 0x9c, 150), 540);
    paintRidge(p,
               {{0, 800},
                {240, 700},
                {470, 790},
                {700, 720},
                {900, 810},
                {1120, 730},
                {1320, 800},
                {1480, 740},
                {1600, 780}},
               QColor(0x45, 0x52, 0x57, 200), 700);
}

QFont serif(int pixels)
{
    QFont font;
    font.setFamilies(platform::fontFamilies(QStringLiteral("ＭＳ 明朝")));
    // Pixels are canvas units here, so the text shrinks and grows with the painter's scale.
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

void paintTitle(QPainter &p)
{
    QPainterPath title;
    // The title is a path, not drawn text, so that the same outline can be shifted for the
    // bleeding. The point is the left end of the baseline.
    title.addText(QPointF(110, 460), serif(250), QStringLiteral("ことわざ"));
    p.setPen(Qt::NoPen);
    // Ink soaking into the paper around the strokes.
    for (const QPointF &bleed : {QPointF(-3, 2), QPointF(3, -2), QPointF(2, 3)}) {
        p.setBrush(QColor(Ink.red(), Ink.green(), Ink.blue(), 45));
        p.drawPath(title.translated(bleed));
    }
    // The solid strokes go on last and leave only the rims of the shifted copies visible.
    p.setBrush(Ink);
    p.drawPath(title);

    p.setPen(QColor(0x5a, 0x3b, 0x2e));
    p.setFont(serif(50));
    p.drawText(QPointF(130, 580), QStringLiteral("先人の知恵を、ひとつずつ。"));

    // The seal: the character for proverb, white in a red square.
    const QRectF seal(1150, 400, 120, 120);
    p.setPen(Qt::NoPen);
    p.setBrush(Vermilion);
    p.drawRoundedRect(seal, 10, 10);
    p.setPen(QColor(0xfb, 0xf3, 0xe4));
    p.setFont(serif(92));
    p.drawText(seal, Qt::AlignCenter, QStringLiteral("諺"));
}

void paintFrame(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x3b, 0x2f, 0x2a), 8));
    // The pen is centred on the rectangle: 8 wide at an inset of 4, it covers 0 to 8 and ends
    // flush with the canvas.
    p.drawRect(QRectF(4, 4, CanvasWidth - 8, CanvasHeight - 8));
    p.setPen(QPen(QColor(0x3b, 0x2f, 0x2a), 2));
    p.drawRect(QRectF(22, 22, CanvasWidth - 44, CanvasHeight - 44));
}

} // namespace

SplashPicture::SplashPicture(QWidget *parent) : QWidget(parent) {}

void SplashPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Each axis has its own scale, so a panel that is not 5 to 3 distorts the picture; 9600 by
    // 5760 keeps the proportions.
    p.scale(width() / CanvasWidth, height() / CanvasHeight);
    // The paper fills the whole canvas and would hide whatever was painted before it.
    paintPaper(p);
    paintSun(p);
    paintMountains(p);
    paintTitle(p);
    paintFrame(p);
}
