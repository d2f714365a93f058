#include "drill/drill_form.h"

#include "core/navigation.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "core/sounds.h"
#include "drill/drill_session.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/random.h"
#include "platform/spaces.h"
#include "school/question_file.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using platform::addControl;
using platform::placeTwips;
using platform::setDesignFont;

namespace {

const QString Gothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString Mincho = QStringLiteral("ＭＳ Ｐ明朝");
constexpr auto Bold = platform::FontStyle::Bold;

constexpr unsigned FormColour = 0x00C0C0;
constexpr unsigned PaperColour = 0xFFFFFF;
constexpr unsigned StatusColour = 0xD4EEEE;
constexpr unsigned WrongColour = 0xC00000;

// The time bar inside the status bar. The marks span the track's height; the elapsed
// bar runs through their middle, so both marks stay in sight while it grows over them.
constexpr QRect TrackTwips{240, 1020, 14880, 330};
constexpr int ElapsedInset = 90;

QLabel *addLabel(QWidget *parent, const QString &name, const QRect &twips, double points,
                 platform::FontStyles style = {}, const QString &font = Gothic)
{
    auto *label = addControl<QLabel>(parent, name, twips.x(), twips.y(), twips.width(), twips.height());
    setDesignFont(label, font, points, style);
    return label;
}

QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption, const QRect &twips)
{
    auto *button = addControl<QPushButton>(parent, name, twips.x(), twips.y(), twips.width(), twips.height());
    button->setText(caption);
    setDesignFont(button, Gothic, 18, Bold);
    return button;
}

// A paper-white label for a proverb or a part of it.
QLabel *addPaperLabel(QWidget *parent, const QString &name, const QRect &twips, Qt::Alignment alignment)
{
    QLabel *label = addLabel(parent, name, twips, 24, Bold, Mincho);
    platform::setBackColor(label, PaperColour);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QWidget *addShape(QWidget *parent, const QString &name, unsigned colour)
{
    auto *shape = addControl<QWidget>(parent, name, TrackTwips.x(), TrackTwips.y(), 0, TrackTwips.height());
    platform::setBackColor(shape, colour);
    return shape;
}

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

    buildQuestionArea();
    buildPracticePanel();
    buildWrongAnswerPanel();
    buildStatusBar();
    buildCover();

    sTimer1 = new QTimer(this);
    sTimer1->setObjectName(QStringLiteral("sTimer1"));
    sTimer1->setInterval(1000);
    connect(sTimer1, &QTimer::timeout, this, &DrillForm::updateElapsedTime);
    sTimer2 = new QTimer(this);
    sTimer2->setObjectName(QStringLiteral("sTimer2"));
    sTimer2->setInterval(10000);
    connect(sTimer2, &QTimer::timeout, this, &DrillForm::updateMinutesSinceSignIn);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &DrillForm::finishAfterPause);
}

void DrillForm::buildQuestionArea()
{
    qLabel1 = addLabel(this, QStringLiteral("qLabel1"), {240, 240, 14880, 1920}, 24, Bold);
    qLabel1->setWordWrap(true);
    qLabel1->setMargin(8);
    platform::setBackColor(qLabel1, PaperColour);

    // The two parts meet in the middle and read as one proverb.
    qLabel2 = addPaperLabel(this, QStringLiteral("qLabel2"), {240, 2400, 7320, 840}, Qt::AlignRight);
    qLabel3 = addPaperLabel(this, QStringLiteral("qLabel3"), {7560, 2400, 7560, 840}, Qt::AlignLeft);

    List2 = addControl<QListWidget>(this, QStringLiteral("List2"), 240, 3480, 7200, 5520);
    List1 = addControl<QListWidget>(this, QStringLiteral("List1"), 7920, 3480, 7200, 5520);
    for (QListWidget *list : {List2, List1}) {
        setDesignFont(list, Mincho, 20.25, Bold);
        list->setWordWrap(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(list, &QListWidget::itemClicked, this,
                [this, list](QListWidgetItem *item) { chooseFromList(list, item); });
        // Moving through the list with the keys chooses as a click does.
        connect(list, &QListWidget::currentItemChanged, this, [this, list](QListWidgetItem *item) {
            if (item) chooseFromList(list, item);
        });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list](QListWidgetItem *item) { answerByDoubleClick(list, item); });
    }

    Command4 = addButton(this, QStringLiteral("Command4"), QStringLiteral("O.K."), {6480, 9120, 2400, 840});
    connect(Command4, &QPushButton::clicked, this, &DrillForm::judgeAnswer);
}

