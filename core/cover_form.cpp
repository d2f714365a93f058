#include "core/cover_form.h"

#include <QLabel>

CoverForm::CoverForm()
{
    setObjectName(QStringLiteral("BASEFRM"));
    platform::setBackColor(this, 0x008080);
    Label1 = platform::addControl<QLabel>(this, QStringLiteral("Label1"), 0, 5400, 15360, 720);
    Label1->setText(QStringLiteral("Just a moment, please."));
    Label1->setAlignment(Qt::AlignCenter);
    platform::setDesignFont(Label1, QStringLiteral("ＭＳ ゴシック"), 26.25);
    platform::setForeColor(Label1, 0xFFFFFF);
}

// The cover paints at once.
void CoverForm::onLoad()
{
    platform::yield();
}
