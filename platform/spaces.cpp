#include "platform/spaces.h"

#include <algorithm>

namespace platform {

QString trimSpaces(const QString &text)
{
    const QStringView trimmed = trimSpaces(QStringView(text));
    // Most names carry no spaces at all; they are shared rather than copied.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QStringView trimSpaces(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ') text = text.sliced(1);
    return trimTrailingSpaces(text);
}

QStringView trimTrailingSpaces(QStringView text)
{
    while (!text.isEmpty() && text.back() == u' ') text.chop(1);
    return text;
}

bool onlyBlanks(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace platform
