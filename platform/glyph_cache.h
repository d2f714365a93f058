#pragma once

#include <QString>
#include <QStringList>

class QFont;
class QWidget;

namespace platform {

// The characters of any count, rank or time a form writes.
inline const QString DecimalDigits = QStringLiteral("0123456789");

// Every character of the texts once, in the order first met: a short text with the same glyphs.
QString distinctCharacters(const QStringList &texts);

// Draws a text ahead, in a control's font and off the screen, at each of the fractions of a
// pixel that the raster engine renders a glyph apart for, so that the control's first paint
// of a text with these characters finds their glyphs rendered. A text that a form fills in
// when it is loaded is not in its controls while it is prepared. The control's own caption
// is fitted first, as its first paint would.
void cacheGlyphs(QWidget *control, const QString &text);
// The same in a font a control will be given.
void cacheGlyphs(const QFont &font, const QString &text);

} // namespace platform
