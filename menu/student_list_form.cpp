/*
 * Runs the screen on which a student is chosen and signed in. The constructor builds the controls
 * and asks for the instance lock, onLoad either stops the program or lists the students, and
 * onActivate resets the choice. A row chosen in List1 sets m_chosenStudent, which signIn copies
 * into the shared state before it opens the level menu. Meanwhile the first paint of the uncovered
 * list starts a timer that builds that menu ahead, and signIn hands it over.
 */
#include "menu/student_list_form.h"

#include "records/grades.h"

#include "core/navigation.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "core/sounds.h"
#include "core/version_form.h"
#include "menu/student_list.h"
#include "platform/busy_cover.h"
#include "platform/clock.h"
#include "platform/glyph_cache.h"
#include "platform/launcher.h"
#include "platform/messages.h"
#include "platform/random.h"
#include "platform/spaces.h"
#include "school/roster.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using platform::addControl;

namespace {

const QString ChooseName = QStringLiteral("名前を選びなさい");
// How long after the list's paint the next level menu is built.
constexpr int LevelMenuBuildDelayMs = 100;

// A list box whose rows flow down and on into three columns of equal width.
class ColumnList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The base class goes first, so that the viewport width read next is the new one. The
        // division rounds down, so three cells always fit: 1000 pixels give cells of 333.
        QListWidget::resizeEvent(event);
        setGridSize(QSize(viewport()->width() / 3, fontMetrics().height() + 2));
    }
};

} // namespace

