#include "platform/caption_fit.h"

#include "platform/forms.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// Kept on a control whose font has been shrunk: the size it was given, the size it had
// before, and whether it takes every other font attribute from its parent.
constexpr const char *GivenProperty = "captionGivenPixels";
constexpr const char *OwnProperty = "captionOwnPixels";
constexpr const char *SizeOnlyProperty = "captionSizeOnly";

double captionWidth(const QString &text, const QFont &font, bool mnemonic)
{
    return QFontMetricsF(font).size(mnemonic ? Qt::TextShowMnemonic : 0, text).width();
}

struct Caption {
    QString text;
    int room; // pixels
    bool mnemonic;
};

std::optional<Caption> labelCaption(const QLabel *label)
{
    const QString text = label->text();
    if (text.isEmpty() || label->wordWrap()) return {};
    const Qt::TextFormat format = label->textFormat();
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) return {};
    int room = label->contentsRect().width() - 2 * label->margin();
    // A framed label keeps half an "x" clear on the side it is aligned to.
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(u'x') / 2 - label->margin();
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight))) room -= indent;
    return Caption{text, room, false};
}

std::optional<Caption> buttonCaption(const QAbstractButton *button)
{
    if (button->text().isEmpty() || !button->icon().isNull()) return {};
    const QStyle *style = button->style();
    const auto metric = [&](QStyle::PixelMetric m) { return style->pixelMetric(m, nullptr, button); };
    int chrome;
    if (qobject_cast<const QPushButton *>(button))
        chrome = 2 * (metric(QStyle::PM_ButtonMargin) + metric(QStyle::PM_DefaultFrameWidth));
    else if (qobject_cast<const QCheckBox *>(button))
        chrome = metric(QStyle::PM_IndicatorWidth) + metric(QStyle::PM_CheckBoxLabelSpacing) + 2;
    else if (qobject_cast<const QRadioButton *>(button))
        chrome = metric(QStyle::PM_ExclusiveIndicatorWidth) + metric(QStyle::PM_RadioButtonLabelSpacing) + 2;
    else
        return {};
    return Caption{button->text(), button->width() - chrome, true};
}

std::optional<Caption> captionOf(const QWidget *control)
{
    // A layout sizes its controls to their captions already.
    const QLayout *layout = control->parentWidget() ? control->parentWidget()->layout() : nullptr;
    if (layout && layout->indexOf(control) >= 0) return {};
    if (auto *label = qobject_cast<const QLabel *>(control)) return labelCaption(label);
    if (auto *button = qobject_cast<const QAbstractButton *>(control)) return buttonCaption(button);
    return {};
}

int pixelSizeOf(const QFont &font)
{
    return QFontInfo(font).pixelSize();
}

} // namespace

int fittedPixelSize(const QString &text, const QFont &font, int width, bool mnemonic)
{
    const int own = pixelSizeOf(font);
    QFont sized = font;
    const auto widthAt = [&](int pixels) {
        sized.setPixelSize(pixels);
        return captionWidth(text, sized, mnemonic);
    };
    const auto fits = [&](int pixels) { return std::ceil(widthAt(pixels)) <= width; };
    if (own <= SmallestCaptionPixels || fits(own)) return own;
    // Widths grow about in step with the size: start from the proportional guess.
    int pixels = int(own * std::max(width, 0) / widthAt(own));
    pixels = std::clamp(pixels, SmallestCaptionPixels, own - 1);
    while (pixels > SmallestCaptionPixels && !fits(pixels)) --pixels;
    while (pixels + 1 < own && fits(pixels + 1)) ++pixels;
    return pixels;
}

void fitCaption(QWidget *control)
{
    const std::optional<Caption> caption = captionOf(control);
    const int current = pixelSizeOf(control->font());
    const int given = control->property(GivenProperty).toInt();
    // Shrunk here before, and nobody has set another font since.
    const bool shrunk = given > 0 && current == given;
    if (!caption && !shrunk) return;

    const bool sizeOnly =
        shrunk ? control->property(SizeOnlyProperty).toBool() : !control->testAttribute(Qt::WA_SetFont);
    int own = designFontPixels(control);
    if (own == 0) {
        if (sizeOnly)
            own = pixelSizeOf(control->parentWidget() ? control->parentWidget()->font() : QFont());
        else
            own = shrunk ? control->property(OwnProperty).toInt() : current;
    }
    QFont ownFont = control->font();
    ownFont.setPixelSize(own);
    const int wanted =
        caption ? fittedPixelSize(caption->text, ownFont, caption->room, caption->mnemonic) : own;
    if (wanted == (shrunk ? current : own)) return;

    if (wanted == own) {
        for (const char *name : {GivenProperty, OwnProperty, SizeOnlyProperty})
            control->setProperty(name, {});
        // An inheriting control inherits its size again.
        control->setFont(sizeOnly ? QFont() : ownFont);
        return;
    }
    control->setProperty(GivenProperty, wanted);
    control->setProperty(OwnProperty, own);
    control->setProperty(SizeOnlyProperty, sizeOnly);
    QFont font = sizeOnly ? QFont() : control->font();
    font.setPixelSize(wanted);
    control->setFont(font);
}

} // namespace platform
