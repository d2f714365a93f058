#pragma once

#include "platform/twips.h"

#include <QFlags>
#include <QFont>
#include <QString>

namespace platform {

enum class FontStyle { Bold = 1, Italic = 2, Underline = 4 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)

// A font named in a form design ("ＭＳ Ｐゴシック", ...) at its design size in points, for a
// screen of this scale.
QFont designFont(const QString &designName, double points, FontStyles style, const TwipsScale &scale);

} // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::FontStyles)