StudentListForm::StudentListForm(std::function<bool()> previousInstanceRunning)
{
    try {
        m_previousInstanceRunning = previousInstanceRunning();
    } catch (const platform::FileError &error) {
        // Kept until onLoad, so that the constructor can finish and leave a complete form, which
        // onLoad then unloads.
        m_lockRefused = error;
    }
    setObjectName(QStringLiteral("namesel"));
    setWindowTitle(QStringLiteral("moribex"));

    Picture4 = addControl<QWidget>(this, QStringLiteral("Picture4"), 60, 45, 13170, 1275);
    platform::setBackColor(Picture4, 0xFFFFFF);
    Label4 = addControl<QLabel>(Picture4, QStringLiteral("Label4"), 1140, 90, 11940, 1020);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setCursor(Qt::PointingHandCursor);
    platform::setDesignFont(Label4, QStringLiteral("ＭＳ ゴシック"), 48);

    Command7 = addControl<QPushButton>(this, QStringLiteral("Command7"), 13320, 45, 1860, 1245);
    Command7->setText(QStringLiteral("ﾌﾟﾟﾛｸﾞﾗﾑメニューへ(0)"));
    platform::setDesignFont(Command7, QStringLiteral("ＭＳ Ｐゴシック"), 12);

    Label1 = addControl<QLabel>(this, QStringLiteral("Label1"), 90, 1410, 13830, 990);
    Label1->setAlignment(Qt::AlignCenter);
    // The texts the list is shown with are there from the start, so that preparing the form
    // ahead draws their glyphs.
    Label1->setText(ChooseName);
    platform::setDesignFont(Label1, QStringLiteral("ＭＳ 明朝"), 39.75);
    // Stays hidden and holds the chosen student's number as text; chooseStudent fills it.
    Label2 = addControl<QLabel>(this, QStringLiteral("Label2"), 0, 0, 0, 0);
    Label2->hide();

    Command14 = addControl<QPushButton>(this, QStringLiteral("Command14"), 13950, 1395, 1140, 1005);
    Command14->setText(QStringLiteral("O.K."));
    platform::setDesignFont(Command14, QStringLiteral("ＭＳ Ｐゴシック"), 18);

    Picture7 = addControl<QWidget>(this, QStringLiteral("Picture7"), 90, 2430, 15060, 375);
    platform::setBackColor(Picture7, 0xFFFFFF);
    const QString captions[DisplayModeCount] = {
        QStringLiteral("回数(今日／今まで）"), QStringLiteral("ポイント（今日／今まで）"),
        QStringLiteral("本日（ポイント／回数）"), QStringLiteral("今まで（ポイント／回数）")};
    // Spaced so that the grade box fits beside the last one.
    const int lefts[DisplayModeCount] = {15, 3400, 6800, 10200};
    for (int i = 0; i < DisplayModeCount; ++i) {
        auto *option =
            addControl<QRadioButton>(Picture7, QStringLiteral("Option1_%1").arg(i), lefts[i], 15, 3200, 345);
        option->setText(captions[i]);
        platform::setDesignFont(option, QStringLiteral("ＭＳ Ｐゴシック"), 10.5);
        // The clicked signal comes from the user only, so the setChecked calls here and in
        // onActivate do not build the list again. The index is also the mode countsText
        // understands, so the captions must keep that order.
        connect(option, &QRadioButton::clicked, this, [this, i] { chooseDisplayMode(i); });
        Option1 << option;
    }
    Option1[m_displayMode]->setChecked(true);

    // Wide enough for "中学生全体" to be read whole.
    Combo1 = addControl<QComboBox>(this, QStringLiteral("Combo1"), 13470, 2445, 1665, 345);
    Combo1->setToolTip(QStringLiteral("表示する学年を選びなさい"));
    platform::setDesignFont(Combo1, QStringLiteral("ＭＳ Ｐゴシック"), 9.75);
    // The grade texts once per load, so returning to the list does not add them again.
    Combo1->addItems(gradeFilterItems());
    // The activated signal is sent only for a choice the user makes, not when code changes the
    // box.
    connect(Combo1, &QComboBox::activated, this, &StudentListForm::chooseGrade);

    List1 = addControl<ColumnList>(this, QStringLiteral("List1"), 90, 2790, 15090, 8295);
    List1->setFlow(QListView::TopToBottom);
    List1->setWrapping(true);
    List1->setResizeMode(QListView::Adjust);
    // Lets the view measure one row instead of every row, which holds as long as all rows share
    // one font and one line.
    List1->setUniformItemSizes(true);
    platform::setDesignFont(List1, QStringLiteral("ＭＳ ゴシック"), 14.25);
    List1->addItem(StudentListPlaceholder); // see Label1
    connect(List1, &QListWidget::currentRowChanged, this, &StudentListForm::chooseStudent);
    // currentRowChanged covers the arrow keys but is silent when the current row is clicked again.
    // That click matters after onActivate, which can clear m_chosenStudent while the row stays
    // current.
    connect(List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseStudent(List1->row(item)); });
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { signInWithStudent(List1->row(item)); });

    connect(Command14, &QPushButton::clicked, this, &StudentListForm::signIn);
    connect(Command7, &QPushButton::clicked, this, &StudentListForm::openProgramMenu);

    Picture5 = new platform::BusyCover(this, QStringLiteral("Picture5"), {0, 0, 15360, 11520},
                                       {.name = QStringLiteral("Label3"),
                                        .twips = {0, 5040, 15360, 1080},
                                        .style = {QStringLiteral("ＭＳ Ｐゴシック"), 36}});

    // A QLabel has no clicked signal, so eventFilter watches for the mouse release on it.
    Label4->installEventFilter(this);
}

void StudentListForm::onLoad()
{
    const unsigned season = sharedState().SeasonColour;
    platform::setBackColor(this, season);
    platform::setBackColor(Picture5, season);
    platform::seedRandom(unsigned(platform::secondsSinceMidnight()));

    // Without its lock nobody can tell whether the program runs twice, so it does not start.
    if (m_lockRefused) {
        platform::stopOnFileError(*m_lockRefused);
        // The return must follow at once: nothing below may work on a form that has been unloaded.
        platform::forms().unload(this);
        return;
    }
    if (m_previousInstanceRunning) {
        platform::stopProgram(
            {QStringLiteral("このプログラムと同じプログラムがすでに起動され、完全に終了されていません。"
                            "同じプログラムを完全に終了させてから実行してください。"),
             QStringLiteral("注意"), platform::MessageButtons::Ok, platform::MessageIcon::Critical},
            QString(), 0);
        platform::forms().unload(this);
        return;
    }

    // The form and its cover come up before the files are read, so the wait is spent behind the
    // busy message and not before an empty window.
    platform::forms().show(this);
    Picture5->cover();
    showRoster();
    // showRoster reports failure only through this flag. The cover then stays over the list.
    if (platform::programEnding()) return;
    Label4->setText(programProfile().SubjectName);
    List1->setCurrentRow(0);
    Picture5->hide();
}

