/*
 * Shows the subject, the version and the maker in a small dialog. The constructor lays out a
 * frame, four empty labels and one button; the texts follow in onActivate, and the button unloads
 * the form.
 */
#include "core/version_form.h"

#include "core/program_profile.h"
#include "platform/text_controls.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using platform::addButton;
using platform::addControl;
using platform::addLabel;
using platform::FontStyle;

namespace {

const QString Gothic = QStringLiteral("ＭＳ ゴシック");
const QString ProportionalGothic = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace

VersionForm::VersionForm() : DialogForm(6120, 4260)
{
    setObjectName(QStringLiteral("frmver"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    platform::setBackColor(this, 0x00C0C0);

    // Positions count in the units of the dialog's size: 240 + 5640 + 240 gives its width of 6120,
    // so the frame has equal side margins. The labels (360 + 5400 + 360) and the button (2340 +
    // 1440 + 2340) are centred the same way.
    auto *frame = addControl<QFrame>(this, QStringLiteral("Shape1"), 240, 180, 5640, 2940);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(2);
    platform::setForeColor(frame, 0x005050);

    // Centred lines, filled in when the dialog is shown.
    Label1 = addLabel(this, QStringLiteral("Label1"), {360, 360, 5400, 540}, {}, {Gothic, 18});
    Label2 = addLabel(this, QStringLiteral("Label2"), {360, 960, 5400, 420}, {}, {Gothic, 12});
    Label4 = addLabel(this, QStringLiteral("Label4"), {360, 1500, 5400, 780}, {},
                      {QStringLiteral("ＭＳ Ｐ明朝"), 24, FontStyle::Bold | FontStyle::Italic});
    Label5 = addLabel(this, QStringLiteral("Label5"), {360, 2460, 5400, 420}, {}, {ProportionalGothic, 10.5});
    for (QLabel *label : {Label1, Label2, Label4, Label5}) label->setAlignment(Qt::AlignCenter);

    Command1 = addButton(this, QStringLiteral("Command1"), {2340, 3420, 1440, 495}, QStringLiteral("O.K."),
                         {ProportionalGothic, 12});
    // The Enter key closes the dialog too.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &VersionForm::closeVersion);
}

void VersionForm::onActivate()
{
    // Waiting events are handled before the labels get their texts.
    platform::yield();
    platform::yield();
    Label1->setText(programProfile().SubjectName);
    // The three numbers are joined by points and follow "Version" without a blank.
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
