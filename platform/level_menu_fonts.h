#pragma once

#include "platform/text_controls.h"

#include <QString>

// The design fonts of the level menu, shared by the form and its panels.
inline const QString LevelMenuBaseFont = QStringLiteral("ＭＳ ゴシック");
inline const QString LevelMenuCaptionFont = QStringLiteral("ＭＳ Ｐゴシック");
inline constexpr double LevelMenuBaseFontSize = 9.75;
// The buttons of the menu's panels.
inline const platform::TextStyle LevelMenuButtonText{LevelMenuCaptionFont, 12, platform::FontStyle::Bold};
