/*
 * Runs the question loop of a test round. poseQuestion draws a question, has it shown and read,
 * then fills the lists; choosing a row stores its part, and judgeAnswer compares the stored parts
 * with the question. A right answer leads to the next question or to allSolved, a wrong one to the
 * red panel, whose button poses the next question. AnswerLocked in the drill session closes the
 * gate from the judgement until the next question is laid out. Sounds and yields may let the drill
 * end, so m_stillRunning is asked before going on.
 */
#include "drill/test_round_panel.h"

#include "core/program_profile.h"
#include "core/shared_state.h"
#include "core/sounds.h"
#include "drill/drill_session.h"
#include "drill/drill_style.h"
#include "platform/forms.h"
#include "platform/random.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace drill_style;
using platform::addButton;
using platform::addControl;

namespace {

constexpr unsigned WrongColour = 0xC00000;

} // namespace

TestRoundPanel::TestRoundPanel(QWidget *form, std::function<bool()> stillRunning)
    : QWidget(form), m_stillRunning(std::move(stillRunning))
{
    setObjectName(QStringLiteral("TestRound"));
    // The panel spans the form down to the status bar and its controls take the form's own
    // twips: placed from the form's corner, they land on the same pixels at every screen
    // scale. The question above lies over the panel.
    platform::placeTwips(this, 0, 0, platform::DesignScreenWidth, 10080);

    // The two parts meet in the middle and read as one proverb.
    qLabel2 = addPaperLabel(this, QStringLiteral("qLabel2"), {240, 2400, 7320, 840}, Qt::AlignRight);
    // qLabel2 is right-aligned and ends at 240 + 7320 = 7560, exactly where this left-aligned
    // label begins, so the parts join without a gap.
    qLabel3 = addPaperLabel(this, QStringLiteral("qLabel3"), {7560, 2400, 7560, 840}, Qt::AlignLeft);

    List2 = addControl<QListWidget>(this, QStringLiteral("List2"), 240, 3480, 7200, 5520);
    List1 = addControl<QListWidget>(this, QStringLiteral("List1"), 7920, 3480, 7200, 5520);
    for (QListWidget *list : {List2, List1}) {
        platform::setDesignFont(list, Mincho, 20.25, Bold);
        list->setWordWrap(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A click on a new row also changes the current row, so the choice is made twice. That
        // does no harm, as it stores the same part again.
        connect(list, &QListWidget::itemClicked, this,
                [this, list](const QListWidgetItem *item) { chooseFromList(list, item); });
        // Moving through the list with the keys chooses as a click does.
        connect(list, &QListWidget::currentItemChanged, this, [this, list](const QListWidgetItem *item) {
            // The item is null when the list is cleared or its current row is reset, as
            // fillPartList does; the stored part is then left alone.
            if (item) chooseFromList(list, item);
        });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list](QListWidgetItem *item) { answerByDoubleClick(list, item); });
    }

    Command4 = addButton(this, QStringLiteral("Command4"), {6480, 9120, 2400, 840}, QStringLiteral("O.K."),
                         ButtonText);
    connect(Command4, &QPushButton::clicked, this, &TestRoundPanel::judgeAnswer);

    Picture3 = addControl<QWidget>(this, QStringLiteral("Picture3"), 960, 3480, 13440, 4560);
    platform::setBackColor(Picture3, WrongColour);
    // A red frame around the right answer.
    auto *paper = addControl<QWidget>(Picture3, QStringLiteral("Picture3Paper"), 120, 120, 13200, 4320);
    // Inset by 120 twips on each side (13440 - 240 = 13200, 4560 - 240 = 4320); what remains
    // visible of the red widget behind is the frame.
    platform::setBackColor(paper, PaperColour);
    aLabel1 = addPaperLabel(paper, QStringLiteral("aLabel1"), {240, 720, 6360, 1080}, Qt::AlignRight);
    aLabel2 = addPaperLabel(paper, QStringLiteral("aLabel2"), {6600, 720, 6360, 1080}, Qt::AlignLeft);
    for (QLabel *label : {aLabel1, aLabel2}) platform::setForeColor(label, WrongColour);
    Command6 = addButton(paper, QStringLiteral("Command6"), {5400, 2640, 2400, 960}, QStringLiteral("O.K."),
                         ButtonText);
    connect(Command6, &QPushButton::clicked, this, &TestRoundPanel::closeAnswerPanel);
    Picture3->hide();
}

// The set, the chosen parts and AnswerLocked are not touched here; begin and poseQuestion renew
// them.
void TestRoundPanel::reset()
{
    setAnswerControlsEnabled(true);
    Picture3->hide();
}

void TestRoundPanel::begin(std::vector<ProverbEntry> set)
{
    m_set = std::move(set);
    // 0 means that no question is drawn yet. question() subtracts 1 from this number and must not
    // be called before poseQuestion has set it.
    m_currentQuestion = 0;
    poseQuestion();
}

