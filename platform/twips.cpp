/*
 * Fits the design screen onto a real one by a single factor, the smaller of the two axis ratios,
 * which the conversions then multiply or divide by.
 */
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace platform {

TwipsScale TwipsScale::forScreen(const QSize &screenPixels)
{
    TwipsScale scale;
    // On 1920 x 1080 the height decides: 0.09375 pixels a twip, 1440 x 1080 used and 240 pixels
    // left on each side, so screenLeftTwips gives -2560 and screenRightTwips 17920.
    scale.m_pixelsPerTwip = std::min(double(screenPixels.width()) / DesignScreenWidth,
                                     double(screenPixels.height()) / DesignScreenHeight);
    const QSize used = scale.size(DesignScreenWidth, DesignScreenHeight);
    scale.m_designArea = QRect(
        QPoint((screenPixels.width() - used.width()) / 2, (screenPixels.height() - used.height()) / 2), used);
    scale.m_screenWidth = screenPixels.width();
    return scale;
}

int TwipsScale::screenLeftTwips() const
{
    return -int(std::floor(m_designArea.x() / m_pixelsPerTwip));
}

int TwipsScale::screenRightTwips() const
{
    return int(std::floor((m_screenWidth - m_designArea.x()) / m_pixelsPerTwip));
}

int TwipsScale::pixels(double twips) const
{
    return int(std::lround(twips * m_pixelsPerTwip));
}

QRect TwipsScale::rect(int left, int top, int width, int height) const
{
    const int x = pixels(left);
    const int y = pixels(top);
    return QRect(x, y, pixels(left + width) - x, pixels(top + height) - y);
}

int TwipsScale::fontPixels(double points) const
{
    // At least 1, since Qt takes no font pixel size of 0.
    return std::max(1, pixels(points * TwipsPerPoint));
}

} // namespace platform
