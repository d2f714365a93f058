#pragma once

#include <QString>

// The design fonts of the level menu, shared by the form and its panels.
inline const QString LevelMenuBaseFont = QStringLiteral("ＭＳ ゴシック");
inline const QString LevelMenuCaptionFont = QStringLiteral("ＭＳ Ｐゴシック");
inline constexpr double LevelMenuBaseFontSize = 9.75;
