/*
 * Runs the flash cards as a chain of clicks and one timer. begin takes the cards and waits; the
 * start leads to showNextCard, which poses a question, then showFirstPart, then revealProverb,
 * from where both buttons lead back to showNextCard. Each step shows only the buttons that may
 * follow it, besides the one that ends the practice, and this order keeps m_card at 1 or more
 * wherever it is used as an index. Steps that yield ask m_stillRunning before they go on.
 */
#include "drill/practice_card_panel.h"

#include "core/program_profile.h"
#include "core/shared_state.h"
#include "drill/drill_style.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "platform/random.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace drill_style;
using platform::addButton;
using platform::addControl;

PracticeCardPanel::PracticeCardPanel(QWidget *form, std::function<bool()> stillRunning)
    : QWidget(form), m_stillRunning(std::move(stillRunning))
{
    setObjectName(QStringLiteral("Picture4"));
    platform::placeTwips(this, 240, 2400, 14880, 7560);
    Label1 = addPaperLabel(this, QStringLiteral("Label1"), {0, 0, 7440, 1080}, Qt::AlignRight);
    Label2 = addPaperLabel(this, QStringLiteral("Label2"), {7440, 0, 7440, 1080}, Qt::AlignLeft);

    // Lies over the place of Command9, so the two must not show together: begin hides Command9,
    // and startPractice hides this button before the first card.
    Command13 = addButton(this, QStringLiteral("Command13"), {4920, 1560, 5040, 1560},
                          QStringLiteral("練習スタート"), ButtonText);
    Command9 = addButton(this, QStringLiteral("Command9"), {5040, 1560, 4800, 1080},
                         QStringLiteral("答えを見る"), ButtonText);
    Command11 = addButton(this, QStringLiteral("Command11"), {3840, 3000, 3360, 1080},
                          QStringLiteral("覚えた"), ButtonText);
    Command12 = addButton(this, QStringLiteral("Command12"), {7680, 3000, 3360, 1080}, QStringLiteral("次へ"),
                          ButtonText);
    Command7 = addButton(this, QStringLiteral("Command7"), {11400, 6360, 3480, 960},
                         QStringLiteral("練習終わり"), ButtonText);

    Check1 = addControl<QCheckBox>(this, QStringLiteral("Check1"), 240, 6480, 2160, 720);
    Check1->setText(QStringLiteral("音声"));
    Check2 = addControl<QCheckBox>(this, QStringLiteral("Check2"), 2640, 6480, 3600, 720);
    Check2->setText(QStringLiteral("インターバル"));
    // Both options start switched on. Neither reset nor begin touches them, so the student's
    // choice lasts into the next practice.
    for (QCheckBox *check : {Check1, Check2}) {
        platform::setDesignFont(check, Gothic, 16, Bold);
        check->setChecked(true);
    }

    // The interval between the first part and the whole proverb.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(2000);
    connect(Timer2, &QTimer::timeout, this, [this] {
        // A QTimer repeats by default. It is stopped before revealProverb, whose yield could
        // otherwise let a further tick in.
        Timer2->stop();
        revealProverb();
    });

    connect(Command13, &QPushButton::clicked, this, &PracticeCardPanel::startPractice);
    connect(Command9, &QPushButton::clicked, this, &PracticeCardPanel::showFirstPart);
    connect(Command11, &QPushButton::clicked, this, &PracticeCardPanel::markCardLearnt);
    connect(Command12, &QPushButton::clicked, this, &PracticeCardPanel::showNextCard);
    connect(Command7, &QPushButton::clicked, this, &PracticeCardPanel::endPractice);
}

void PracticeCardPanel::reset()
{
    // A reveal still pending would otherwise fire after begin has replaced the cards.
    Timer2->stop();
    Command13->show();
}

void PracticeCardPanel::begin(std::vector<ProverbEntry> cards)
{
    m_cards = std::move(cards);
    // m_learnt runs parallel to m_cards, one flag for each card at the same index.
    m_learnt.assign(m_cards.size(), false);
    // From 0 the search starts with card 1.
    m_card = 0;
    for (QPushButton *button : {Command9, Command11, Command12}) button->hide();
    Label1->clear();
    Label2->clear();
    // begin does not show this button itself, so after an earlier practice reset has to be called
    // first.
    Command13->setFocus();
}

void PracticeCardPanel::startPractice()
{
    Command13->hide();
    showNextCard();
}

void PracticeCardPanel::showNextCard()
{
    Timer2->stop();
    // Hidden before the yields below, which let clicks in: another click here would start a second
    // card inside this call.
    Command12->hide();
    Command11->hide();
    const int unlearnt = unlearntCount(m_learnt);
    // Also true when there are no cards, so past this point nextUnlearntCard finds a card and
    // m_card - 1 is a valid index.
    if (unlearnt == 0) {
        platform::messageBox(QStringLiteral("すべて覚えました。練習を終わります"),
                             programProfile().SubjectName, platform::MessageButtons::Ok);
        // The program may have begun to end while the message box was open; the form is then not
        // told.
        if (platform::programEnding()) return;
        endPractice();
        return;
    }
    // The number still includes the card about to be shown.
    emit remainingChanged(unlearnt);
    m_card = nextUnlearntCard(m_learnt, m_card);
    emit questionShown(m_cards[m_card - 1].QuestionText);
    Label1->clear();
    Label2->clear();
    platform::yield();
    if (!m_stillRunning()) return;
    if (Check1->isChecked()) playReading(ProverbReading::Question);
    platform::yield();
    if (!m_stillRunning()) return;
    Command9->show();
    Command9->setFocus();
}

// One part first, chosen at random; the whole proverb after the interval, or at once.
void PracticeCardPanel::showFirstPart()
{
    Command9->hide();
    const ProverbEntry &card = m_cards[m_card - 1];
    // showNextCard has cleared both labels, so the part not chosen stays blank until the reveal.
    if (partShownFirst(platform::nextRandom()) == ShownPart::PartB)
        Label2->setText(card.PartB);
    else
        Label1->setText(card.PartA);
    if (Check2->isChecked())
        Timer2->start();
    else
        revealProverb();
}

void PracticeCardPanel::revealProverb()
{
    const ProverbEntry &card = m_cards[m_card - 1];
    // Both labels are set, whichever part was shown first: one text stays the same and the other
    // fills the gap.
    Label1->setText(card.PartA);
    Label2->setText(card.PartB);
    platform::yield();
    if (!m_stillRunning()) return;
    if (Check1->isChecked()) playReading(ProverbReading::Proverb);
    if (!m_stillRunning()) return;
    Command12->show();
    Command11->show();
    // The focus goes to the button that leaves the card unlearnt.
    Command12->setFocus();
}

void PracticeCardPanel::markCardLearnt()
{
    // Set before showNextCard, which counts and searches these flags; after the last card it finds
    // none left and ends the practice.
    m_learnt[m_card - 1] = true;
    showNextCard();
}

void PracticeCardPanel::endPractice()
{
    // Reached from the button at any moment, also during the interval, so a waiting reveal is
    // cancelled before the form hears of the end.
    Timer2->stop();
    emit practiceEnded();
}

void PracticeCardPanel::playReading(ProverbReading reading)
{
    playRecordedReading(sharedState().ProgramFolder, m_cards[m_card - 1].PartA, reading);
}