void DrillForm::buildPracticePanel()
{
    Picture4 = addControl<QWidget>(this, QStringLiteral("Picture4"), 240, 2400, 14880, 7560);
    Label1 = addPaperLabel(Picture4, QStringLiteral("Label1"), {0, 0, 7440, 1080}, Qt::AlignRight);
    Label2 = addPaperLabel(Picture4, QStringLiteral("Label2"), {7440, 0, 7440, 1080}, Qt::AlignLeft);

    Command13 = addButton(Picture4, QStringLiteral("Command13"), QStringLiteral("練習スタート"),
                          {4920, 1560, 5040, 1560});
    Command9 = addButton(Picture4, QStringLiteral("Command9"), QStringLiteral("答えを見る"),
                         {5040, 1560, 4800, 1080});
    Command11 =
        addButton(Picture4, QStringLiteral("Command11"), QStringLiteral("覚えた"), {3840, 3000, 3360, 1080});
    Command12 =
        addButton(Picture4, QStringLiteral("Command12"), QStringLiteral("次へ"), {7680, 3000, 3360, 1080});
    Command7 = addButton(Picture4, QStringLiteral("Command7"), QStringLiteral("練習終わり"),
                         {11400, 6360, 3480, 960});

    Check1 = addControl<QCheckBox>(Picture4, QStringLiteral("Check1"), 240, 6480, 2160, 720);
    Check1->setText(QStringLiteral("音声"));
    Check2 = addControl<QCheckBox>(Picture4, QStringLiteral("Check2"), 2640, 6480, 3600, 720);
    Check2->setText(QStringLiteral("インターバル"));
    for (QCheckBox *check : {Check1, Check2}) {
        setDesignFont(check, Gothic, 16, Bold);
        check->setChecked(true);
    }

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(2000);
    connect(Timer2, &QTimer::timeout, this, [this] {
        Timer2->stop();
        reveal();
    });

    connect(Command13, &QPushButton::clicked, this, &DrillForm::startPractice);
    connect(Command9, &QPushButton::clicked, this, &DrillForm::showAnswer);
    connect(Command11, &QPushButton::clicked, this, &DrillForm::markCardLearnt);
    connect(Command12, &QPushButton::clicked, this, &DrillForm::showNextCard);
    connect(Command7, &QPushButton::clicked, this, &DrillForm::endPractice);
}

void DrillForm::buildWrongAnswerPanel()
{
    Picture3 = addControl<QWidget>(this, QStringLiteral("Picture3"), 960, 3480, 13440, 4560);
    platform::setBackColor(Picture3, WrongColour);
    // A red frame around the right answer.
    auto *paper = addControl<QWidget>(Picture3, QStringLiteral("Picture3Paper"), 120, 120, 13200, 4320);
    platform::setBackColor(paper, PaperColour);
    aLabel1 = addPaperLabel(paper, QStringLiteral("aLabel1"), {240, 720, 6360, 1080}, Qt::AlignRight);
    aLabel2 = addPaperLabel(paper, QStringLiteral("aLabel2"), {6600, 720, 6360, 1080}, Qt::AlignLeft);
    for (QLabel *label : {aLabel1, aLabel2}) platform::setForeColor(label, WrongColour);
    Command6 = addButton(paper, QStringLiteral("Command6"), QStringLiteral("O.K."), {5400, 2640, 2400, 960});
    connect(Command6, &QPushButton::clicked, this, &DrillForm::closeAnswerPanel);
    Picture3->hide();
}

