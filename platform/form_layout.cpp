/*
 * Keeps design measures as dynamic properties on each control and derives pixels from them, so a
 * change of scale starts from the design values and not from rounded pixels. placeTwips() and
 * setDesignFont() store a measure and apply it at once at currentScale(); layOutForm() reads the
 * measures back for the scale it is given. Colours go straight into the palette.
 */
#include "platform/form_layout.h"

#include "platform/caption_fit.h"
#include "platform/form_manager.h"

#include <QPalette>
#include <QVariant>

namespace platform {

namespace {

const TwipsScale defaultScale;
constexpr const char *TwipsProperty = "designTwips";
constexpr const char *PointsProperty = "designPoints";

// Pixels from the left edge of a control's parent to the design screen's left edge: a form
// that spans the screen's width starts left of it.
int designOffset(const QWidget *control, const TwipsScale &scale)
{
    // Only a form's direct children are shifted; a control inside a container moves along with it.
    const auto *form = qobject_cast<const Form *>(control->parentWidget());
    return form && form->spansScreenWidth() ? scale.designArea().x() : 0;
}

void applyDesign(QWidget *control, const TwipsScale &scale)
{
    // Without a stored measure the control keeps its geometry or font size.
    const QVariant twips = control->property(TwipsProperty);
    if (twips.isValid())
        control->setGeometry(scale.rect(twips.toRect()).translated(designOffset(control, scale), 0));
    const QVariant points = control->property(PointsProperty);
    if (points.isValid()) {
        // Only the size is replaced; family and style stay as setDesignFont() chose them.
        QFont font = control->font();
        font.setPixelSize(scale.fontPixels(points.toDouble()));
        control->setFont(font);
    }
    fitCaption(control);
}

} // namespace

void layOutForm(QWidget *form, const TwipsScale &scale)
{
    applyDesign(form, scale);
    // The search also descends into containers.
    for (QWidget *control : form->findChildren<QWidget *>())
        if (!control->isWindow()) applyDesign(control, scale);
}

const TwipsScale &currentScale()
{
    // The reference points into the manager while there is one, so it must not be kept beyond the
    // manager's life.
    const FormManager *manager = FormManager::instance();
    return manager ? manager->scale() : defaultScale;
}

void placeTwips(QWidget *control, int left, int top, int width, int height)
{
    placeTwips(control, QRect(left, top, width, height));
}

void placeTwips(QWidget *control, const QRect &twips)
{
    control->setProperty(TwipsProperty, twips);
    // With 15 twips a pixel and a design area starting at x 240, a left of 1500 gives 100 + 240 =
    // 340 on a spanning form.
    control->setGeometry(currentScale().rect(twips).translated(designOffset(control, currentScale()), 0));
}

QRect twipsGeometry(const QWidget *control)
{
    // A control never placed in twips gives a null rectangle.
    return control->property(TwipsProperty).toRect();
}

void setDesignFont(QWidget *control, const QString &designName, double points, FontStyles style)
{
    control->setProperty(PointsProperty, points);
    control->setFont(designFont(designName, points, style, currentScale()));
}

int designFontPixels(const QWidget *control)
{
    const QVariant points = control->property(PointsProperty);
    return points.isValid() ? currentScale().fontPixels(points.toDouble()) : 0;
}

QColor designColor(unsigned rgb)
{
    // The top byte is ignored, so the colour is opaque.
    return QColor::fromRgb(QRgb(rgb));
}

void setBackColor(QWidget *widget, unsigned rgb)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, designColor(rgb));
    widget->setPalette(palette);
    // Without this a plain child widget would not paint its Window colour.
    widget->setAutoFillBackground(true);
}

void setForeColor(QWidget *widget, unsigned rgb)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, designColor(rgb));
    palette.setColor(QPalette::ButtonText, designColor(rgb));
    palette.setColor(QPalette::Text, designColor(rgb)); // text boxes and lists
    widget->setPalette(palette);
}

} // namespace platform
