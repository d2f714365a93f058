/*
 * Runs the result screen in two stages that share m_standing. Activation recomputes the summaries,
 * fills the labels from the shared state, works out the standing, starts the timer and then gives
 * the announcement with its sound. The first timer tick hides the goal banner, brings up the
 * buttons and adjusts the message about the level from the same standing. Either button opens what
 * comes next and unloads this form. The record flags are read once for the announcement and
 * cleared right after it.
 */
#include "drill/result_form.h"

#include "core/cover_form.h"
#include "core/navigation.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "core/sounds.h"
#include "drill/drill_session.h"
#include "platform/messages.h"
#include "platform/spaces.h"
#include "platform/text_controls.h"
#include "records/summaries.h"
#include "school/installation_results.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QTimer>

using platform::addButton;
using platform::addControl;
using platform::addLabel;
using platform::FontStyle;
using platform::TextStyle;

namespace {

const QString Gothic = QStringLiteral("ＭＳ Ｐゴシック");

// Colours of the screen.
constexpr unsigned GlowCentre = 0xFFF6DC;
constexpr unsigned GlowMiddle = 0xF1F0E2;
constexpr unsigned GlowEdge = 0xCCE3F2;
constexpr unsigned Ink = 0x1F3A5F;
constexpr unsigned Announce = 0xD0302A;
constexpr unsigned Cleared = 0x1E7A3C;
constexpr unsigned BannerInk = 0x8A1C1C;

// Where the result lines sit, in twips: a light card behind them.
constexpr QRect CardTwips(720, 3600, 13920, 4680);
constexpr double CardCornerTwips = 360;

// The stretched background picture: a soft warm glow fading to sky blue, with the card of
// the result lines.
class ResultBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Everything is worked out from the widget's present size, so a repaint after a resize needs
    // no stored geometry.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Light in the middle, the margin colour at the left and right edges, so that the
        // picture runs on into the margins of a wide screen.
        QRadialGradient glow(rect().center(), width() / 2.0);
        // The stops are fractions of the radius, which is half the width. At 1000 pixels wide the
        // radius is 500, so the middle colour lies 275 pixels from the centre and the edge colour
        // is reached exactly at the left and right sides. Beyond the radius the last colour simply
        // continues.
        glow.setColorAt(0, platform::designColor(GlowCentre));
        glow.setColorAt(0.55, platform::designColor(GlowMiddle));
        glow.setColorAt(1, platform::designColor(GlowEdge));
        painter.fillRect(rect(), glow);

        // Pixels per twip, taken separately for each axis because the widget may be stretched.
        // Without the double the division would give 0 whenever the widget has fewer pixels than
        // the design has twips.
        const double sx = double(width()) / platform::DesignScreenWidth;
        const double sy = double(height()) / platform::DesignScreenHeight;
        const QRectF card(CardTwips.x() * sx, CardTwips.y() * sy, CardTwips.width() * sx,
                          CardTwips.height() * sy);
        // Both colours are partly transparent: with an alpha of 150 out of 255 the glow still
        // shows through the card.
        painter.setPen(QPen(QColor(255, 255, 255, 230), 2));
        painter.setBrush(QColor(255, 255, 255, 150));
        // The corner radius is scaled on each axis like the card itself, so unequal scales give
        // elliptical corners in the same proportion.
        painter.drawRoundedRect(card, CardCornerTwips * sx, CardCornerTwips * sy);
    }
};

} // namespace

