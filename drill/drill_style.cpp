#include "drill/drill_style.h"

#include <QLabel>
#include <QPushButton>

namespace drill_style {

using platform::addControl;
using platform::setDesignFont;

QLabel *addLabel(QWidget *parent, const QString &name, const QRect &twips, double points,
                 platform::FontStyles style, const QString &font)
{
    auto *label = addControl<QLabel>(parent, name, twips.x(), twips.y(), twips.width(), twips.height());
    setDesignFont(label, font, points, style);
    return label;
}

QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption, const QRect &twips)
{
    auto *button = addControl<QPushButton>(parent, name, twips.x(), twips.y(), twips.width(), twips.height());
    button->setText(caption);
    setDesignFont(button, Gothic, 18, Bold);
    return button;
}

QLabel *addPaperLabel(QWidget *parent, const QString &name, const QRect &twips, Qt::Alignment alignment)
{
    QLabel *label = addLabel(parent, name, twips, 24, Bold, Mincho);
    platform::setBackColor(label, PaperColour);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace drill_style
