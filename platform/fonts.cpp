/*
 * Reduces a design's font name to one spelling and picks a fixed list of substitute families by
 * exact comparison.
 */
#include "platform/fonts.h"

namespace platform {

QStringList fontFamilies(const QString &designName)
{
    // Full-width and half-width spellings of a name are the same font.
    const QString name = designName.normalized(QString::NormalizationForm_KC).remove(u' ');
    if (name == u"MSゴシック")
        return {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                QStringLiteral("TakaoGothic"), QStringLiteral("VL Gothic"),
                QStringLiteral("Noto Sans CJK JP")};
    if (name == u"MS明朝")
        return {QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP"),
                QStringLiteral("TakaoMincho"), QStringLiteral("IPAexMincho")};
    if (name == u"MSP明朝")
        return {QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP"),
                QStringLiteral("TakaoPMincho"), QStringLiteral("IPAexMincho")};
    // An empty name ends here too, so the list is never empty.
    return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("TakaoPGothic"),
            QStringLiteral("VL PGothic"), QStringLiteral("IPAexGothic")};
}

} // namespace platform
