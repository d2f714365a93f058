#include "platform/fonts.h"

namespace platform {

QStringList fontFamilies(const QString &designName)
{
    // Full-width and half-width spellings of a name are the same font.
    const QString name = designName.normalized(QString::NormalizationForm_KC).remove(u' ');
    if (name == u"MSゴシック")
        return {QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("IPAGothic"),
                QStringLiteral("TakaoGothic"), QStringLiteral("VL Gothic"),
                QStringLiteral("Noto Sans CJK JP")};
    if (name == u"MS明朝")
        return {QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAMincho"),
                QStringLiteral("TakaoMincho"), QStringLiteral("IPAexMincho")};
    if (name == u"MSP明朝")
        return {QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAPMincho"),
                QStringLiteral("TakaoPMincho"), QStringLiteral("IPAexMincho")};
    return {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"), QStringLiteral("TakaoPGothic"),
            QStringLiteral("VL PGothic"), QStringLiteral("IPAexGothic")};
}

} // namespace platform
