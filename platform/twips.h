#pragma once

#include <QRect>
#include <QSize>

namespace platform {

// Forms are designed in twips on a screen of this size (1024 x 768 pixels at 15 twips a pixel).
constexpr int DesignScreenWidth = 15360;
constexpr int DesignScreenHeight = 11520;
constexpr int TwipsPerPoint = 20;

// Maps design twips to the pixels of one screen with a single uniform factor, so the design
// screen fills the real one with its proportions kept, centred, with margins left over on
// one axis.
class TwipsScale {
public:
    // 15 twips a pixel on a 1024 x 768 screen.
    TwipsScale() = default;
    static TwipsScale forScreen(const QSize &screenPixels);

    double pixelsPerTwip() const { return m_pixelsPerTwip; }
    // Where the design screen lies on the real one.
    QRect designArea() const { return m_designArea; }
    // The twips the whole screen width covers, relative to the design screen's left edge:
    // [screenLeftTwips, screenRightTwips). On a screen wider than 4:3 they reach past the
    // design screen on both sides.
    int screenLeftTwips() const;
    int screenRightTwips() const;

    int pixels(double twips) const;
    // A rectangle of the design, relative to its form. Edges are rounded one by one, so
    // controls that touch in the design touch on the screen.
    QRect rect(int left, int top, int width, int height) const;
    QRect rect(const QRect &twips) const { return rect(twips.x(), twips.y(), twips.width(), twips.height()); }
    QSize size(int width, int height) const { return {pixels(width), pixels(height)}; }
    // Pixel height of the em of a font of this many design points.
    int fontPixels(double points) const;

private:
    double m_pixelsPerTwip = 1.0 / 15;
    QRect m_designArea{0, 0, 1024, 768};
    int m_screenWidth = 1024;
};

} // namespace platform