ResultForm::ResultForm()
{
    setObjectName(QStringLiteral("FrmSyuuryou"));
    setWindowTitle(QStringLiteral("終了"));
    platform::setBackColor(this, GlowEdge);

    // Created before the other children, which puts it at the bottom of the stack: the labels and
    // buttons made later are drawn over it.
    Image1 = addControl<ResultBackground>(this, QStringLiteral("Image1"), 0, 0, platform::DesignScreenWidth,
                                          platform::DesignScreenHeight);

    // Who and what: subject and level, student, today's attempt numbers.
    const TextStyle countText{Gothic, 14.25, FontStyle::Bold | FontStyle::Italic};
    Label15 = addLabel(this, QStringLiteral("Label15"), {720, 840, 5520, 1200}, {}, {Gothic, 48});
    Label16 = addLabel(this, QStringLiteral("Label16"), {6240, 960, 4560, 960}, {}, {Gothic, 36});
    Label13 = addLabel(this, QStringLiteral("Label13"), {10800, 1260, 3840, 480}, {}, countText);
    Label17 = addLabel(this, QStringLiteral("Label17"), {720, 2220, 10080, 1200}, {}, {Gothic, 48});
    Label14 = addLabel(this, QStringLiteral("Label14"), {10800, 2700, 3840, 480}, {}, countText);

    // The result on its card.
    Label18 = addLabel(this, QStringLiteral("Label18"), {960, 3840, 13440, 960}, {}, {Gothic, 36});
    Label19 = addLabel(this, QStringLiteral("Label19"), {960, 4920, 13440, 960}, {}, {Gothic, 36});
    for (QLabel *label : {Label15, Label16, Label13, Label17, Label14, Label18, Label19})
        platform::setForeColor(label, Ink);
    Label20 = addLabel(this, QStringLiteral("Label20"), {960, 6060, 13440, 840}, {},
                       {Gothic, 27.75, FontStyle::Bold});
    platform::setForeColor(Label20, Announce);
    Label2 =
        addLabel(this, QStringLiteral("Label2"), {960, 7080, 13440, 720}, {}, {Gothic, 24, FontStyle::Bold});
    platform::setForeColor(Label2, Cleared);
    for (QLabel *centred : {Label18, Label19, Label20, Label2}) centred->setAlignment(Qt::AlignCenter);
    // Today's numbers line up at the card's right edge.
    for (QLabel *count : {Label13, Label14}) count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both stay hidden until there is something to say: Label20 when the announcement has a text,
    // Label2 when the level is cleared.
    Label20->hide();
    Label2->hide();

    // The goal banner, in the place the buttons take after half a second.
    Picture1 = addControl<QWidget>(this, QStringLiteral("Picture1"), 1920, 8760, 11520, 1560);
    // The selector names the widget, so the border and background stay on the banner and are not
    // passed on to the label inside it.
    Picture1->setStyleSheet(
        QStringLiteral("#Picture1 { background: #FFE27A; border: 3px solid #C8961E; border-radius: 12px; }"));
    Picture1->setAttribute(Qt::WA_StyledBackground);
    // A child of the banner, placed from the banner's corner, so it shows and hides together with
    // it.
    Label1 = addLabel(Picture1, QStringLiteral("Label1"), {0, 0, 11520, 1560}, QString::fromUtf16(GoalText),
                      {Gothic, 27.75, FontStyle::Bold});
    Label1->setAlignment(Qt::AlignCenter);
    platform::setForeColor(Label1, BannerInk);
    Picture1->hide();

    // The buttons come after half a second, in the banner's place.
    const TextStyle buttonText{Gothic, 27.75};
    // The two buttons span 2880 to 12480 across and 9000 to 10080 down, inside the banner's 1920
    // to 13440 and 8760 to 10320. Banner and buttons therefore must not be visible together.
    Command4 = addButton(this, QStringLiteral("Command4"), {2880, 9000, 4320, 1080},
                         QStringLiteral("メニューへ"), buttonText);
    Command5 = addButton(this, QStringLiteral("Command5"), {8160, 9000, 4320, 1080},
                         QStringLiteral("もう一度"), buttonText);
    for (QPushButton *button : {Command4, Command5}) button->hide();
    connect(Command4, &QPushButton::clicked, this, &ResultForm::returnToLevelMenu);
    connect(Command5, &QPushButton::clicked, this, &ResultForm::tryAgain);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer repeats by itself; showButtonsAfterPause stops it.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &ResultForm::showButtonsAfterPause);
}

