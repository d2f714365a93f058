#include "tests/support/pdf_files.h"

#include "platform/fonts.h"

#include <QFont>
#include <QHash>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A PDF's text names each glyph by the first character the font draws with it, and the
// report's font draws many radicals with the glyph of their ideograph ("衣" comes out as
// "⾐"). The ideograph that shares each radical's glyph.
const QHash<char16_t, char16_t> &ideographsOfRadicals()
{
    static const QHash<char16_t, char16_t> map = [] {
        QFont font;
        font.setFamilies(platform::fontFamilies(QStringLiteral("ＭＳ ゴシック")));
        const QRawFont raw = QRawFont::fromFont(font);
        QString ideographs;
        for (char16_t c = 0x4E00; c <= 0x9FFF; ++c) ideographs += QChar(c);
        QHash<quint32, char16_t> byGlyph;
        const QList<quint32> glyphs = raw.glyphIndexesForString(ideographs);
        for (qsizetype i = 0; i < glyphs.size(); ++i) byGlyph.insert(glyphs[i], ideographs[i].unicode());
        QHash<char16_t, char16_t> radicals;
        for (char16_t r = 0x2E80; r <= 0x2FDF; ++r) {
            const QList<quint32> glyph = raw.glyphIndexesForString(QString(QChar(r)));
            if (!glyph.isEmpty() && glyph[0] != 0 && byGlyph.contains(glyph[0]))
                radicals.insert(r, byGlyph.value(glyph[0]));
        }
        return radicals;
    }();
    return map;
}

} // namespace

QString pdfText(const QString &path)
{
    QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const QHash<char16_t, char16_t> &ideographs = ideographsOfRadicals();
    for (QChar &c : text) c = QChar(ideographs.value(c.unicode(), c.unicode()));
    return text;
}

int pdfPageCount(const QString &path)
{
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {path}));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}