void DrillForm::buildStatusBar()
{
    Picture1 = addControl<QWidget>(this, QStringLiteral("Picture1"), 0, 10080, 15360, 1440);
    platform::setBackColor(Picture1, StatusColour);

    sLabel2 = addLabel(Picture1, QStringLiteral("sLabel2"), {240, 60, 3120, 480}, 16.8, Bold);
    sLabel8 = addLabel(Picture1, QStringLiteral("sLabel8"), {3480, 60, 2760, 480}, 14, Bold);
    sLabel7 = addLabel(Picture1, QStringLiteral("sLabel7"), {6360, 60, 3480, 480}, 14, Bold);
    sLabel14 = addLabel(Picture1, QStringLiteral("sLabel14"), {9960, 60, 5160, 480}, 12);

    // A value between its captions, such as "起動後" 12 "分".
    const auto addField = [this](const QString &name, const QString &before, const QString &after,
                                 const QRect &twips) {
        auto *field = addControl<QWidget>(Picture1, name + QStringLiteral("Field"), twips.x(), twips.y(),
                                          twips.width(), twips.height());
        auto *row = new QHBoxLayout(field);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        const auto addText = [field, row](const QString &text, platform::FontStyles style) {
            auto *label = new QLabel(text, field);
            setDesignFont(label, Gothic, 13, style);
            row->addWidget(label);
            return label;
        };
        addText(before, {});
        QLabel *value = addText(QString(), Bold);
        value->setObjectName(name);
        value->setContentsMargins(6, 0, 6, 0);
        if (!after.isEmpty()) addText(after, {});
        row->addStretch();
        return value;
    };
    sLabel13 = addField(QStringLiteral("sLabel13"), QStringLiteral("起動後"), QStringLiteral("分"),
                        {240, 570, 2520, 420});
    sLabel12 = addField(QStringLiteral("sLabel12"), QStringLiteral("本日"), QStringLiteral("回目"),
                        {2880, 570, 2640, 420});
    sLabel11 = addField(QStringLiteral("sLabel11"), QStringLiteral("このレベル"), QStringLiteral("回目"),
                        {5640, 570, 3360, 420});
    sLabel9 = addField(QStringLiteral("sLabel9"), QStringLiteral("残り"), QStringLiteral("問"),
                       {9120, 570, 2400, 420});
    sLabel10 =
        addField(QStringLiteral("sLabel10"), QStringLiteral("タイム"), QString(), {11640, 570, 2640, 420});

    sShape5 = addShape(Picture1, QStringLiteral("sShape5"), 0xFFFFFF);
    placeTwips(sShape5, TrackTwips);
    // The wider mark lies below the narrower one (see setUpTimeBar).
    sShape4 = addShape(Picture1, QStringLiteral("sShape4"), 0x9CEB9C);
    sShape3 = addShape(Picture1, QStringLiteral("sShape3"), 0x00A000);
    sShape2 = addShape(Picture1, QStringLiteral("sShape2"), 0x0000FF);
}

void DrillForm::buildCover()
{
    Picture2 = addControl<QWidget>(this, QStringLiteral("Picture2"), 0, 0, 0, 0);
    platform::setBackColor(Picture2, FormColour);
    lblsss1 = addLabel(Picture2, QStringLiteral("lblsss1"), {0, 5040, 15360, 1080}, 36, Bold);
    lblsss1->setText(QStringLiteral("成績記録中"));
    lblsss1->setAlignment(Qt::AlignCenter);
    platform::setForeColor(lblsss1, PaperColour);
    Picture2->hide();
}

void DrillForm::onLoad()
{
    platform::seedRandom(unsigned(platform::secondsSinceMidnight()));
    sTimer2->start();
}

void DrillForm::onActivate()
{
    if (platform::programEnding()) return;
    const int level = sharedState().LevelIndex;
    m_practice = levelKind(level) == LevelKind::Practice;
    m_leaving = false;
    m_card = 0;
    m_currentQuestion = 0;
    Picture4->setVisible(m_practice);
    for (QWidget *control : std::initializer_list<QWidget *>{Command4, List1, List2, qLabel2, qLabel3})
        control->setVisible(!m_practice);
    if (m_practice) Command13->show();

    placeTwips(Picture2, 0, 0, platform::DesignScreenWidth, platform::DesignScreenHeight);
    Picture2->hide();
    for (QWidget *control : std::initializer_list<QWidget *>{List1, List2, Command4})
        control->setEnabled(true);
    Picture3->hide();
    for (QTimer *timer : {sTimer1, Timer1, Timer2}) timer->stop();

    navigation::unloadLevelMenu();
    if (!loadQuestionSet()) return;
    if (m_set.empty()) {
        leaveForEmptySet();
        return;
    }
    m_learnt.assign(m_set.size(), false);
    setUpTimeBar();
    fillStatusBar();

    m_drillStart = platform::now();
    if (m_practice) {
        for (QWidget *button : {Command9, Command11, Command12}) button->hide();
        for (QLabel *label : {qLabel1, Label1, Label2}) label->clear();
        Command13->setFocus();
    } else {
        sTimer1->start();
        poseQuestion();
    }
}

