#pragma once

#include "platform/design_font.h"

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace platform {

// The type a control's text is set in: a font named in the form design, its size in design
// points and its style.
struct TextStyle {
    QString font;
    double points;
    FontStyles style = {};
};

// A label or a button of a form, named by its design name, placed in twips and showing its
// text in the style; the form manager lays them out again at every scale.
QLabel *addLabel(QWidget *parent, const QString &name, const QRect &twips, const QString &text,
                 const TextStyle &style);
QPushButton *addButton(QWidget *parent, const QString &name, const QRect &twips, const QString &caption,
                       const TextStyle &style);

} // namespace platform
