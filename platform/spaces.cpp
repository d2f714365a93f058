#include "platform/spaces.h"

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

} // namespace platform