void TestRoundPanel::poseQuestion()
{
    // The old parts and lists go first, so nothing of the last question is on screen while the new
    // one is read out.
    showPartA(QString());
    showPartB(QString());
    List1->hide();
    List2->hide();
    // The number counts from 1: a draw of 3 makes question() return m_set[2].
    m_currentQuestion = drawQuestion(m_set);
    emit questionShown(question().QuestionText);
    // Lets the question paint before its reading starts. If the drill has ended meanwhile, the
    // lists stay hidden.
    platform::yield();
    if (!m_stillRunning()) return;
    playReading(ProverbReading::Question);
    if (!m_stillRunning()) return;

    QListWidget *first = List2;
    if (levelKind(sharedState().LevelIndex) == LevelKind::HalfTest) {
        // The part given goes straight into its label and its member, so judgeAnswer treats it
        // like a chosen one. Its own list stays hidden from above, and the focus goes to the list
        // that is filled.
        if (partShownFirst(platform::nextRandom()) == ShownPart::PartB) {
            showPartB(question().PartB);
            fillPartList(List2, partAListRows(m_set));
        } else {
            showPartA(question().PartA);
            fillPartList(List1, partBListRows(m_set));
            first = List1;
        }
    } else {
        fillPartList(List1, partBListRows(m_set));
        fillPartList(List2, partAListRows(m_set));
    }
    // Opened last, after the reading. closeAnswerPanel has already enabled "O.K." by then, so it
    // is AnswerLocked that keeps a press during the reading from being judged.
    setAnswerControlsEnabled(true);
    drillSession().AnswerLocked = false;
    first->setFocus();
}

void TestRoundPanel::fillPartList(QListWidget *list, const std::vector<PartListRow> &rows)
{
    list->clear();
    list->show();
    for (const PartListRow &row : rows) {
        // Giving the list as parent appends the row and hands its ownership to the list; clear()
        // deletes it later.
        auto *item = new QListWidgetItem(row.text, list);
        item->setData(Qt::UserRole, row.part);
    }
    // Nothing chosen yet, and no row marked: the first arrow key goes to the top row.
    list->setCurrentIndex(QModelIndex());
}

// Label and member are written together, so what is judged is what is shown. An empty text means
// that the part is still open.
void TestRoundPanel::showPartA(const QString &part)
{
    m_partA = part;
    qLabel2->setText(part);
}

void TestRoundPanel::showPartB(const QString &part)
{
    m_partB = part;
    qLabel3->setText(part);
}

void TestRoundPanel::chooseFromList(QListWidget *list, const QListWidgetItem *item)
{
    const QString part = item->data(Qt::UserRole).toString();
    if (list == List1)
        showPartB(part);
    else
        showPartA(part);
}

void TestRoundPanel::answerByDoubleClick(QListWidget *list, QListWidgetItem *item)
{
    // Closed at once against further clicks; poseQuestion opens it again. The row is chosen before
    // judging, because judgeAnswer reads the stored parts.
    list->setEnabled(false);
    if (drillSession().AnswerLocked) return;
    chooseFromList(list, item);
    judgeAnswer();
}

bool TestRoundPanel::chooseWithEnter(QWidget *focused)
{
    auto *list = qobject_cast<QListWidget *>(focused);
    if (!list || (list != List1 && list != List2)) return false;
    QListWidgetItem *item = list->currentItem();
    // Returns true though nothing was chosen: the key belonged to the list, and the caller learns
    // that.
    if (!item || !list->isEnabled()) return true;
    list->setCurrentItem(item);
    chooseFromList(list, item);
    QListWidget *other = list == List1 ? List2 : List1;
    const QString &otherPart = other == List1 ? m_partB : m_partA;
    // On a full test, Enter in List2 with part B open goes to List1, and Enter there goes to
    // "O.K.". On a half test the other list is hidden, so the first Enter already leads to "O.K.".
    if (!other->isHidden() && other->isEnabled() && otherPart.isEmpty())
        other->setFocus();
    else
        Command4->setFocus();
    return true;
}

void TestRoundPanel::judgeAnswer()
{
    DrillSession &session = drillSession();
    if (session.AnswerLocked || sharedState().TimeOver) return;
    // Locked before any sound plays, so that a second press cannot judge the same answer again.
    session.AnswerLocked = true;
    setAnswerControlsEnabled(false);
    if (isRightAnswer(question(), m_partA, m_partB))
        answeredRight();
    else
        answeredWrong();
}

void TestRoundPanel::answeredRight()
{
    // Marked before counting, so the number sent out includes this answer: with 10 questions and
    // the fourth one just solved, 6 remain.
    m_set[m_currentQuestion - 1].Solved = true;
    const int solved = solvedCount(m_set);
    emit remainingChanged(int(m_set.size()) - solved);
    if (!playSlotSound(RightAnswerSound)) return;
    playReading(ProverbReading::Proverb);
    platform::yield();
    if (!m_stillRunning()) return;
    if (solved >= int(m_set.size()))
        emit allSolved();
    else
        poseQuestion();
}

void TestRoundPanel::answeredWrong()
{
    if (!playSlotSound(WrongAnswerSound)) return;
    platform::yield();
    if (!m_stillRunning()) return;
    // Still the missed question, as poseQuestion alone draws another. The panel covers the area of
    // the lists and is therefore raised above them.
    aLabel1->setText(question().PartA);
    aLabel2->setText(question().PartB);
    Picture3->show();
    Picture3->raise();
    Command6->setFocus();
    // Past the time limit the finish waits for this panel; no reading delays it.
    if (sharedState().TimeOver) return;
    platform::yield();
    if (!m_stillRunning()) return;
    playReading(ProverbReading::Proverb);
}

// The missed question stays unsolved and may come again at once.
void TestRoundPanel::closeAnswerPanel()
{
    // AnswerLocked stays set until poseQuestion has the next question ready.
    setAnswerControlsEnabled(true);
    Picture3->hide();
    poseQuestion();
}

void TestRoundPanel::setAnswerControlsEnabled(bool enabled)
{
    // Command6 is left out, since it must work while the answer controls are closed.
    for (QWidget *control : std::initializer_list<QWidget *>{Command4, List1, List2})
        control->setEnabled(enabled);
}

void TestRoundPanel::playReading(ProverbReading reading)
{
    // Both readings are looked up by part A of the current question, so this has to run before
    // another one is drawn.
    playRecordedReading(sharedState().ProgramFolder, question().PartA, reading);
}
