#pragma once

#include "drill/result_evaluation.h"
#include "platform/forms.h"

class QLabel;
class QPushButton;
class QTimer;

// The result screen of a recorded test attempt: the student, the level, the result time and
// its points, the announcement of a time-out or a new record with its sound, whether the
// level is cleared and the goal reached; then back to the menu or the same level again.
class ResultForm : public platform::Form {
    Q_OBJECT
public:
    ResultForm();

protected:
    void onActivate() override;

private:
    void showAnnouncement(const Announcement &announced);
    void showButtonsAfterPause();
    void returnToLevelMenu();
    void tryAgain();

    ResultStanding m_standing;

    QWidget *Image1;
    QLabel *Label15;
    QLabel *Label16;
    QLabel *Label13;
    QLabel *Label17;
    QLabel *Label14;
    QLabel *Label18;
    QLabel *Label19;
    QLabel *Label20;
    QLabel *Label2;
    QWidget *Picture1;
    QLabel *Label1;
    QPushButton *Command4;
    QPushButton *Command5;
    QTimer *Timer1;
};
