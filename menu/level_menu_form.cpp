/*
 * Runs the level menu: a head with the student's data and option buttons, a strip of level columns
 * with result lists, and two covers shown while work goes on. The constructor builds the controls,
 * onLoad() fits the strip to the current level table, and onActivate() computes the summaries,
 * fills the columns and opens the menu to keys. View, mode, grade and period choices that take
 * effect end in buildLists(), which turns a ListChoice into lines for the strip. m_classView,
 * m_period and m_rankingBasis carry the selection from one call to the next.
 */
#include "menu/level_menu_form.h"

#include "core/navigation.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "menu/level_menu_rules.h"
#include "platform/busy_cover.h"
#include "platform/clock.h"
#include "platform/design_font.h"
#include "platform/form_layout.h"
#include "platform/glyph_cache.h"
#include "platform/level_menu_fonts.h"
#include "platform/messages.h"
#include "platform/text_controls.h"
#include "records/grades.h"
#include "records/summaries.h"
#include "reports/personal_times.h"
#include "reports/report_panel.h"
#include "school/installation_results.h"
#include "school/roster.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using platform::addControl;

namespace {

// Where the two panels lie: the lists' panel under the head, the wait panel over all.
constexpr int ListsPanelTop = 1200;
// Heights in twips. The lists' panel ends at 1200 + 9480 = 10680, 840 above the lower edge of the
// wait panel.
constexpr int ListsPanelHeight = 9480;
constexpr int WaitPanelHeight = 11520;

} // namespace

LevelMenuForm::LevelMenuForm(const ProgramProfile &levels)
{
    setObjectName(QStringLiteral("seisekitime1"));
    setWindowTitle(QStringLiteral("moribex"));
    platform::setDesignFont(this, LevelMenuBaseFont, LevelMenuBaseFontSize);
    // The strip of level columns may use the whole width of a wide screen.
    spanScreenWidth();
    createFixedControls();
    // Built from the level table passed in; onLoad() replaces the strip when the table in force by
    // then is a different one.
    strip = makeStrip(levels);
    // Colouring the form reaches each of its controls, which takes a millisecond or two:
    // done while the form is built ahead, the sign-in's onLoad() finds it done already.
    showSeasonColour();
}

void LevelMenuForm::showSeasonColour()
{
    const unsigned season = sharedState().SeasonColour;
    platform::setBackColor(this, season);
    platform::setBackColor(Picture2, season);
    platform::setBackColor(Picture6, season);
}

// The callback keeps a bare pointer to this form. That holds because the form owns the strip, so
// the strip must not be handed to an owner that outlives the form.
std::unique_ptr<LevelColumnStrip> LevelMenuForm::makeStrip(const ProgramProfile &levels)
{
    return std::make_unique<LevelColumnStrip>(
        this, levels, [this](int level, bool fromName) { startLevel(level, fromName); });
}

