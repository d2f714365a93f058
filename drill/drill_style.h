#pragma once

#include "platform/forms.h"

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The look the drill screen's panels share: its fonts and colours, and its labels and
// buttons placed in twips.
namespace drill_style {

inline const QString Gothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString Mincho = QStringLiteral("ＭＳ Ｐ明朝");
constexpr auto Bold = platform::FontStyle::Bold;

constexpr unsigned FormColour = 0x00C0C0;
constexpr unsigned PaperColour = 0xFFFFFF;

QLabel *addLabel(QWidget *parent, const QString &name, const QRect &twips, double points,
                 platform::FontStyles style = {}, const QString &font = Gothic);
QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption, const QRect &twips);
// A paper-white label for a proverb or a part of it.
QLabel *addPaperLabel(QWidget *parent, const QString &name, const QRect &twips, Qt::Alignment alignment);

} // namespace drill_style
