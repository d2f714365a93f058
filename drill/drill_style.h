#pragma once

#include "platform/forms.h"
#include "platform/text_controls.h"

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// The look the drill screen's panels share: its fonts, colours and the type of its buttons,
// and the paper-white labels the proverbs stand on.
namespace drill_style {

inline const QString Gothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString Mincho = QStringLiteral("ＭＳ Ｐ明朝");
constexpr auto Bold = platform::FontStyle::Bold;

constexpr unsigned FormColour = 0x00C0C0;
constexpr unsigned PaperColour = 0xFFFFFF;

inline const platform::TextStyle ButtonText{Gothic, 18, Bold};

// A paper-white label for a proverb or a part of it.
QLabel *addPaperLabel(QWidget *parent, const QString &name, const QRect &twips, Qt::Alignment alignment);

} // namespace drill_style