// The order of creation matters here: a control that is passed to another one, such as
// ProgressBar2 to the report panel or Command8 to the key panel, has to exist first.
void LevelMenuForm::createFixedControls()
{
    Label11 = addControl<QLabel>(this, QStringLiteral("Label11"), 120, 150, 9660, 675);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label13 = addControl<QLabel>(this, QStringLiteral("Label13"), 9840, 135, 2505, 330);
    Label12 = addControl<QLabel>(this, QStringLiteral("Label12"), 9840, 450, 2505, 330);
    for (QLabel *label : {Label13, Label12})
        platform::setDesignFont(label, LevelMenuCaptionFont, 11.25, platform::FontStyle::Bold);

    optionPanel = addControl<QWidget>(this, QStringLiteral("Frame2"), 12420, 90, 1320, 735);
    platform::setBackColor(optionPanel, 0xFFFFFF);
    const QString viewCaptions[] = {QStringLiteral("ﾀｲﾑ表示"), QStringLiteral("ﾎﾟｲﾝﾄ表示"),
                                    QStringLiteral("個人ﾀｲﾑ")};
    // The buttons start at 15, 250 and 485 and are 235 high, so the last one ends at 720, inside
    // the 735 of the panel.
    for (int k = 0; k < 3; ++k) {
        auto *option = addControl<QRadioButton>(optionPanel, QStringLiteral("Option2_%1").arg(k), 60,
                                                15 + k * 235, 1250, 235);
        option->setText(viewCaptions[k]);
        platform::setDesignFont(option, LevelMenuCaptionFont, 9);
        // ViewType is counted from 1 and k from 0, so the middle button, k = 1, asks for
        // ViewType(2). The clicked signal comes from the user's click and not from setChecked(),
        // which lets other methods check a button without building the lists.
        connect(option, &QRadioButton::clicked, this, [this, k] { switchView(ViewType(k + 1)); });
        Option2 << option;
    }

    Command1 = platform::addButton(this, QStringLiteral("Command1"), {13800, 90, 1305, 735},
                                   QStringLiteral("戻る(0)"), LevelMenuButtonText);
    connect(Command1, &QPushButton::clicked, this, &LevelMenuForm::returnToStudentList);

    Command27 = platform::addButton(this, QStringLiteral("Command27"), {7020, 180, 1320, 600},
                                    QStringLiteral("印刷"), LevelMenuButtonText);
    Command27->hide();
    connect(Command27, &QPushButton::clicked, this, [] { navigation::openWorksheetSetup(); });

    auto *countsStrip = addControl<QWidget>(this, QStringLiteral("Picture3"), 120, 840, 6180, 345);
    platform::setBackColor(countsStrip, 0xFFFFFF);
    const platform::TextStyle countsText{LevelMenuCaptionFont, 11.25};
    Label17 = platform::addLabel(countsStrip, QStringLiteral("Label17"), {0, 0, 3090, 345}, {}, countsText);
    Label18 =
        platform::addLabel(countsStrip, QStringLiteral("Label18"), {3090, 0, 3090, 345}, {}, countsText);
    for (QLabel *label : {Label17, Label18}) label->setAlignment(Qt::AlignCenter);

    listModePanel = addControl<QWidget>(this, QStringLiteral("Frame1"), 11400, 840, 3690, 345);
    platform::setBackColor(listModePanel, 0xFFFFFF);
    // The mode m stands at index m - 1 of Option1, which is why other methods write int(mode) - 1.
    // The buttons start at 30, 1250 and 2470, and the third ends at 3690, exactly the panel's
    // width.
    for (int m = 1; m <= 3; ++m) {
        auto *option = addControl<QRadioButton>(listModePanel, QStringLiteral("Option1_%1").arg(m),
                                                30 + (m - 1) * 1220, 0, 1220, 345);
        option->setText(listModeCaption(ViewType::Times, ListMode(m)));
        platform::setDesignFont(option, LevelMenuCaptionFont, 9);
        connect(option, &QRadioButton::clicked, this, [this, m] { switchListMode(ListMode(m)); });
        Option1 << option;
    }

    Label5 = platform::addLabel(
        this, QStringLiteral("Label5"), {120, 1200, 14985, 525},
        chooseResultList(ViewType::Times, ListMode::Ranking, Period::OneMonth, QDate()).title,
        {LevelMenuCaptionFont, 15.75, platform::FontStyle::Bold});
    Label5->setAlignment(Qt::AlignCenter);

    Combo2 = addControl<QComboBox>(this, QStringLiteral("Combo2"), 6150, 1260, 3345, 405);
    platform::setDesignFont(Combo2, LevelMenuCaptionFont, LevelMenuBaseFontSize);
    Combo2->addItems(periodItems());
    Combo2->hide();
    // activated is emitted for a choice by the user, not when the code sets the current entry, so
    // onLoad() can preset both boxes without building lists.
    connect(Combo2, &QComboBox::activated, this, &LevelMenuForm::choosePeriod);

    // Wide enough for "中学生全体" to be read whole.
    Combo1 = addControl<QComboBox>(this, QStringLiteral("Combo1"), 13440, 1260, 1665, 405);
    Combo1->setToolTip(QStringLiteral("表示する学年を選びます"));
    platform::setDesignFont(Combo1, LevelMenuCaptionFont, LevelMenuBaseFontSize);
    Combo1->addItems(gradeFilterItems());
    connect(Combo1, &QComboBox::activated, this, &LevelMenuForm::filterByGrade);

    // Both covers span the screen's width; their message and bar stay in the middle of the
    // forms' 4:3 screen.
    Picture6 =
        new platform::BusyCover(this, QStringLiteral("Picture6"), {},
                                {.name = QStringLiteral("Label16"),
                                 .twips = {0, ListsPanelHeight / 2 - 1200, platform::DesignScreenWidth, 1080},
                                 .style = {LevelMenuCaptionFont, 27.75},
                                 .text = QStringLiteral("Just a momento, please.")});
    // Starting at 2400 and taking 4800 off the design width leaves the same margin on both sides.
    ProgressBar2 =
        Picture6->addProgressBar(QStringLiteral("ProgressBar2"),
                                 {2400, ListsPanelHeight / 2, platform::DesignScreenWidth - 4800, 375});
    Picture6->hide();
    Picture2 =
        new platform::BusyCover(this, QStringLiteral("Picture2"), {},
                                {.name = QStringLiteral("Label2"),
                                 .twips = {0, WaitPanelHeight / 2 - 1200, platform::DesignScreenWidth, 1080},
                                 .style = {LevelMenuCaptionFont, 36}});
    ProgressBar1 = Picture2->addProgressBar(
        QStringLiteral("ProgressBar1"), {2400, WaitPanelHeight / 2, platform::DesignScreenWidth - 4800, 375});

    Command17 = platform::addButton(this, QStringLiteral("Command17"), {9960, 825, 1320, 360},
                                    QStringLiteral("グラフ"),
                                    {LevelMenuCaptionFont, 11.25, platform::FontStyle::Bold});
    Command17->hide();
    // The grade filter and the ranking basis are passed as callbacks, so the panel gets the values
    // of the moment it asks, not those at construction. The progress bar is passed as a plain
    // pointer and must have been created by now.
    Picture11 = new ReportPanel(
        this, {[this] { return Combo1->currentText(); }, [this] { return m_rankingBasis; }, ProgressBar2});
    connect(Command17, &QPushButton::clicked, Picture11, &ReportPanel::openForCurrentStudent);

    Command8 = platform::addButton(this, QStringLiteral("Command8"), {8370, 180, 1365, 585},
                                   QStringLiteral("データ処理"), LevelMenuButtonText);
    Command8->hide();
    Picture7 = navigation::addTeacherKeyPanel(this, Command8);
    placeWideControls();
}

