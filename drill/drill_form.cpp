/*
 * Runs one attempt at a level, as practice or as a test. onActivate loads the question set and
 * hands it to one of two panels, whose signals drive the question label, the status bar and the
 * way out. Practice ends at the level menu with nothing recorded, while a solved test or an
 * expired time limit goes through requestFinish to finishDrill. Of the two one-second timers,
 * sTimer1 measures a test and Timer1 delays the finish after the last answer. A yield lets other
 * events run, so the form may be gone afterwards.
 */
#include "drill/drill_form.h"

#include "core/navigation.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "drill/drill_session.h"
#include "drill/drill_status_bar.h"
#include "drill/drill_style.h"
#include "drill/practice_card_panel.h"
#include "drill/test_round_panel.h"
#include "platform/busy_cover.h"
#include "platform/clock.h"
#include "platform/file_error.h"
#include "platform/messages.h"
#include "platform/random.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

using namespace drill_style;
using platform::placeTwips;

namespace {

// The main Enter key and the one on the number pad have different key codes.
bool isEnterKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

DrillForm::DrillForm()
{
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("Moribex"));
    platform::setBackColor(this, FormColour);

    // Lets both panels ask the form whether the drill still goes on.
    const auto running = [this] { return stillRunning(); };
    m_testRound = new TestRoundPanel(this, running);
    qLabel1 =
        platform::addLabel(this, QStringLiteral("qLabel1"), {240, 240, 14880, 1920}, {}, {Gothic, 24, Bold});
    qLabel1->setWordWrap(true);
    qLabel1->setMargin(8);
    platform::setBackColor(qLabel1, PaperColour);
    m_practicePanel = new PracticeCardPanel(this, running);
    m_statusBar = new DrillStatusBar(this);
    buildCover();

    connect(m_testRound, &TestRoundPanel::questionShown, this, &DrillForm::showQuestionText);
    connect(m_testRound, &TestRoundPanel::remainingChanged, m_statusBar, &DrillStatusBar::showRemaining);
    connect(m_testRound, &TestRoundPanel::allSolved, this, &DrillForm::coverAndFinishAfterPause);
    connect(m_practicePanel, &PracticeCardPanel::questionShown, this, &DrillForm::showQuestionText);
    connect(m_practicePanel, &PracticeCardPanel::remainingChanged, m_statusBar,
            &DrillStatusBar::showRemaining);
    connect(m_practicePanel, &PracticeCardPanel::practiceEnded, this, &DrillForm::leaveForLevelMenu);

    sTimer1 = new QTimer(this);
    sTimer1->setObjectName(QStringLiteral("sTimer1"));
    sTimer1->setInterval(1000);
    connect(sTimer1, &QTimer::timeout, this, &DrillForm::updateElapsedTime);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &DrillForm::finishAfterPause);
}

void DrillForm::buildCover()
{
    Picture2 = new platform::BusyCover(this, QStringLiteral("Picture2"), {},
                                       {.name = QStringLiteral("lblsss1"),
                                        .twips = {0, 5040, platform::DesignScreenWidth, 1080},
                                        .style = {Gothic, 36, Bold},
                                        .text = QStringLiteral("成績記録中")});
    platform::setBackColor(Picture2, FormColour);
    lblsss1 = Picture2->message();
    platform::setForeColor(lblsss1, PaperColour);
    Picture2->hide();
}

void DrillForm::onLoad()
{
    platform::seedRandom(unsigned(platform::secondsSinceMidnight()));
    m_statusBar->startSignInClock();
}

