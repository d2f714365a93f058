#include "core/version_form.h"

#include "core/program_profile.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using platform::addControl;
using platform::FontStyle;

namespace {

QLabel *centredLabel(QWidget *form, const QString &name, int top, int height)
{
    auto *label = addControl<QLabel>(form, name, 360, top, 5400, height);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

VersionForm::VersionForm() : DialogForm(6120, 4260)
{
    setObjectName(QStringLiteral("frmver"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    platform::setBackColor(this, 0x00C0C0);

    auto *frame = addControl<QFrame>(this, QStringLiteral("Shape1"), 240, 180, 5640, 2940);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(2);
    platform::setForeColor(frame, 0x005050);

    Label1 = centredLabel(this, QStringLiteral("Label1"), 360, 540);
    platform::setDesignFont(Label1, QStringLiteral("ＭＳ ゴシック"), 18);
    Label2 = centredLabel(this, QStringLiteral("Label2"), 960, 420);
    platform::setDesignFont(Label2, QStringLiteral("ＭＳ ゴシック"), 12);
    Label4 = centredLabel(this, QStringLiteral("Label4"), 1500, 780);
    platform::setDesignFont(Label4, QStringLiteral("ＭＳ Ｐ明朝"), 24, FontStyle::Bold | FontStyle::Italic);
    Label5 = centredLabel(this, QStringLiteral("Label5"), 2460, 420);
    platform::setDesignFont(Label5, QStringLiteral("ＭＳ Ｐゴシック"), 10.5);

    Command1 = addControl<QPushButton>(this, QStringLiteral("Command1"), 2340, 3420, 1440, 495);
    Command1->setText(QStringLiteral("O.K."));
    Command1->setDefault(true);
    platform::setDesignFont(Command1, QStringLiteral("ＭＳ Ｐゴシック"), 12);
    connect(Command1, &QPushButton::clicked, this, &VersionForm::closeVersion);
}

void VersionForm::onActivate()
{
    platform::yield();
    platform::yield();
    Label1->setText(programProfile().SubjectName);
    Label2->setText(QStringLiteral("Version%1.%2.%3")
                        .arg(KOTOWAZA_VERSION_MAJOR)
                        .arg(KOTOWAZA_VERSION_MINOR)
                        .arg(KOTOWAZA_VERSION_REVISION));
    Label4->setText(QStringLiteral("ことわざドリル工房"));
    Label5->setText(QStringLiteral("教室で、毎日すこしずつ。"));
}

void VersionForm::closeVersion()
{
    platform::forms().unload(this);
}