// Called at the end of createFixedControls() and on every resize event. The first call comes
// before the constructor has made the strip, hence the null test.
void LevelMenuForm::placeWideControls()
{
    Picture6->spanScreenWidth(ListsPanelTop, ListsPanelHeight);
    Picture2->spanScreenWidth(0, WaitPanelHeight);
    if (strip) strip->place();
}

// Gathers the texts the menu can show once the roster is loaded and renders their glyphs in the
// font of the control that will show them. The roster tables have to be filled before the call,
// otherwise the names and grade labels are missing from the sets.
void LevelMenuForm::cacheGlyphsOfLoadedTexts() const
{
    const SharedState &h = sharedState();
    const RosterTables &roster = rosterTables();
    QStringList names;
    QStringList students;
    // The roster order is read from entry 1 to RosterCount, not from 0. Each entry is a number
    // that in turn indexes the names and the grade labels.
    for (int i = 1; i <= roster.RosterCount; ++i) {
        const int bangou = roster.RosterOrder[i];
        names << roster.StudentNames[bangou];
        students << roster.StudentGradeLabels[bangou];
    }
    const QString classNames = platform::distinctCharacters(names);

    QStringList titles;
    // Three views by three modes give nine titles; reducing them to distinct characters afterwards
    // removes what they share.
    for (ViewType view : {ViewType::Times, ViewType::Points, ViewType::PersonalTimes})
        for (ListMode mode : {ListMode::Ranking, ListMode::Today, ListMode::AllAttempts})
            titles << chooseResultList(view, mode, m_period, platform::today()).title;
    platform::cacheGlyphs(Label5, platform::distinctCharacters(titles));
    platform::cacheGlyphs(Picture2->message(), Picture2->message()->text());
    // The texts made with 0 supply the fixed words, and the added digits cover whatever numbers
    // appear in them later.
    platform::cacheGlyphs(Label17, platform::distinctCharacters({minutesSinceSignInText(0, 0),
                                                                 todayTotalText(summaryTables(), 0),
                                                                 platform::DecimalDigits}));
    platform::cacheGlyphs(Label12, platform::distinctCharacters(students << classNames << QStringLiteral(" ")));
    platform::cacheGlyphs(Label13, siteText(h.SiteName, 0) + platform::DecimalDigits);
    QStringList modeCaptions{QString::fromUtf16(InitialTotalCaption), QString::fromUtf16(InitialTodayCaption)};
    for (ViewType view : {ViewType::Times, ViewType::Points})
        for (ListMode mode : {ListMode::Ranking, ListMode::Today, ListMode::AllAttempts})
            modeCaptions << listModeCaption(view, mode);
    platform::cacheGlyphs(Option1[0], platform::distinctCharacters(modeCaptions));
    const QString subject = programProfile().SubjectName;
    // The size depends on the subject's text and Label11 gets its font only in onActivate(), so
    // the font is put together here with the same arguments instead of being taken from the label.
    platform::cacheGlyphs(platform::designFont(LevelMenuCaptionFont, subjectFontSize(subject),
                                               platform::FontStyle::Bold, platform::currentScale()),
                          subject);
    strip->cacheGlyphsOfLoadedTexts(classNames);
}

