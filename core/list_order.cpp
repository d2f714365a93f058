/*
 * Orders list lines and pads their fields. Padding makes text order follow size: " 9" comes before
 * "10" because a space sorts before digits.
 */
#include "core/list_order.h"

#include <algorithm>

bool listTextBefore(const QString &a, const QString &b)
{
    return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
}

void sortListLines(QStringList &lines)
{
    std::stable_sort(lines.begin(), lines.end(), listTextBefore);
}

QString rightAligned(const QString &text, qsizetype width)
{
    return text.size() >= width ? text.right(width) : QString(width - text.size(), u' ') + text;
}

void appendRightAligned(QString &line, qint64 value, qsizetype width)
{
    char16_t digits[24];
    qsizetype n = 0;
    // Unsigned negation also handles the lowest qint64, whose positive value would not fit the
    // signed type.
    quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[n++] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0) digits[n++] = u'-';
    for (qsizetype i = n; i < width; ++i) line += u' ';
    // Digits are stored last first, so 1234 in width 3 gives "234".
    for (qsizetype i = std::min(n, width); i > 0; --i) line += QChar(digits[i - 1]);
}