bool DrillForm::loadQuestionSet()
{
    const QString csvPath = sharedState().ProgramFolder + QString::fromUtf8(QuestionFileName);
    try {
        readQuestionFile(csvPath);
        m_set = questionSet(questionTable(), sharedState().LevelIndex, questionCompanionPath(csvPath));
    } catch (const platform::FileError &error) {
        platform::stopOnFileError(error);
        return false;
    }
    return true;
}

// Nothing to ask: back to the level menu, and nothing is recorded.
void DrillForm::leaveForEmptySet()
{
    platform::messageBox(QStringLiteral("このレベルには問題がありません。レベルメニューにもどります。"),
                         QStringLiteral("注意"), platform::MessageButtons::Ok,
                         platform::MessageIcon::Warning);
    if (platform::programEnding()) return;
    m_leaving = true;
    navigation::showLevelMenu();
    platform::forms().unload(this);
}

void DrillForm::setUpTimeBar()
{
    const int level = sharedState().LevelIndex;
    m_timeBar.reset();
    for (QWidget *shape : {sShape3, sShape4, sShape2})
        shape->setVisible(programProfile().LevelDefined[level]);
    if (!programProfile().LevelDefined[level]) return;
    const CriteriaRow &criteria = sharedState().criteria[level];
    m_timeBar.emplace(TrackTwips.width(), criteria.LowestTime, criteria.TargetTime);
    placeTwips(sShape4, TrackTwips.x(), TrackTwips.y(), m_timeBar->lowestWidth(), TrackTwips.height());
    placeTwips(sShape3, TrackTwips.x(), TrackTwips.y(), m_timeBar->targetWidth(), TrackTwips.height());
    if (m_timeBar->targetWidth() > m_timeBar->lowestWidth())
        sShape4->raise();
    else
        sShape3->raise();
    sShape2->raise();
    showElapsed(0);
}

void DrillForm::showElapsed(int seconds)
{
    sLabel10->setText(QString::number(seconds));
    placeTwips(sShape2, TrackTwips.x(), TrackTwips.y() + ElapsedInset, m_timeBar->elapsedWidth(seconds),
               TrackTwips.height() - 2 * ElapsedInset);
}

void DrillForm::fillStatusBar()
{
    const SharedState &h = sharedState();
    const ProgramProfile &profile = programProfile();
    sLabel2->setText(profile.SubjectName);
    setDesignFont(sLabel2, Gothic, subjectFontPoints(profile.SubjectName), Bold);
    sLabel7->setText(platform::trimSpaces(h.CurrentStudentName));
    sLabel14->setText(h.SiteName);
    sLabel8->setText(profile.LevelNames[h.LevelIndex]);
    updateMinutesSinceSignIn();
    sLabel12->setText(todayAttemptText(summaryTables(), h.CurrentBangou, m_practice));
    sLabel11->setText(levelAttemptText(summaryTables(), h.LevelIndex, h.CurrentBangou, m_practice));
    sLabel9->setText(QString::number(m_set.size()));
}

// Whether the drill goes on after a yield: the student may have left, the finish may
// have unloaded the form, or the program may be ending.
bool DrillForm::stillRunning() const
{
    return !m_leaving && !platform::programEnding() && platform::forms().isLoaded(this);
}

void DrillForm::playReading(const QString &partA, ProverbReading reading)
{
    const QString path = proverbSoundPath(sharedState().ProgramFolder, partA, reading);
    // Not every proverb has been read aloud.
    if (QFileInfo::exists(path + QStringLiteral(".wav"))) playProverbSound(path);
}

