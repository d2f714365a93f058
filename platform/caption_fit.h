#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace platform {

// Below this a caption is clipped rather than shrunk further.
constexpr int SmallestCaptionPixels = 6;

// The largest pixel size, at most the font's own, at which every line of text fits in width
// pixels. With mnemonic, an ampersand marks an access key and takes no room.
int fittedPixelSize(const QString &text, const QFont &font, int width, bool mnemonic = false);

// A label or button shows each line of its caption whole, on one line: when a line would not
// fit, the control's font shrinks, and it gets its own size back once the caption fits again.
// Word-wrapped labels are multi-line by design and keep their size, and a layout sizes the
// controls it places to their captions. The form manager runs this before a control paints
// and after the screen's scale changes.
void fitCaption(QWidget *control);

} // namespace platform
