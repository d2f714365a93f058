#pragma once

#include "drill/drill_rules.h"

#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

// The flash cards of a practice level: a card's question, then one part of its proverb and,
// after an interval, the whole proverb, read aloud where a reading exists. Cards marked
// learnt do not come again; the others come round until every one is learnt or the student
// ends the practice. Nothing is recorded.
class PracticeCardPanel : public QWidget {
    Q_OBJECT
public:
    // stillRunning tells, after each wait for events, whether the drill goes on.
    PracticeCardPanel(QWidget *form, std::function<bool()> stillRunning);

    // Stops a pending reveal and offers the start again.
    void reset();
    // The cards of this practice, every one not yet learnt; waits for the start.
    void begin(std::vector<ProverbEntry> cards);

signals:
    void questionShown(const QString &questionText);
    void remainingChanged(int unlearnt);
    // The student ended the practice, or learnt every card.
    void practiceEnded();

private:
    void startPractice();
    void showNextCard();
    void showFirstPart();
    void revealProverb();
    void markCardLearnt();
    void endPractice();
    void playReading(ProverbReading reading);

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

    std::function<bool()> m_stillRunning;
    std::vector<ProverbEntry> m_cards;
    std::vector<bool> m_learnt;
    int m_card = 0; // 1-based; 0 before the first card
};
