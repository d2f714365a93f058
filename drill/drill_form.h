#pragma once

#include "drill/drill_rules.h"
#include "platform/forms.h"

#include <QDateTime>
#include <optional>

class DrillStatusBar;
class PracticeCardPanel;
class QLabel;
class QTimer;
class TestRoundPanel;
namespace platform {
class BusyCover;
}

// The drill: flash cards on a practice level, the timed rebuilding of proverbs on a test
// level. The form loads the level's proverbs, shows each question above the panel of the
// level's kind, keeps the drill clock and hands over to the finish behind its cover.
class DrillForm : public platform::Form {
    Q_OBJECT
public:
    DrillForm();

    // For the finish: the label "成績記録中" on the cover panel, and the drill clock.
    void showRecordingLabel(bool shown);
    void stopDrillClock();

protected:
    void onLoad() override;
    void onActivate() override;
    bool formKey(QKeyEvent *event) override;

private:
    void buildCover();
    void leaveForEmptySet();
    void leaveForLevelMenu();
    bool stillRunning() const;
    void showQuestionText(const QString &text);
    void coverAndFinishAfterPause();
    void requestFinish();
    void updateElapsedTime();
    void finishAfterPause();

    // The question of the card or test question shown.
    QLabel *qLabel1;
    PracticeCardPanel *m_practicePanel;
    TestRoundPanel *m_testRound;
    DrillStatusBar *m_statusBar;

    // The cover for the finish.
    platform::BusyCover *Picture2;
    QLabel *lblsss1;

    QTimer *sTimer1; // the drill clock, each second on a test level
    QTimer *Timer1;  // the pause after the last answer

    bool m_practice = false;
    bool m_leaving = false;
    QDateTime m_drillStart;
    std::optional<TimeBar> m_timeBar; // on levels with criteria
};
