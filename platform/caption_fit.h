#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace platform {

// Below this a caption is not shrunk further: a pupil reads it on a classroom screen. A
// caption that would need less goes onto two lines instead (wrappedCaption).
constexpr int SmallestCaptionPixels = 10;
// A caption shrunk below this on one line takes two when they let it be larger: half-width
// letters with their sound marks are hard to read any smaller.
constexpr int ComfortableCaptionPixels = 12;

// The largest pixel size, at most the font's own, at which every line of text fits in width
// pixels. With mnemonic, an ampersand marks an access key and takes no room.
int fittedPixelSize(const QString &text, const QFont &font, int width, bool mnemonic = false);

// The caption broken onto two lines for width pixels: of its natural breaks (a space, which
// goes, or before an opening bracket; then after "／", "・" or "、", or where half-width letters
// meet full-width ones) the one at which the caption can be largest, the more natural and
// then the more even one of equals. A caption without such a break is broken where Japanese
// text may break. Empty when it cannot be broken at all.
QString wrappedCaption(const QString &text, const QFont &font, int width, bool mnemonic = false);

// A label or button shows each line of its caption whole, on one line: when a line would not
// fit, the control's font shrinks, and it gets its own size back once the caption fits again.
// Where the caption would have to shrink below ComfortableCaptionPixels, a button or label tall
// enough for two lines shows it on two (wrappedCaption) when that lets it be larger; its
// text() is then the two-line caption, and the one-line caption comes back when it fits again.
// Word-wrapped labels are multi-line by design and keep their size, and a layout sizes the
// controls it places to their captions. The form manager runs this before a control paints
// and after the screen's scale changes.
void fitCaption(QWidget *control);
// The caption a control was given, also while fitCaption shows it on two lines.
QString givenCaption(const QWidget *control);

} // namespace platform
