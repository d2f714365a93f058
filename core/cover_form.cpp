/*
 * Builds a form filled by one busy cover and, on loading, yields once so that the cover appears
 * before further work goes on.
 */
#include "core/cover_form.h"

#include "platform/busy_cover.h"

#include <QLabel>

CoverForm::CoverForm()
{
    setObjectName(QStringLiteral("BASEFRM"));
    platform::setBackColor(this, 0x008080);
    auto *cover =
        new platform::BusyCover(this, {}, {0, 0, platform::DesignScreenWidth, platform::DesignScreenHeight},
                                {.name = QStringLiteral("Label1"),
                                 .twips = {0, 5400, platform::DesignScreenWidth, 720},
                                 .style = {QStringLiteral("ＭＳ ゴシック"), 26.25}});
    // The cover makes the label, so it can be fetched only after the cover exists.
    Label1 = cover->message();
    platform::setForeColor(Label1, 0xFFFFFF);
}

// The cover paints at once.
void CoverForm::onLoad()
{
    platform::yield();
}
