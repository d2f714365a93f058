#include "platform/caption_fit.h"

#include "platform/form_layout.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextBoundaryFinder>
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
// Kept on a control whose caption shows on two lines: the caption given, and the text shown.
constexpr const char *GivenCaptionProperty = "captionGiven";
constexpr const char *TwoLinesProperty = "captionTwoLines";
// Kept on every control fitted: what it showed, in which font and at which size, once fitted.
constexpr const char *FittedStateProperty = "captionFittedState";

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

QString shownText(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control)) return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(control)) return button->text();
    return {};
}

void showText(QWidget *control, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
}

// The height two lines may take: push buttons and plain labels show a second line.
std::optional<int> twoLineRoom(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->contentsRect().height() - 2 * label->margin();
    if (auto *button = qobject_cast<const QPushButton *>(control))
        return button->height() -
               2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    return {};
}

// A control that still shows this after its fit needs no new one: the caption is measured
// only when its text, font or size changes, not before every paint.
QString fitState(const QWidget *control)
{
    return shownText(control) + QChar(0x1f) + control->font().key() + QChar(0x1f) +
           QString::number(control->width()) + u'x' + QString::number(control->height());
}

bool isHalfWidth(QChar c)
{
    return c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F);
}

const QString OpeningBrackets = QStringLiteral("(（「『[［〈《【");
const QString ClosingMarks = QStringLiteral(")）」』]］〉》】、。，．・／ﾞﾟ゛゜ー");

} // namespace

QString wrappedCaption(const QString &text, const QFont &font, int width, bool mnemonic)
{
    if (text.contains(u'\n') || text.size() < 2) return {};
    struct Break {
        qsizetype at;
        int naturalness; // 0 the most natural
    };
    std::vector<Break> breaks;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar before = text[i - 1], after = text[i];
        if (after == u' ' || after == u'\u3000') {
            breaks.push_back({i, 0});
        } else if (before == u' ' || before == u'\u3000' || before == u'&' || ClosingMarks.contains(after) ||
                   OpeningBrackets.contains(before) || after.isLowSurrogate()) {
            continue;
        } else if (OpeningBrackets.contains(after)) {
            breaks.push_back({i, 0});
        } else if (QStringLiteral("／・、").contains(before) || isHalfWidth(before) != isHalfWidth(after)) {
            breaks.push_back({i, 1});
        }
    }
    if (breaks.empty()) {
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
        for (qsizetype at = lines.toNextBoundary(); at > 0 && at < text.size(); at = lines.toNextBoundary())
            if (!ClosingMarks.contains(text[at]) && text[at - 1] != u'&') breaks.push_back({at, 2});
    }
    QString best;
    int bestPixels = 0, bestNaturalness = 0;
    double bestLonger = 0;
    for (const Break &b : breaks) {
        const QString first = text.left(b.at).trimmed(), second = text.mid(b.at).trimmed();
        if (first.isEmpty() || second.isEmpty()) continue;
        const QString candidate = first + u'\n' + second;
        const int pixels = fittedPixelSize(candidate, font, width, mnemonic);
        const double longer = captionWidth(candidate, font, mnemonic);
        const bool better =
            best.isEmpty() || pixels > bestPixels ||
            (pixels == bestPixels &&
             (b.naturalness < bestNaturalness || (b.naturalness == bestNaturalness && longer < bestLonger)));
        if (!better) continue;
        best = candidate;
        bestPixels = pixels;
        bestNaturalness = b.naturalness;
        bestLonger = longer;
    }
    return best;
}

QString givenCaption(const QWidget *control)
{
    const QString shown = shownText(control);
    const QVariant twoLines = control->property(TwoLinesProperty);
    if (twoLines.isValid() && twoLines.toString() == shown)
        return control->property(GivenCaptionProperty).toString();
    return shown;
}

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

namespace {

// Fits the caption as fitCaption() describes, measuring it again.
void fitCaptionAfresh(QWidget *control)
{
    // The caption as given: a two-line caption shown before is fitted afresh from it.
    const QString givenText = givenCaption(control);
    const bool twoLinesShown = givenText != shownText(control);
    if (!twoLinesShown) {
        control->setProperty(TwoLinesProperty, {});
        control->setProperty(GivenCaptionProperty, {});
    }
    std::optional<Caption> caption = captionOf(control);
    if (caption) caption->text = givenText;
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
    int wanted = caption ? fittedPixelSize(caption->text, ownFont, caption->room, caption->mnemonic) : own;

    // Shrunk too far on one line: two lines, when they fit the height at a larger size, or at
    // least whole where one line would be cut off.
    QString text = givenText;
    const std::optional<int> heightRoom = twoLineRoom(control);
    if (caption && heightRoom && wanted < std::min(own, ComfortableCaptionPixels)) {
        const QString twoLines = wrappedCaption(givenText, ownFont, caption->room, caption->mnemonic);
        int twoLinePixels =
            twoLines.isEmpty() ? 0 : fittedPixelSize(twoLines, ownFont, caption->room, caption->mnemonic);
        QFont sized = ownFont;
        const auto tooTall = [&](int pixels) {
            sized.setPixelSize(pixels);
            return QFontMetricsF(sized).size(0, twoLines).height() > *heightRoom;
        };
        while (twoLinePixels >= wanted && tooTall(twoLinePixels)) --twoLinePixels;
        sized.setPixelSize(wanted);
        const bool oneLineCut = std::ceil(captionWidth(givenText, sized, caption->mnemonic)) > caption->room;
        if (twoLinePixels > wanted || (oneLineCut && twoLinePixels == wanted)) {
            text = twoLines;
            wanted = twoLinePixels;
        }
    }
    if (text != shownText(control)) {
        if (text != givenText) {
            control->setProperty(GivenCaptionProperty, givenText);
            control->setProperty(TwoLinesProperty, text);
        } else {
            control->setProperty(GivenCaptionProperty, {});
            control->setProperty(TwoLinesProperty, {});
        }
        showText(control, text);
    }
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

} // namespace

void fitCaption(QWidget *control)
{
    // Only labels and buttons have captions; every control passes here before each paint.
    if (!qobject_cast<QLabel *>(control) && !qobject_cast<QAbstractButton *>(control)) return;
    if (control->property(FittedStateProperty).toString() == fitState(control)) return;
    fitCaptionAfresh(control);
    control->setProperty(FittedStateProperty, fitState(control));
}

} // namespace platform
