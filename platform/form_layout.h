#pragma once

#include "platform/design_font.h"
#include "platform/twips.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

// Where the controls of a form stand, in which font and in which colours: positions and sizes
// in twips and fonts in design points, kept on each control so that they are laid out again
// at every change of the screen's scale.
namespace platform {

// The scale of the screen the forms are shown on (the form manager's; 15 twips a pixel before
// there is one).
const TwipsScale &currentScale();

// Position and size of a control in twips, relative to its form (or its container).
void placeTwips(QWidget *control, int left, int top, int width, int height);
void placeTwips(QWidget *control, const QRect &twips);
QRect twipsGeometry(const QWidget *control);
void setDesignFont(QWidget *control, const QString &designName, double points, FontStyles style = {});
// The pixel size of the control's design font at the current scale; 0 when it has none.
int designFontPixels(const QWidget *control);

// Places the form and every control on it at this scale from their twips and design points,
// and fits their captions.
void layOutForm(QWidget *form, const TwipsScale &scale);

// Creates a control of the form with its design name as objectName.
template <class Control> Control *addControl(QWidget *form, const QString &name, const QRect &twips)
{
    auto *control = new Control(form);
    control->setObjectName(name);
    placeTwips(control, twips);
    return control;
}
template <class Control>
Control *addControl(QWidget *form, const QString &name, int left, int top, int width, int height)
{
    return addControl<Control>(form, name, QRect(left, top, width, height));
}

// Colours are 0xRRGGBB.
QColor designColor(unsigned rgb);
// The background of a form or a label; a form's also fills the margins around it.
void setBackColor(QWidget *widget, unsigned rgb);
// The text colour of a label, a button, a text box or a list.
void setForeColor(QWidget *widget, unsigned rgb);

} // namespace platform