void StudentListForm::onActivate()
{
    if (platform::programEnding()) return;
    navigation::unloadLevelMenu();
    // onLoad has already listed the students in mode 1, so the first activation does not read the
    // files a second time.
    if (m_displayMode != 1) {
        m_displayMode = 1;
        showRoster();
        if (platform::programEnding()) return;
    }
    Option1[1]->setChecked(true);
    // Without this O.K. would still sign in the student chosen before.
    m_chosenStudent.reset();
    sharedState().GradeFilter = QStringLiteral("全学年");
    Label1->setText(ChooseName);
    Picture5->hide();
    // The class starts by choosing a name.
    List1->setFocus();
}

void StudentListForm::showRoster()
{
    StudentList list;
    try {
        // The grade comes from the box itself and not from GradeFilter. A false result leaves
        // List1 and m_listed as they were, still matching each other.
        if (!buildStudentList(programStudentListSources(), m_displayMode, Combo1->currentText(), list))
            return;
    } catch (const platform::FileError &error) {
        platform::stopOnFileError(error);
        return;
    }
    // Replaced before List1 is refilled, because the row signals sent meanwhile look their
    // students up in m_listed.
    m_listed = std::move(list);
    List1->clear();
    List1->addItem(StudentListPlaceholder);
    List1->addItems(m_listed.rows);
    // Back on the placeholder, which through chooseStudent also drops the student chosen before
    // the rebuild.
    List1->setCurrentRow(0);
    showRosterNotes();
}

void StudentListForm::showRosterNotes()
{
    RosterTables &roster = rosterTables();
    // Every change of grade or mode comes through here, so notes equal to the last ones reported
    // are skipped.
    if (roster.notes.isEmpty() || roster.notes == roster.reportedNotes) return;
    // Marked before the box opens, so a rebuild while it is open finds the notes already reported.
    roster.reportedNotes = roster.notes;
    platform::messageBox(roster.notes.join(u'\n'), QStringLiteral("名簿"), platform::MessageButtons::Ok,
                         platform::MessageIcon::Information);
}

void StudentListForm::chooseStudent(int row)
{
    // Qt gives -1 when the list has no current row; the choice is left alone then.
    if (row < 0) return;
    if (row == 0 || row > m_listed.rows.size()) {
        m_chosenStudent.reset();
        Label1->setText(ChooseName);
        return;
    }
    // Row 0 is the placeholder, so row 3 of List1 is index 2 in m_listed.
    m_chosenStudent = m_listed.numbers[row - 1];
    Label1->setText(m_listed.chosenNames[row - 1]);
    Label2->setText(QString::number(*m_chosenStudent));
}

void StudentListForm::signInWithStudent(int row)
{
    chooseStudent(row);
    // chooseStudent has already cleared the choice for the placeholder; stopping here also spares
    // the user the wrong answer sound from signIn.
    if (row < 1 || row > m_listed.rows.size()) return;
    // Replaces the ten-character text that chooseStudent has just set, so it must come after that
    // call.
    Label1->setText(m_listed.signInNames[row - 1]);
    signIn();
}

void StudentListForm::chooseGrade()
{
    // Stored for the other forms; showRoster reads the box directly.
    sharedState().GradeFilter = Combo1->currentText();
    showRoster();
    List1->setFocus();
}

void StudentListForm::chooseDisplayMode(int index)
{
    m_displayMode = index;
    showRoster();
}