void DrillForm::showQuestionText(const QString &text)
{
    qLabel1->setText(text);
    qLabel1->setAlignment(questionAlignment(text));
}

void DrillForm::poseQuestion()
{
    qLabel2->clear();
    qLabel3->clear();
    List1->hide();
    List2->hide();
    m_currentQuestion = drawQuestion(m_set);
    const ProverbEntry &question = m_set[m_currentQuestion - 1];
    showQuestionText(question.QuestionText);
    platform::yield();
    if (!stillRunning()) return;
    playReading(question.PartA, ProverbReading::Question);
    if (!stillRunning()) return;

    QListWidget *first = List2;
    if (levelKind(sharedState().LevelIndex) == LevelKind::HalfTest) {
        if (partShownFirst(platform::nextRandom()) == ShownPart::PartB) {
            qLabel3->setText(question.PartB);
            fillPartList(List2, partAListLines(m_set));
        } else {
            qLabel2->setText(question.PartA);
            fillPartList(List1, partBListLines(m_set));
            first = List1;
        }
    } else {
        fillPartList(List1, partBListLines(m_set));
        fillPartList(List2, partAListLines(m_set));
    }
    for (QWidget *control : std::initializer_list<QWidget *>{List1, List2, Command4})
        control->setEnabled(true);
    drillSession().AnswerLocked = false;
    first->setFocus();
}

void DrillForm::fillPartList(QListWidget *list, const QStringList &lines)
{
    list->clear();
    list->show();
    list->addItems(lines);
    // Nothing chosen yet, and no row marked: the first arrow key goes to the top row.
    list->setCurrentIndex(QModelIndex());
}

void DrillForm::chooseFromList(QListWidget *list, QListWidgetItem *item)
{
    (list == List1 ? qLabel3 : qLabel2)->setText(partOfListLine(item->text()));
}

void DrillForm::answerByDoubleClick(QListWidget *list, QListWidgetItem *item)
{
    list->setEnabled(false);
    if (drillSession().AnswerLocked) return;
    chooseFromList(list, item);
    judgeAnswer();
}

// Enter chooses like a click and moves on: to the other part while it is still open,
// else to "O.K.".
void DrillForm::chooseWithKey(QListWidget *list)
{
    QListWidgetItem *item = list->currentItem();
    if (!item || !list->isEnabled()) return;
    list->setCurrentItem(item);
    chooseFromList(list, item);
    QListWidget *other = list == List1 ? List2 : List1;
    const QLabel *otherPart = other == List1 ? qLabel3 : qLabel2;
    if (!other->isHidden() && other->isEnabled() && otherPart->text().isEmpty())
        other->setFocus();
    else
        Command4->setFocus();
}

void DrillForm::judgeAnswer()
{
    DrillSession &session = drillSession();
    if (session.AnswerLocked || sharedState().TimeOver) return;
    session.AnswerLocked = true;
    for (QWidget *control : std::initializer_list<QWidget *>{Command4, List1, List2})
        control->setEnabled(false);
    const ProverbEntry &question = m_set[m_currentQuestion - 1];
    if (isRightAnswer(question, qLabel2->text(), qLabel3->text()))
        answeredRight(question);
    else
        answeredWrong(question);
}

void DrillForm::answeredRight(const ProverbEntry &question)
{
    m_set[m_currentQuestion - 1].Solved = true;
    const int solved = solvedCount(m_set);
    sLabel9->setText(QString::number(int(m_set.size()) - solved));
    if (!playSlotSound(RightAnswerSound)) return;
    playReading(question.PartA, ProverbReading::Proverb);
    platform::yield();
    if (!stillRunning()) return;
    if (solved >= int(m_set.size())) {
        Picture2->show();
        Picture2->raise();
        Timer1->start();
    } else {
        poseQuestion();
    }
}

void DrillForm::answeredWrong(const ProverbEntry &question)
{
    if (!playSlotSound(WrongAnswerSound)) return;
    platform::yield();
    if (!stillRunning()) return;
    aLabel1->setText(question.PartA);
    aLabel2->setText(question.PartB);
    Picture3->show();
    Picture3->raise();
    Command6->setFocus();
    // Past the time limit the finish waits for this panel; no reading delays it.
    if (sharedState().TimeOver) return;
    platform::yield();
    if (!stillRunning()) return;
    playReading(question.PartA, ProverbReading::Proverb);
}

