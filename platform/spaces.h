#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// Names and texts of the data files are filled up with half-width spaces, and only those
// are trimmed: a full-width space (U+3000), a tab or any other blank is part of the text.
QString trimSpaces(const QString &text);
QStringView trimSpaces(QStringView text);
// The same at the end only.
QStringView trimTrailingSpaces(QStringView text);
// Whether a text shows nothing: it is empty or holds only blanks of any width (half-width and
// full-width spaces, tabs and the other Unicode blanks).
bool onlyBlanks(QStringView text);

} // namespace platform
