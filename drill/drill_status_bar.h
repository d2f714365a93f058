#pragma once

#include "drill/drill_rules.h"

#include <QWidget>
#include <optional>

class QLabel;
class QTimer;

// The bar along the foot of the drill screen: subject, level, student and site; minutes since
// sign-in, today's and this level's attempt numbers, proverbs left and the elapsed time; and
// the time bar with the marks of the level's target and lowest passing times.
class DrillStatusBar : public QWidget {
    Q_OBJECT
public:
    // The track the time bar grows on, in twips of the bar.
    static constexpr QRect TrackTwips{240, 1020, 14880, 330};

    explicit DrillStatusBar(QWidget *form);

    // The captions of the attempt at the current level: practice levels show no attempt numbers.
    void showAttempt(bool practice, int questionCount);
    void showRemaining(int count);
    // The marks of the level's criteria and an empty bar; no marks on a level without criteria.
    void showTimeBar(const std::optional<TimeBar> &timeBar);
    // The elapsed time, as a number and on the time bar; only on a level with criteria.
    void showElapsed(int seconds);
    // Keeps the minutes since sign-in up to date while the form is loaded.
    void startSignInClock();

private:
    void updateMinutesSinceSignIn();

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
    QTimer *sTimer2;

    std::optional<TimeBar> m_timeBar;
};
