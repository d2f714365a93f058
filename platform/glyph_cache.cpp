#include "platform/glyph_cache.h"

#include "platform/caption_fit.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QWidget>

namespace platform {

namespace {

// Glyphs drawn at a quarter of a pixel apart are rendered and kept apart.
constexpr int SubPixelPositions = 4;

} // namespace

QString distinctCharacters(const QStringList &texts)
{
    QSet<char32_t> seen;
    QList<char32_t> characters;
    for (const QString &text : texts)
        for (char32_t character : text.toUcs4())
            if (!seen.contains(character)) {
                seen.insert(character);
                characters << character;
            }
    return QString::fromUcs4(characters.constData(), characters.size());
}

void cacheGlyphs(QWidget *control, const QString &text)
{
    // A caption too long for its control is drawn in a smaller font, set at its first paint.
    fitCaption(control);
    cacheGlyphs(control->font(), text);
}

void cacheGlyphs(const QFont &font, const QString &text)
{
    if (text.isEmpty()) return;
    // Clipped to a small image, the glyphs are rendered into the cache all the same.
    QImage scratch(16, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.setFont(font);
    const qreal baseline = painter.fontMetrics().ascent();
    for (int position = 0; position < SubPixelPositions; ++position)
        painter.drawText(QPointF(qreal(position) / SubPixelPositions, baseline), text);
}

} // namespace platform
