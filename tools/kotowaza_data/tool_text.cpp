/*
 * Looks up each text in the one context kotowaza-data.
 */
#include "tools/kotowaza_data/tool_text.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

QString toolText(const char *english)
{
    return QCoreApplication::translate("kotowaza-data", english);
}

void loadToolTranslation()
{
    // Static because Qt keeps only a pointer to an installed translator.
    static QTranslator translator;
    if (translator.load(QLocale::system(), QStringLiteral("kotowaza-data"), QStringLiteral("_"),
                        QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&translator);
}
