/*
 * Makes the proverb labels in one type and colour; callers pass just the horizontal alignment, as
 * vertical centring is added here.
 */
#include "drill/drill_style.h"

#include <QLabel>

namespace drill_style {

QLabel *addPaperLabel(QWidget *parent, const QString &name, const QRect &twips, Qt::Alignment alignment)
{
    QLabel *label = platform::addLabel(parent, name, twips, {}, {Mincho, 24, Bold});
    platform::setBackColor(label, PaperColour);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace drill_style
