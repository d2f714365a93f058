#pragma once

#include "drill/drill_rules.h"
#include "platform/forms.h"

#include <QDateTime>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

// The drill: flash cards on a practice level, the timed rebuilding of proverbs on a test level.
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
    void buildQuestionArea();
    void buildPracticePanel();
    void buildWrongAnswerPanel();
    void buildStatusBar();
    void buildCover();

    bool loadQuestionSet();
    void leaveForEmptySet();
    void setUpTimeBar();
    void fillStatusBar();
    void showElapsed(int seconds);
    bool stillRunning() const;
    void playReading(const QString &partA, ProverbReading reading);
    void showQuestionText(const QString &text);

    // Test levels.
    void poseQuestion();
    void fillPartList(QListWidget *list, const QStringList &lines);
    void chooseFromList(QListWidget *list, QListWidgetItem *item);
    void answerByDoubleClick(QListWidget *list, QListWidgetItem *item);
    void chooseWithKey(QListWidget *list);
    void judgeAnswer();
    void answeredRight(const ProverbEntry &question);
    void answeredWrong(const ProverbEntry &question);
    void closeAnswerPanel();
    void requestFinish();
    void updateElapsedTime();
    void updateMinutesSinceSignIn();
    void finishAfterPause();

    // Practice levels.
    void startPractice();
    void showNextCard();
    void showAnswer();
    void reveal();
    void markCardLearnt();
    void endPractice();

    // The question area and the part lists.
    QLabel *qLabel1;
    QLabel *qLabel2;
    QLabel *qLabel3;
    QListWidget *List2;
    QListWidget *List1;
    QPushButton *Command4;

    // The wrong-answer panel.
    QWidget *Picture3;
    QLabel *aLabel1;
    QLabel *aLabel2;
    QPushButton *Command6;

    // The practice panel.
    QWidget *Picture4;
    QLabel *Label1;
    QLabel *Label2;
    QPushButton *Command9;
    QPushButton *Command11;
    QPushButton *Command12;
    QPushButton *Command13;
    QPushButton *Command7;
    QCheckBox *Check1;
    QCheckBox *Check2;
    QTimer *Timer2;

    // The status bar.
    QWidget *Picture1;
    QLabel *sLabel2;
    QLabel *sLabel7;
    QLabel *sLabel14;
    QLabel *sLabel8;
    QLabel *sLabel13;
    QLabel *sLabel12;
    QLabel *sLabel11;
    QLabel *sLabel9;
    QLabel *sLabel10;
    QWidget *sShape5;
    QWidget *sShape3;
    QWidget *sShape4;
    QWidget *sShape2;

    // The cover for the finish.
    QWidget *Picture2;
    QLabel *lblsss1;

    QTimer *sTimer1;
    QTimer *sTimer2;
    QTimer *Timer1;

    std::vector<ProverbEntry> m_set;
    int m_currentQuestion = 0;
    std::vector<bool> m_learnt;
    int m_card = 0;
    bool m_practice = false;
    bool m_leaving = false;
    QDateTime m_drillStart;
    std::optional<TimeBar> m_timeBar; // on levels with criteria
};
