#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The installed font families that stand in for a Windows font named in a form design,
// best first: the Noto CJK family, then other Japanese fonts a system may have instead.
// The fixed-pitch gothic, the proportional gothic and the two mincho fonts are known; any
// other name gets the proportional gothic.
QStringList fontFamilies(const QString &designName);

} // namespace platform
