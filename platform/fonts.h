#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The installed font families that stand in for a Windows font named in a form design,
// best first: the IPA fonts, drawn to the same widths as the Windows fonts and like them
// without a bold weight (bold is drawn heavier from the regular face), then the Noto CJK
// family and other Japanese fonts a system may have instead.
// The fixed-pitch gothic, the proportional gothic and the two mincho fonts are known; any
// other name gets the proportional gothic.
QStringList fontFamilies(const QString &designName);

} // namespace platform
