#pragma once

#include "drill/drill_rules.h"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The round of a test level: each question is answered by choosing part A from List2 and
// part B from List1 (on a half test one part is given and only the other list shows), then
// "O.K.". A right answer solves the question; a wrong one shows the proverb on a red panel
// and the question stays in the round. Each list row carries its part as data; the parts
// given or chosen are kept here, and the answer is judged from them.
class TestRoundPanel : public QWidget {
    Q_OBJECT
public:
    // stillRunning tells, after each wait for events, whether the drill goes on.
    TestRoundPanel(QWidget *form, std::function<bool()> stillRunning);

    // Closes the red panel and opens the lists and "O.K." again.
    void reset();
    // The proverbs of this round, none solved yet; poses the first question.
    void begin(std::vector<ProverbEntry> set);
    // Enter on a part list chooses its marked row and moves on: to the other part while
    // it is still open, else to "O.K.". Returns whether focused is one of the lists.
    bool chooseWithEnter(QWidget *focused);

signals:
    void questionShown(const QString &questionText);
    void remainingChanged(int unsolved);
    // The last question is solved and its sounds have played.
    void allSolved();

private:
    void poseQuestion();
    void fillPartList(QListWidget *list, const std::vector<PartListRow> &rows);
    void showPartA(const QString &part);
    void showPartB(const QString &part);
    void chooseFromList(QListWidget *list, const QListWidgetItem *item);
    void answerByDoubleClick(QListWidget *list, QListWidgetItem *item);
    void judgeAnswer();
    void answeredRight();
    void answeredWrong();
    void closeAnswerPanel();
    void setAnswerControlsEnabled(bool enabled);
    void playReading(ProverbReading reading);
    const ProverbEntry &question() const { return m_set[m_currentQuestion - 1]; }

    // The parts of the answer, given or chosen, and the part lists.
    QLabel *qLabel2;
    QLabel *qLabel3;
    QListWidget *List2;
    QListWidget *List1;
    QPushButton *Command4;

    // The red panel with the right answer after a wrong one.
    QWidget *Picture3;
    QLabel *aLabel1;
    QLabel *aLabel2;
    QPushButton *Command6;

    std::function<bool()> m_stillRunning;
    std::vector<ProverbEntry> m_set;
    int m_currentQuestion = 0; // 1-based
    QString m_partA;           // what qLabel2 shows
    QString m_partB;           // what qLabel3 shows
};
