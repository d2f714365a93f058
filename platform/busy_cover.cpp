/*
 * Lays a message and an optional progress bar over a form, remembering their design places so both
 * can be placed again when the panel's left edge moves.
 */
#include "platform/busy_cover.h"

#include "platform/form_layout.h"
#include "platform/yield.h"

#include <QLabel>
#include <QProgressBar>

namespace platform {

BusyCover::BusyCover(QWidget *form, const QString &name, const QRect &twips, const BusyMessage &message)
    : QWidget(form), m_messageTwips(message.twips)
{
    setObjectName(name);
    placeTwips(this, twips);
    m_message = addLabel(this, message.name, message.twips, message.text, message.style);
    m_message->setAlignment(Qt::AlignCenter);
}

QProgressBar *BusyCover::addProgressBar(const QString &name, const QRect &twips)
{
    m_bar = addControl<QProgressBar>(this, name, twips);
    m_barTwips = twips;
    m_bar->setTextVisible(false);
    return m_bar;
}

void BusyCover::cover()
{
    show();
    raise();
    // Comes last, so the cover is already visible and on top when it is painted.
    yield();
}

void BusyCover::spanScreenWidth(int top, int height)
{
    const TwipsScale &scale = currentScale();
    const int left = scale.screenLeftTwips();
    placeTwips(this, left, top, scale.screenRightTwips() - left, height);
    // With left at -2000, a message designed at 3000 goes to 5000 on the cover, still 3000 on the
    // design screen; starting from the stored place keeps repeated calls from adding up.
    placeTwips(m_message, m_messageTwips.translated(-left, 0));
    if (m_bar) placeTwips(m_bar, m_barTwips.translated(-left, 0));
}

} // namespace platform