// Brings the selection boxes to their starting state and makes the strip match the level table.
// The texts that depend on computed summaries follow in onActivate().
void LevelMenuForm::onLoad()
{
    // findText() gives -1 for a text that is not in the box; the box then keeps the entry it has.
    const int at = Combo1->findText(sharedState().GradeFilter);
    if (at >= 0) Combo1->setCurrentIndex(at);
    Combo2->setCurrentText(initialPeriodText());
    // Setting the box does not run choosePeriod(), so m_period has to be set beside it to stay in
    // step.
    m_period = Period::OneMonth;

    if (!strip->builtFor(programProfile())) {
        strip.reset(); // its columns go before the new ones take their names
        strip = makeStrip(programProfile());
    }
    strip->fillLoadTexts();
    strip->place();
    // New columns are created on top of their siblings, so both covers are raised again, Picture2
    // last so that it lies over Picture6.
    Picture6->raise();
    Picture2->raise();
}

bool LevelMenuForm::levelIsPractice(int level) const
{
    return isPracticeLevel(programProfile().LevelNames[level]);
}

void LevelMenuForm::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // A screen of another width takes another number of whole columns.
    placeWideControls();
}

// Runs on each activation, with the wait panel over the form from the start of the work to its
// end. The order is fixed by the data: the summaries first, then the lists and counters made from
// them, then the start buttons, and only then the uncovering.
void LevelMenuForm::onActivate()
{
    if (platform::programEnding()) return;
    SharedState &h = sharedState();
    const ProgramProfile &profile = programProfile();
    Command8->setVisible(isTeacherName(h.CurrentStudentName));
    Command27->setVisible(worksheetsOffered(h.CurrentStudentName, profile.WorksheetsEnabled));
    Picture11->setPrintAllowed(h.CurrentStudentName.contains(u"先生"));
    Label17->setText(minutesSinceSignInText(platform::secondsSinceMidnight(), h.SignInTime));

    // While this is false formKey() handles no key, so a digit pressed during the work starts no
    // level. It turns true again only at the very end, and stays false after an early return.
    m_ready = false;
    showWaitPanel();
    platform::yield();

    Option1[0]->setText(QString::fromUtf16(InitialTotalCaption));
    Option1[1]->setText(QString::fromUtf16(InitialTodayCaption));

    navigation::unloadStudentList();
    // The day's total, the points ranking and the columns' counters all read the summaries, so
    // nothing below can go on without them.
    if (!computeSummaries()) return;
    Label18->setText(todayTotalText(summaryTables(), h.CurrentBangou));

    initialView();
    // initialView() does not pass on the result of buildLists(), so the end of the program has to
    // be asked for again here.
    if (platform::programEnding()) return;
    Command1->setEnabled(true);

    // Has to come before updateLevelButtons(), which decides the buttons from the same criteria.
    applyPracticeCriteria(profile, h.Criteria);
    strip->showLists();

    // buildLists() left this cover up. Picture2 still lies over the form, so the half-filled
    // columns do not show when it goes.
    Picture6->hide();
    Label12->setText(studentText(h.CurrentGradeLabel, h.CurrentStudentName));
    Label13->setText(siteText(h.SiteName, h.CurrentBangou));
    Label11->setText(profile.SubjectName);
    platform::setDesignFont(Label11, LevelMenuCaptionFont, subjectFontSize(profile.SubjectName),
                            platform::FontStyle::Bold);

    strip->place();

    strip->fillTexts();
    strip->setAllStartButtons(false);
    updateLevelButtons();

    Picture2->hide();
    m_ready = true;
}

