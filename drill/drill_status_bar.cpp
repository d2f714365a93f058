/*
 * Builds the bar's labels, shapes and timer in the constructor; the other methods work on those
 * same widgets. showAttempt fills the captions from the shared state, the program profile and the
 * summaries. showTimeBar stores the level's scale and sets the marks, and showElapsed draws
 * against that stored scale, so a new level needs showTimeBar first. The minutes since sign-in
 * refresh themselves once startSignInClock has been called.
 */
#include "drill/drill_status_bar.h"

#include "core/program_profile.h"
#include "core/shared_state.h"
#include "drill/drill_style.h"
#include "platform/clock.h"
#include "platform/spaces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

using namespace drill_style;
using platform::addControl;
using platform::addLabel;
using platform::placeTwips;
using platform::setDesignFont;

namespace {

constexpr unsigned StatusColour = 0xD4EEEE;

// The marks span the track's height; the elapsed bar runs through their middle, so both
// marks stay in sight while it grows over them.
constexpr int ElapsedInset = 90;

QWidget *addShape(QWidget *parent, const QString &name, unsigned colour)
{
    // A width of 0 keeps the shape out of sight until placeTwips gives it one. Left edge, top and
    // height come from the track, so the shapes line up.
    constexpr QRect track = DrillStatusBar::TrackTwips;
    auto *shape = addControl<QWidget>(parent, name, track.x(), track.y(), 0, track.height());
    platform::setBackColor(shape, colour);
    return shape;
}

// A value between its captions, such as "起動後" 12 "分".
QLabel *addField(QWidget *parent, const QString &name, const QString &before, const QString &after,
                 const QRect &twips)
{
    auto *field = addControl<QWidget>(parent, name + QStringLiteral("Field"), twips.x(), twips.y(),
                                      twips.width(), twips.height());
    auto *row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Returns the label so that the caller can keep the one in the middle; the captions are never
    // touched again.
    const auto addText = [field, row](const QString &text, platform::FontStyles style) {
        auto *label = new QLabel(text, field);
        setDesignFont(label, Gothic, 13, style);
        row->addWidget(label);
        return label;
    };
    addText(before, {});
    QLabel *value = addText(QString(), Bold);
    // The value carries the bare name and its container the name with "Field" added, so a search
    // by name finds the label whose text changes.
    value->setObjectName(name);
    value->setContentsMargins(6, 0, 6, 0);
    if (!after.isEmpty()) addText(after, {});
    // The stretch takes up the spare width, so both captions stay close to the value however many
    // digits it has.
    row->addStretch();
    return value;
}

} // namespace

DrillStatusBar::DrillStatusBar(QWidget *form) : QWidget(form)
{
    setObjectName(QStringLiteral("Picture1"));
    // Child widgets are placed relative to the bar, so the rectangles below and TrackTwips count
    // from its top left corner, not from the form's.
    placeTwips(this, 0, 10080, 15360, 1440);
    platform::setBackColor(this, StatusColour);

    sLabel2 = addLabel(this, QStringLiteral("sLabel2"), {240, 60, 3120, 480}, {}, {Gothic, 16.8, Bold});
    sLabel8 = addLabel(this, QStringLiteral("sLabel8"), {3480, 60, 2760, 480}, {}, {Gothic, 14, Bold});
    sLabel7 = addLabel(this, QStringLiteral("sLabel7"), {6360, 60, 3480, 480}, {}, {Gothic, 14, Bold});
    sLabel14 = addLabel(this, QStringLiteral("sLabel14"), {9960, 60, 5160, 480}, {}, {Gothic, 12});

    sLabel13 = addField(this, QStringLiteral("sLabel13"), QStringLiteral("起動後"), QStringLiteral("分"),
                        {240, 570, 2520, 420});
    sLabel12 = addField(this, QStringLiteral("sLabel12"), QStringLiteral("本日"), QStringLiteral("回目"),
                        {2880, 570, 2640, 420});
    sLabel11 = addField(this, QStringLiteral("sLabel11"), QStringLiteral("このレベル"),
                        QStringLiteral("回目"), {5640, 570, 3360, 420});
    sLabel9 = addField(this, QStringLiteral("sLabel9"), QStringLiteral("残り"), QStringLiteral("問"),
                       {9120, 570, 2400, 420});
    sLabel10 = addField(this, QStringLiteral("sLabel10"), QStringLiteral("タイム"), QString(),
                        {11640, 570, 2640, 420});

    // The empty track. It is created before the other shapes because later siblings are stacked
    // above earlier ones, and it keeps its full width from here on.
    sShape5 = addShape(this, QStringLiteral("sShape5"), 0xFFFFFF);
    placeTwips(sShape5, TrackTwips);
    // The wider mark lies below the narrower one (see showTimeBar).
    sShape4 = addShape(this, QStringLiteral("sShape4"), 0x9CEB9C);
    sShape3 = addShape(this, QStringLiteral("sShape3"), 0x00A000);
    sShape2 = addShape(this, QStringLiteral("sShape2"), 0x0000FF);

    sTimer2 = new QTimer(this);
    sTimer2->setObjectName(QStringLiteral("sTimer2"));
    // Ten seconds, so the minutes shown lag only briefly behind the clock. The timer does not run
    // until startSignInClock.
    sTimer2->setInterval(10000);
    connect(sTimer2, &QTimer::timeout, this, &DrillStatusBar::updateMinutesSinceSignIn);
}