void StudentListForm::signIn()
{
    // Reached by O.K. or a key while the placeholder is current. Nothing is stored, so the shared
    // state keeps its earlier student.
    if (!m_chosenStudent) {
        playSlotSound(WrongAnswerSound);
        return;
    }
    SharedState &h = sharedState();
    h.SignInTime = platform::secondsSinceMidnight();
    h.CurrentBangou = *m_chosenStudent;
    // The roster tables are indexed by student number, not by list row, so sorting and filtering
    // do not matter here.
    h.CurrentStudentName = rosterTables().StudentNames[h.CurrentBangou];
    h.CurrentGradeLabel = rosterTables().StudentGradeLabels[h.CurrentBangou];
    // The level menu starts from the grade the list shows.
    h.GradeFilter = Combo1->currentText();
    // The button's visibility also serves as a flag: once it is hidden, key 1 no longer signs in
    // and prepareLevelMenu builds nothing.
    Command14->hide();
    Picture5->cover();
    applyProfileStep2(programProfile());
    // Comes last, after the student and the profile are set. Ownership of the menu passes on here;
    // the pointer is empty if O.K. came before prepareLevelMenu had run.
    navigation::showLevelMenu(std::move(m_levelMenu));
}

void StudentListForm::openProgramMenu()
{
    // ProgramFolder must end in a slash for the two dots to step up a level: C:/a/b/ leads to
    // C:/a/起動, beside the program's own folder.
    const QString program =
        QDir::cleanPath(sharedState().ProgramFolder + QStringLiteral("../起動/プログラムメニューc.exe"));
    QString error;
    if (!platform::startProgram(program, {QStringLiteral("001")}, &error)) {
        // The button leaves this program either way: a pupil is never kept in a full-screen
        // window with no way out.
        platform::messageBox(error, QStringLiteral("注意"), platform::MessageButtons::Ok,
                             platform::MessageIcon::Warning);
        platform::endProgram(1);
        return;
    }
    platform::endProgram(0);
}

void StudentListForm::showVersion()
{
    platform::forms().showModal<VersionForm>();
}

bool StudentListForm::formKey(QKeyEvent *event)
{
    // Comparing the text and not the key code accepts the digit from the keypad as well as from
    // the top row.
    if (event->text() == u"1" && Command14->isVisible()) {
        signIn();
        return true;
    }
    if (event->text() == u"0" && Command7->isVisible()) {
        openProgramMenu();
        return true;
    }
    const int key = event->key();
    // Only with the focus in the list, so that Space and Enter keep their usual work on the
    // buttons and the grade box.
    if (focusWidget() == List1 && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        signIn();
        return true;
    }
    return false;
}

void StudentListForm::paintEvent(QPaintEvent *event)
{
    Form::paintEvent(event);
    // The list is on the screen now: the level menu is built while the class chooses.
    if (m_levelMenuAsked || !Picture5->isHidden() || platform::programEnding()) return;
    // Set before the timer starts, since further paints can arrive during the delay and would each
    // ask for another menu.
    m_levelMenuAsked = true;
    // A moment later, not at once: the painted list must reach the screen first.
    QTimer::singleShot(LevelMenuBuildDelayMs, this, &StudentListForm::prepareLevelMenu);
}

void StudentListForm::prepareLevelMenu()
{
    if (!Command14->isVisible() || platform::programEnding()) return; // signing in already
    // The form owns the menu from here until signIn moves it out; if nobody signs in, it goes with
    // the form.
    m_levelMenu = navigation::prepareLevelMenu();
    // The cover comes up on O.K., before anything else is drawn.
    platform::cacheGlyphs(Picture5->message(), Picture5->message()->text());
}

bool StudentListForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label4 && event->type() == QEvent::MouseButtonRelease) {
        showVersion();
        // The release is used up here; other events, and those of other widgets, go on to the base
        // class.
        return true;
    }
    return Form::eventFilter(watched, event);
}