// Works out which levels may be started and passes the result to the strip. It also stores
// FinalLevelCleared in the shared state, so it has to run again whenever coverLists() has disabled
// the buttons or the summaries have changed.
void LevelMenuForm::updateLevelButtons()
{
    SharedState &h = sharedState();
    const ProgramProfile &profile = programProfile();
    // The leading :: is needed: inside the class the plain name would find this method, which
    // takes no arguments.
    const LevelButtons buttons = ::updateLevelButtons(profile, h.Criteria, summaryTables(), h.CurrentBangou,
                                                      isTeacherName(h.CurrentStudentName));
    h.FinalLevelCleared = buttons.FinalLevelCleared;
    strip->applyButtons(buttons);
    // Raising a hidden widget does not show it. These calls only restore the stacking order, with
    // Picture2 on top.
    Picture6->raise();
    Picture2->raise();
}

void LevelMenuForm::showWaitPanel()
{
    Picture2->show();
    Picture2->raise();
}

// Start buttons and level keys come here with false, a click on a level's name with true. The
// state of the start button decides for all of them, so a level whose button is disabled cannot be
// started by key or name either.
void LevelMenuForm::startLevel(int level, bool fromLevelName)
{
    if (Picture7->isVisible() || !strip->startEnabled(level)) return;
    sharedState().LevelIndex = qint16(level);
    // From a button or key the form stays loaded, so it is covered and closed to further keys
    // before the drill starts. From the name cell it is unloaded instead, and that comes last so
    // that no member is used afterwards.
    if (!fromLevelName) {
        showWaitPanel();
        platform::yield();
        m_ready = false;
    }
    navigation::startDrill();
    if (fromLevelName) platform::forms().unload(this);
}

// The enabled state of the button doubles as a lock: coverLists() disables it while lists are
// being built, so key "0", which also comes here, does nothing during that time.
void LevelMenuForm::returnToStudentList()
{
    if (!Command1->isEnabled()) return;
    showWaitPanel();
    platform::yield();
    navigation::showStudentList();
}

// Returns true when the key has been used up here and false when it is left to others.
bool LevelMenuForm::formKey(QKeyEvent *event)
{
    // The teacher types a folder into the key panel: its digits are no level keys, and "0"
    // must not leave the menu. Nor do they start a level behind the report panel.
    if (Picture7->isVisible() || Picture11->isVisible()) return false;
    // A key such as Shift yields an empty text, so the size test also makes the call of front()
    // below valid.
    if (!m_ready || event->text().size() != 1) return false;
    const QChar key = event->text().front();
    if (key == u'0') {
        returnToStudentList();
        return true;
    }
    // A result of 0 stands for a key without a level; it fails the condition and the key is
    // reported as not handled.
    if (const int level = levelForKey(key, levelCount())) {
        startLevel(level, false);
        return true;
    }
    return false;
}