// The missed question stays unsolved and may come again at once.
void DrillForm::closeAnswerPanel()
{
    for (QWidget *control : std::initializer_list<QWidget *>{List1, List2, Command4})
        control->setEnabled(true);
    Picture3->hide();
    poseQuestion();
}

void DrillForm::requestFinish()
{
    Picture2->show();
    Picture2->raise();
    finishDrill();
}

void DrillForm::updateElapsedTime()
{
    DrillSession &session = drillSession();
    session.ElapsedSeconds = elapsedSeconds(m_drillStart, platform::now());
    const qint64 timeLimit = m_timeBar ? m_timeBar->timeLimit() : 0;
    if (m_timeBar) {
        if (m_timeBar->timedOut(session.ElapsedSeconds)) sharedState().TimeOver = true;
        showElapsed(session.ElapsedSeconds);
    }
    platform::yield();
    if (!stillRunning()) return;
    if (session.ElapsedSeconds >= timeLimit && !session.AnswerLocked) {
        sharedState().TimeOver = true;
        requestFinish();
    }
}

void DrillForm::updateMinutesSinceSignIn()
{
    sLabel13->setText(QString::number(minutesSinceSignIn(
        platform::now().time().msecsSinceStartOfDay() / 1000.0, sharedState().SignInTime)));
}

// The pause after the last answer lets its sounds and labels settle before the finish.
void DrillForm::finishAfterPause()
{
    Timer1->stop();
    requestFinish();
}

void DrillForm::showRecordingLabel(bool shown)
{
    lblsss1->setVisible(shown);
}

void DrillForm::stopDrillClock()
{
    sTimer1->stop();
}

void DrillForm::startPractice()
{
    Command13->hide();
    showNextCard();
}

void DrillForm::showNextCard()
{
    Timer2->stop();
    Command12->hide();
    Command11->hide();
    if (unlearntCount(m_learnt) == 0) {
        platform::messageBox(QStringLiteral("すべて覚えました。練習を終わります"),
                             programProfile().SubjectName, platform::MessageButtons::Ok);
        if (platform::programEnding()) return;
        endPractice();
        return;
    }
    sLabel9->setText(QString::number(unlearntCount(m_learnt)));
    m_card = nextUnlearntCard(m_learnt, m_card);
    const ProverbEntry &card = m_set[m_card - 1];
    showQuestionText(card.QuestionText);
    Label1->clear();
    Label2->clear();
    platform::yield();
    if (!stillRunning()) return;
    if (Check1->isChecked()) playReading(card.PartA, ProverbReading::Question);
    platform::yield();
    if (!stillRunning()) return;
    Command9->show();
    Command9->setFocus();
}

void DrillForm::showAnswer()
{
    Command9->hide();
    const ProverbEntry &card = m_set[m_card - 1];
    if (partShownFirst(platform::nextRandom()) == ShownPart::PartB)
        Label2->setText(card.PartB);
    else
        Label1->setText(card.PartA);
    if (Check2->isChecked())
        Timer2->start();
    else
        reveal();
}

void DrillForm::reveal()
{
    const ProverbEntry &card = m_set[m_card - 1];
    Label1->setText(card.PartA);
    Label2->setText(card.PartB);
    platform::yield();
    if (!stillRunning()) return;
    if (Check1->isChecked()) playReading(card.PartA, ProverbReading::Proverb);
    if (!stillRunning()) return;
    Command12->show();
    Command11->show();
    Command12->setFocus();
}

void DrillForm::markCardLearnt()
{
    m_learnt[m_card - 1] = true;
    showNextCard();
}

void DrillForm::endPractice()
{
    m_leaving = true;
    Timer2->stop();
    navigation::showLevelMenu();
    platform::forms().unload(this);
}

bool DrillForm::formKey(QKeyEvent *event)
{
    if (!isEnterKey(event)) return false;
    auto *list = qobject_cast<QListWidget *>(focusWidget());
    if (list != List1 && list != List2) return false;
    chooseWithKey(list);
    return true;
}