void ResultForm::onActivate()
{
    // The cell read below comes from the summaries, so they have to be computed first. When that
    // fails, or the program is ending, neither the texts nor the timer are set up.
    if (platform::programEnding() || !computeSummaries()) return;
    SharedState &h = sharedState();
    const int level = h.LevelIndex, student = h.CurrentBangou;
    const SummaryCell &cell = summaryTables().at(level, student);
    const CriteriaRow &criteria = h.Criteria[level];

    // Every text is in place before the screen first paints.
    Label19->setText(pointsLine(criteria, h.ResultTime));
    Label18->setText(resultTimeLine(h.ResultTime));
    Label17->setText(platform::trimSpaces(h.CurrentStudentName));
    Label15->setText(programProfile().SubjectName);
    Label16->setText(programProfile().LevelNames[level]);
    Label13->setText(todayLevelAttemptsText(cell));
    Label14->setText(todayAttemptsText(summaryTables(), student));

    // Kept in a member because the timer handler needs the same standing after this method has
    // returned.
    m_standing = resultStanding(h.Criteria, level, programProfile().FinalLevel, cell, h.ClearedBefore);
    if (m_standing.cleared) {
        Label2->setText(QString::fromUtf16(LevelClearedText));
        Label2->show();
    }
    Picture1->setVisible(m_standing.goalBanner);
    platform::yield();
    // Started before the announcement, so the half second counts from the first painting of the
    // screen and not from the end of a sound.
    Timer1->start();

    platform::yield();
    showAnnouncement(announcement(h.TimeOver, h.RecordFlags, h.ResultTime, criteria.LowestTime));
    if (m_standing.passSound) playPassSound();

    // The announcement has used the flags. Left set, they would be announced again at the next
    // activation.
    h.RecordFlags = {false, false};
    platform::yield();
    // Comes last, after the yields have let this screen paint, so that it is ready when the cover
    // goes.
    platform::forms().unload<CoverForm>();
}

void ResultForm::showAnnouncement(const Announcement &announced)
{
    // The words are painted before the sound starts. An empty text leaves the label hidden, and
    // the sound is still chosen on its own below.
    if (!announced.text.isEmpty()) {
        Label20->setText(announced.text);
        Label20->show();
        platform::yield();
    }
    switch (announced.sound) {
    case ResultSound::None:
        break;
    case ResultSound::TopRecord:
        playTopRecordSound();
        break;
    case ResultSound::PersonalRecord:
        playSlotSound(PersonalRecordSound);
        break;
    case ResultSound::WithinLowest:
        playSlotSound(FailSound);
        break;
    }
}

// Half a second on: the buttons take the banner's place.
void ResultForm::showButtonsAfterPause()
{
    // Hidden before the buttons appear, since they lie within its area.
    Picture1->hide();
    Command4->show();
    platform::yield();
    Command4->setFocus();
    Timer1->stop();

    const ButtonsAfterPause next = buttonsAfterPause(m_standing, sharedState().FinalLevelCleared);
    switch (next.label2) {
    case ButtonsAfterPause::Label2::Unchanged:
        break;
    case ButtonsAfterPause::Label2::Hidden:
        Label2->clear();
        Label2->hide();
        break;
    case ButtonsAfterPause::Label2::MoveOn:
        // Only the words change here. The label is visible already if onActivate found the level
        // cleared.
        Label2->setText(QString::fromUtf16(MoveOnText));
        break;
    }
    // Otherwise the button stays hidden as the constructor left it, and the menu is the one way
    // on.
    if (next.againShown) Command5->show();
}

void ResultForm::returnToLevelMenu()
{
    // Disabled first, so that a second click waiting in the event queue cannot open the menu
    // twice. The menu is shown before this form is unloaded, and no member is used after that.
    Command4->setEnabled(false);
    navigation::showLevelMenu();
    platform::forms().unload(this);
    platform::yield();
}

void ResultForm::tryAgain()
{
    Command4->setEnabled(false);
    // The cover is up before this form goes, so the change of screens happens behind it. The drill
    // starts after the pending events have been handled.
    platform::forms().show<CoverForm>();
    platform::forms().unload(this);
    platform::yield();
    startDrill();
}
