/*
 * Builds labels and buttons through one template, which creates the control under its design name
 * and twips rectangle and then sets its text and design font.
 */
#include "platform/text_controls.h"

#include "platform/form_layout.h"

#include <QLabel>
#include <QPushButton>

namespace platform {

namespace {

// Control needs a setText that takes a QString, besides whatever addControl asks of it.
template <class Control>
Control *addTextControl(QWidget *parent, const QString &name, const QRect &twips, const QString &text,
                        const TextStyle &style)
{
    auto *control = addControl<Control>(parent, name, twips);
    control->setText(text);
    setDesignFont(control, style.font, style.points, style.style);
    return control;
}

} // namespace

QLabel *addLabel(QWidget *parent, const QString &name, const QRect &twips, const QString &text,
                 const TextStyle &style)
{
    return addTextControl<QLabel>(parent, name, twips, text, style);
}

QPushButton *addButton(QWidget *parent, const QString &name, const QRect &twips, const QString &caption,
                       const TextStyle &style)
{
    return addTextControl<QPushButton>(parent, name, twips, caption, style);
}

} // namespace platform