// Turns a mouse release on a level's name into a start of that level. levelOfName() gives 0 for
// other objects, and their events go on to the base class.
bool LevelMenuForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (const int level = strip->levelOfName(watched)) {
            startLevel(level, true);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// The result lists.

void LevelMenuForm::initialView()
{
    // The points ranking by total, built on every activation, also when its buttons were
    // selected already: the lists must show the summaries this activation has just computed.
    Option1[0]->setChecked(true);
    Option2[1]->setChecked(true);
    // Checking the buttons above emits no clicked signal, so the view is set by hand and the lists
    // are built once, below.
    m_classView = ViewType::Points;
    // The activation shows the lists once it has filled the columns.
    buildLists(chooseResultList(m_classView, ListMode::Ranking, m_period, platform::today()));
    Command17->hide();
    Picture11->hide();
    Command1->setEnabled(true);
}

// Adapts the mode captions to the view and builds its lists for the mode that is checked. The
// personal times return early and leave m_classView as it was, so it holds only the times or the
// points view.
void LevelMenuForm::switchView(ViewType view)
{
    Command17->hide();
    Picture11->hide();
    // Covers the lists before the captions change. buildLists() covers them once more, which
    // alters nothing.
    coverLists();
    switch (view) {
    case ViewType::Times:
        // The third button keeps the caption it has.
        for (ListMode mode : {ListMode::Ranking, ListMode::Today})
            Option1[int(mode) - 1]->setText(listModeCaption(view, mode));
        break;
    case ViewType::Points:
        Combo2->hide();
        for (ListMode mode : {ListMode::Ranking, ListMode::Today, ListMode::AllAttempts})
            Option1[int(mode) - 1]->setText(listModeCaption(view, mode));
        break;
    case ViewType::PersonalTimes:
        Command17->show();
        Combo2->hide();
        showLists(chooseResultList(view, checkedListMode(), m_period, platform::today()));
        return;
    }
    Option1[2]->setEnabled(true);
    m_classView = view;
    switchListMode(checkedListMode());
}

void LevelMenuForm::switchListMode(ListMode mode)
{
    showLists(chooseResultList(m_classView, mode, m_period, platform::today()));
}

// Falls back to the ranking when no button is checked, so callers always get a valid mode.
ListMode LevelMenuForm::checkedListMode() const
{
    for (ListMode mode : {ListMode::Ranking, ListMode::Today, ListMode::AllAttempts})
        if (Option1[int(mode) - 1]->isChecked()) return mode;
    return ListMode::Ranking;
}

// Closes the menu while its lists are rebuilt. Disabling the start buttons also stops level keys
// and name clicks, since startLevel() asks for the button's state. Whoever calls this has to
// enable the buttons, show the lists and hide Picture6 again.
void LevelMenuForm::coverLists()
{
    Command1->setEnabled(false);
    strip->setAllStartButtons(false);
    strip->hideLists();
    Picture6->show();
    Picture6->raise();
}

// Fills the lists for a choice but leaves them covered. On true the caller has to uncover them;
// false means the program is ending, and the cover and the disabled mode buttons stay as they are.
bool LevelMenuForm::buildLists(const ListChoice &choice)
{
    coverLists();
    Combo2->hide();
    listModePanel->setEnabled(false);
    platform::yield();

    if (choice.list == ResultList::PersonalTimes) {
        // The report panel reports from the same selection.
        Picture11->prepareSelection();
        if (platform::programEnding()) return false;
    }
    // Lists without a basis leave the last one in place, so the report panel still gets the basis
    // of the ranking chosen before.
    if (choice.basis) m_rankingBasis = *choice.basis;
    Label5->setText(choice.title);
    strip->clearLists();
    resetProgress();
    std::optional<ResultLists> lists;
    // The class lists are not needed for the personal times, so lists stays empty there;
    // levelLines() must not dereference it in that case.
    if (choice.list != ResultList::PersonalTimes) lists.emplace(classLists());
    // Starts as a present but empty vector, because null is kept for a failed read. A choice with
    // newestRecords = 0 reads nothing and still passes the test below.
    std::optional<std::vector<ResultRecord>> records(std::in_place);
    if (choice.newestRecords > 0) records = readNewestResults(resultsPath(), choice.newestRecords);
    // A results file that cannot be read has been reported; its lists stay empty.
    if (records) {
        // One time for all levels, so that the lists of a single build agree on today and on the
        // period even if midnight passes meanwhile.
        const QDateTime now = platform::now();
        for (int level = 1; level <= levelCount(); ++level) {
            // Practice levels get no lines but still count as a step, so the bar reaches its
            // maximum whatever the mix of levels.
            if (!levelIsPractice(level))
                strip->setLines(level, levelLines(choice, level, lists, *records, now));
            stepProgress();
        }
    }
    if (platform::programEnding()) return false;

    listModePanel->setEnabled(true);
    if (choice.periodBoxShown) {
        Combo2->show();
        Combo2->raise();
    }
    return true;
}

// The full path for a choice made in the open menu. The buttons are decided and the lists shown
// while Picture6 still covers them, and the cover goes last.
void LevelMenuForm::showLists(const ListChoice &choice)
{
    if (!buildLists(choice)) return;
    Command1->setEnabled(true);
    updateLevelButtons();
    strip->showLists();
    Picture6->hide();
}

// Makes the lines of one level. Apart from the personal times, every kind needs lists to be
// filled, and the two points rankings also need choice.basis; both are dereferenced without a
// test. Records is empty when the choice asked for none.
ListLines LevelMenuForm::levelLines(const ListChoice &choice, int level,
                                    const std::optional<ResultLists> &lists,
                                    std::span<const ResultRecord> records, const QDateTime &now) const
{
    const CriteriaTable &criteria = sharedState().Criteria;
    switch (choice.list) {
    case ResultList::BestTimes:
        return lists->bestTimeRanking(level, resultTables());
    case ResultList::PointsByTotal:
    case ResultList::PointsByToday:
        return lists->pointsRanking(level, *choice.basis, summaryTables());
    case ResultList::TodayAttempts:
        return ListLines(lists->todayList(level, records, criteria, now.date()));
    case ResultList::PeriodTimes:
        return ListLines(
            lists->periodList(level, ViewType::Times, choice.periodDays, records, criteria, now));
    case ResultList::PeriodPoints:
        return ListLines(
            lists->periodList(level, ViewType::Points, choice.periodDays, records, criteria, now));
    case ResultList::PersonalTimes:
        break;
    }
    // Only the personal times get here, as the other cases have returned. They concern the
    // signed-in student alone, with the grade worked out from the school year and the birth year.
    const int student = sharedState().CurrentBangou;
    const RosterTables &roster = rosterTables();
    const int grade = gradeNumber(roster.SchoolYear, roster.StudentBirthYears[size_t(student)]);
    return ListLines(personalTimes(level, student, grade, Combo1->currentText(), records, now));
}

// The choice is kept in the shared state, from which onLoad() sets the box again. The lists
// themselves read the grade from Combo1 while they are built.
void LevelMenuForm::filterByGrade()
{
    sharedState().GradeFilter = Combo1->currentText();
    if (Option2[0]->isChecked()) {
        switchView(ViewType::Times);
    } else {
        // From the personal times too: a grade choice shows the class's points.
        Option2[1]->setChecked(true);
        // Called by hand because checking the button in code does not emit clicked.
        switchView(ViewType::Points);
    }
    strip->focusStartButton(1);
}

void LevelMenuForm::choosePeriod(int index)
{
    // The period belongs to the third mode. With another mode checked the choice is ignored and
    // m_period keeps its value.
    if (!Option1[2]->isChecked()) return;
    m_period = periodOfItem(index);
    switchListMode(ListMode::AllAttempts);
}

// Packs the roster and the chosen grade for the list builders. Entry 0 of the order is left out:
// with RosterCount = 30, subspan(1, 30) covers entries 1 to 30.
ResultLists LevelMenuForm::classLists() const
{
    const RosterTables &roster = rosterTables();
    const ListClass listed{std::span(roster.RosterOrder).subspan(1, size_t(roster.RosterCount)),
                           roster.StudentNames, roster.StudentBirthYears, roster.SchoolYear};
    return ResultLists(listed, sharedState().CurrentBangou, Combo1->currentText());
}

// During an activation Picture2 lies over Picture6, so its bar is the one the user can see; for
// later choices it is hidden and the bar on Picture6 moves.
QProgressBar *LevelMenuForm::visibleProgressBar() const
{
    return Picture2->isVisible() ? ProgressBar1 : ProgressBar2;
}

void LevelMenuForm::resetProgress()
{
    m_progress = 0;
    QProgressBar *bar = visibleProgressBar();
    // At least 1, since a QProgressBar with both minimum and maximum 0 shows a busy indicator
    // instead of a value.
    bar->setMaximum(std::max(levelCount(), 1));
    bar->setValue(0);
}

// Called once per level by buildLists() after resetProgress(). With 10 levels the bar goes from 0
// to 10, and the limit below keeps the value within the bar's range.
void LevelMenuForm::stepProgress()
{
    ++m_progress;
    // Painted at the next yield, not level by level.
    QProgressBar *bar = visibleProgressBar();
    bar->setUpdatesEnabled(false);
    bar->setValue(std::min(m_progress, bar->maximum()));
    bar->setUpdatesEnabled(true);
}