// Starts an attempt from a clean state: flags, panels, cover and timers are all reset before the
// set is loaded, so that nothing from an earlier attempt carries over.
void DrillForm::onActivate()
{
    if (platform::programEnding()) return;
    const int level = sharedState().LevelIndex;
    m_practice = levelKind(level) == LevelKind::Practice;
    m_leaving = false;
    m_practicePanel->setVisible(m_practice);
    m_testRound->setVisible(!m_practice);
    m_practicePanel->reset();
    m_testRound->reset();
    placeTwips(Picture2, 0, 0, platform::DesignScreenWidth, platform::DesignScreenHeight);
    Picture2->hide();
    for (QTimer *timer : {sTimer1, Timer1}) timer->stop();

    navigation::unloadLevelMenu();
    std::vector<ProverbEntry> set;
    try {
        set = loadQuestionSet(sharedState().ProgramFolder, level);
    } catch (const platform::FileError &error) {
        platform::stopOnFileError(error);
        return;
    }
    if (set.empty()) {
        leaveForEmptySet();
        return;
    }
    // Emptied first, because a level the profile does not define gets no bar and must not keep the
    // previous one.
    m_timeBar.reset();
    if (programProfile().LevelDefined[level]) {
        const CriteriaRow &criteria = sharedState().Criteria[level];
        m_timeBar.emplace(DrillStatusBar::TrackTwips.width(), criteria.LowestTime, criteria.TargetTime);
    }
    m_statusBar->showTimeBar(m_timeBar);
    // The size is taken here, before the set is moved into a panel.
    m_statusBar->showAttempt(m_practice, int(set.size()));

    // The clock starts after the loading, which therefore costs the student no time.
    m_drillStart = platform::now();
    if (m_practice) {
        qLabel1->clear();
        m_practicePanel->begin(std::move(set));
    } else {
        // Only a test is timed; in practice sTimer1 stays stopped and no limit can end it.
        sTimer1->start();
        m_testRound->begin(std::move(set));
    }
}

// Nothing to ask: back to the level menu, and nothing is recorded.
void DrillForm::leaveForEmptySet()
{
    platform::messageBox(QStringLiteral("このレベルには問題がありません。レベルメニューにもどります。"),
                         QStringLiteral("注意"), platform::MessageButtons::Ok,
                         platform::MessageIcon::Warning);
    // The program may have begun to end while the message was open; the menu must not appear then.
    if (platform::programEnding()) return;
    leaveForLevelMenu();
}

void DrillForm::leaveForLevelMenu()
{
    // Set before the menu shows, so that code returning from a yield finds stillRunning false and
    // stops.
    m_leaving = true;
    navigation::showLevelMenu();
    platform::forms().unload(this);
}

// Whether the drill goes on after a yield: the student may have left, the finish may
// have unloaded the form, or the program may be ending.
bool DrillForm::stillRunning() const
{
    return !m_leaving && !platform::programEnding() && platform::forms().isLoaded(this);
}

void DrillForm::showQuestionText(const QString &text)
{
    qLabel1->setText(text);
    qLabel1->setAlignment(questionAlignment(text));
}

// The last question is solved: the cover shows, and the finish follows after a pause.
void DrillForm::coverAndFinishAfterPause()
{
    // Raised as well as shown, to lie above the panels.
    Picture2->show();
    Picture2->raise();
    Timer1->start();
}

// The cover shows before the recording starts. finishDrill may unload this form, so it stays the
// last call; a repeated request returns at its FinishingGuard.
void DrillForm::requestFinish()
{
    Picture2->show();
    Picture2->raise();
    finishDrill();
}

void DrillForm::updateElapsedTime()
{
    DrillSession &session = drillSession();
    // Computed from the start time rather than by counting ticks, so a late tick loses no seconds.
    session.ElapsedSeconds = elapsedSeconds(m_drillStart, platform::now());
    const qint64 timeLimit = m_timeBar ? m_timeBar->timeLimit() : 0;
    if (m_timeBar) {
        if (m_timeBar->timedOut(session.ElapsedSeconds)) sharedState().TimeOver = true;
        m_statusBar->showElapsed(session.ElapsedSeconds);
    }
    platform::yield();
    // During the yield the student may have left or the finish may have run.
    if (!stillRunning()) return;
    // A locked answer postpones the finish to a later tick: with a limit of 60, a lock held at 60
    // and released before the next tick ends the test at about 61.
    if (session.ElapsedSeconds >= timeLimit && !session.AnswerLocked) {
        sharedState().TimeOver = true;
        requestFinish();
    }
}

// The pause after the last answer lets its sounds and labels settle before the finish.
void DrillForm::finishAfterPause()
{
    // Timer1 repeats, so without the stop it would ask for the finish again every second.
    Timer1->stop();
    requestFinish();
}

// finishDrill shows the label only for an attempt within the time; after a time-out the cover
// stays blank.
void DrillForm::showRecordingLabel(bool shown)
{
    lblsss1->setVisible(shown);
}

// finishDrill calls this before it reads ElapsedSeconds, so no further tick changes the result.
void DrillForm::stopDrillClock()
{
    sTimer1->stop();
}

// True only when the key is Enter and the test round accepts it for the widget in focus.
bool DrillForm::formKey(QKeyEvent *event)
{
    return isEnterKey(event) && m_testRound->chooseWithEnter(focusWidget());
}