void DrillStatusBar::showAttempt(bool practice, int questionCount)
{
    const SharedState &h = sharedState();
    const ProgramProfile &profile = programProfile();
    sLabel2->setText(profile.SubjectName);
    // Set on each call, since the size depends on the length of the name: ten characters or more
    // get 14 points instead of 16.8.
    setDesignFont(sLabel2, Gothic, subjectFontPoints(profile.SubjectName), Bold);
    sLabel7->setText(platform::trimSpaces(h.CurrentStudentName));
    sLabel14->setText(h.SiteName);
    sLabel8->setText(profile.LevelNames[h.LevelIndex]);
    // Filled in at once, because the timer's first tick comes only ten seconds after its start.
    updateMinutesSinceSignIn();
    sLabel12->setText(todayAttemptText(summaryTables(), h.CurrentBangou, practice));
    sLabel11->setText(levelAttemptText(summaryTables(), h.LevelIndex, h.CurrentBangou, practice));
    showRemaining(questionCount);
}

void DrillStatusBar::showRemaining(int count)
{
    sLabel9->setText(QString::number(count));
}

void DrillStatusBar::showTimeBar(const std::optional<TimeBar> &timeBar)
{
    // Kept for showElapsed. An empty value also replaces the scale of an earlier level, which
    // turns showElapsed off.
    m_timeBar = timeBar;
    for (QWidget *shape : {sShape3, sShape4, sShape2}) shape->setVisible(m_timeBar.has_value());
    if (!m_timeBar) return;
    placeTwips(sShape4, TrackTwips.x(), TrackTwips.y(), m_timeBar->lowestWidth(), TrackTwips.height());
    placeTwips(sShape3, TrackTwips.x(), TrackTwips.y(), m_timeBar->targetWidth(), TrackTwips.height());
    // Both marks start at the track's left edge, so the narrower has to lie on top or the wider
    // would hide it. With a lowest time of 60 and a target of 40 the widths are 2976 and 1984
    // twips, and sShape3 is raised. Equal widths take the same branch.
    if (m_timeBar->targetWidth() > m_timeBar->lowestWidth())
        sShape4->raise();
    else
        sShape3->raise();
    // Comes after the marks, since raise puts a widget above all its siblings.
    sShape2->raise();
    // Clears the bar and the number of an earlier attempt. With a time limit of 0, second 0
    // already counts as timed out and the track is full.
    showElapsed(0);
}

void DrillStatusBar::showElapsed(int seconds)
{
    if (!m_timeBar) return;
    sLabel10->setText(QString::number(seconds));
    // The bar starts at 1020 + 90 = 1110 and is 330 - 180 = 150 twips high, which leaves 90 twips
    // of the marks above and below it.
    placeTwips(sShape2, TrackTwips.x(), TrackTwips.y() + ElapsedInset, m_timeBar->elapsedWidth(seconds),
               TrackTwips.height() - 2 * ElapsedInset);
}

void DrillStatusBar::startSignInClock()
{
    sTimer2->start();
}

void DrillStatusBar::updateMinutesSinceSignIn()
{
    // Hands over the time of day in seconds since midnight, with fractions thanks to the 1000.0;
    // the date is not passed.
    sLabel13->setText(QString::number(minutesSinceSignIn(
        platform::now().time().msecsSinceStartOfDay() / 1000.0, sharedState().SignInTime)));
}
