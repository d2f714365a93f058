#include "platform/design_font.h"

#include "platform/fonts.h"

namespace platform {

QFont designFont(const QString &designName, double points, FontStyles style, const TwipsScale &scale)
{
    QFont font;
    font.setFamilies(fontFamilies(designName));
    // Pixels rather than points: the size follows the form's scale, not the screen's DPI.
    font.setPixelSize(scale.fontPixels(points));
    font.setBold(style.testFlag(FontStyle::Bold));
    font.setItalic(style.testFlag(FontStyle::Italic));
    font.setUnderline(style.testFlag(FontStyle::Underline));
    return font;
}

} // namespace platform
