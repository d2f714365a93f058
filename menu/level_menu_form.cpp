#include "menu/level_menu_form.h"

#include "core/navigation.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "menu/level_menu_rules.h"
#include "platform/clock.h"
#include "platform/level_menu_fonts.h"
#include "platform/messages.h"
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

// The design screen's width.
constexpr int FormWidth = 15360;

struct PanelNames {
    QString panel, label, bar;
};

// A panel that covers the menu while it is busy: a message with a progress bar below it,
// in the middle of the design screen.
QWidget *progressPanel(QWidget *form, const PanelNames &names, const QString &text, double points)
{
    auto *panel = addControl<QWidget>(form, names.panel, 0, 0, 0, 0);
    auto *label = addControl<QLabel>(panel, names.label, 0, 0, 0, 0);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    platform::setDesignFont(label, LevelMenuCaptionFont, points);
    auto *bar = addControl<QProgressBar>(panel, names.bar, 0, 0, 0, 0);
    bar->setTextVisible(false);
    return panel;
}

// The panel covers the whole screen width from top to top + height; its message stays
// where the design screen has it.
void placeProgressPanel(QWidget *panel, int top, int height)
{
    const platform::TwipsScale &scale = platform::currentScale();
    const int left = scale.screenLeftTwips();
    platform::placeTwips(panel, left, top, scale.screenRightTwips() - left, height);
    const int middle = height / 2;
    platform::placeTwips(panel->findChild<QLabel *>(), -left, middle - 1200, FormWidth, 1080);
    platform::placeTwips(panel->findChild<QProgressBar *>(), -left + 2400, middle, FormWidth - 4800, 375);
}

// Where the two panels lie: the lists' panel under the head, the wait panel over all.
constexpr int ListsPanelTop = 1200;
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
    strip = makeStrip(levels);
}

std::unique_ptr<LevelColumnStrip> LevelMenuForm::makeStrip(const ProgramProfile &levels)
{
    return std::make_unique<LevelColumnStrip>(
        this, levels, [this](int level, bool fromName) { startLevel(level, fromName); });
}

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
    for (int k = 0; k < 3; ++k) {
        auto *option = addControl<QRadioButton>(optionPanel, QStringLiteral("Option2_%1").arg(k), 60,
                                                15 + k * 235, 1250, 235);
        option->setText(viewCaptions[k]);
        platform::setDesignFont(option, LevelMenuCaptionFont, 9);
        connect(option, &QRadioButton::clicked, this, [this, k] { selectViewType(k); });
        Option2 << option;
    }

    Command1 = addControl<QPushButton>(this, QStringLiteral("Command1"), 13800, 90, 1305, 735);
    Command1->setText(QStringLiteral("戻る(0)"));
    platform::setDesignFont(Command1, LevelMenuCaptionFont, 12, platform::FontStyle::Bold);
    connect(Command1, &QPushButton::clicked, this, &LevelMenuForm::returnToStudentList);

    Command27 = addControl<QPushButton>(this, QStringLiteral("Command27"), 7020, 180, 1320, 600);
    Command27->setText(QStringLiteral("印刷"));
    platform::setDesignFont(Command27, LevelMenuCaptionFont, 12, platform::FontStyle::Bold);
    Command27->hide();
    connect(Command27, &QPushButton::clicked, this, [] { navigation::openWorksheetSetup(); });

    auto *countsStrip = addControl<QWidget>(this, QStringLiteral("Picture3"), 120, 840, 6180, 345);
    platform::setBackColor(countsStrip, 0xFFFFFF);
    Label17 = addControl<QLabel>(countsStrip, QStringLiteral("Label17"), 0, 0, 3090, 345);
    Label18 = addControl<QLabel>(countsStrip, QStringLiteral("Label18"), 3090, 0, 3090, 345);
    for (QLabel *label : {Label17, Label18}) {
        label->setAlignment(Qt::AlignCenter);
        platform::setDesignFont(label, LevelMenuCaptionFont, 11.25);
    }

    listModePanel = addControl<QWidget>(this, QStringLiteral("Frame1"), 11400, 840, 3690, 345);
    platform::setBackColor(listModePanel, 0xFFFFFF);
    for (int m = 1; m <= 3; ++m) {
        auto *option = addControl<QRadioButton>(listModePanel, QStringLiteral("Option1_%1").arg(m),
                                                30 + (m - 1) * 1220, 0, 1220, 345);
        option->setText(listModeCaption(ViewType::Times, m));
        platform::setDesignFont(option, LevelMenuCaptionFont, 9);
        connect(option, &QRadioButton::clicked, this, [this, m] { selectListMode(m); });
        Option1 << option;
    }

    Label5 = addControl<QLabel>(this, QStringLiteral("Label5"), 120, 1200, 14985, 525);
    Label5->setText(resultListTitle(ResultList::BestTimes));
    Label5->setAlignment(Qt::AlignCenter);
    platform::setDesignFont(Label5, LevelMenuCaptionFont, 15.75, platform::FontStyle::Bold);

    Combo2 = addControl<QComboBox>(this, QStringLiteral("Combo2"), 6150, 1260, 3345, 405);
    platform::setDesignFont(Combo2, LevelMenuCaptionFont, LevelMenuBaseFontSize);
    Combo2->addItems(periodItems());
    Combo2->hide();
    connect(Combo2, &QComboBox::activated, this, &LevelMenuForm::periodChanged);

    // Wider than in the form design, so that "中学生全体" is read whole.
    Combo1 = addControl<QComboBox>(this, QStringLiteral("Combo1"), 13440, 1260, 1665, 405);
    Combo1->setToolTip(QStringLiteral("表示する学年を選びます"));
    platform::setDesignFont(Combo1, LevelMenuCaptionFont, LevelMenuBaseFontSize);
    Combo1->addItems(gradeFilterItems());
    connect(Combo1, &QComboBox::activated, this, &LevelMenuForm::gradeChanged);

    Picture6 = progressPanel(
        this, {QStringLiteral("Picture6"), QStringLiteral("Label16"), QStringLiteral("ProgressBar2")},
        QStringLiteral("Just a momento, please."), 27.75);
    ProgressBar2 = Picture6->findChild<QProgressBar *>();
    Picture6->hide();
    Picture2 = progressPanel(
        this, {QStringLiteral("Picture2"), QStringLiteral("Label2"), QStringLiteral("ProgressBar1")},
        QStringLiteral("Just a moment, please."), 36);
    ProgressBar1 = Picture2->findChild<QProgressBar *>();

    Command17 = addControl<QPushButton>(this, QStringLiteral("Command17"), 9960, 825, 1320, 360);
    Command17->setText(QStringLiteral("グラフ"));
    platform::setDesignFont(Command17, LevelMenuCaptionFont, 11.25, platform::FontStyle::Bold);
    Command17->hide();
    Picture11 = new ReportPanel(
        this, {[this] { return Combo1->currentText(); }, [this] { return m_rankingBasis; }, ProgressBar2});
    connect(Command17, &QPushButton::clicked, Picture11, &ReportPanel::openForCurrentStudent);

    Command8 = addControl<QPushButton>(this, QStringLiteral("Command8"), 8370, 180, 1365, 585);
    Command8->setText(QStringLiteral("データ処理"));
    platform::setDesignFont(Command8, LevelMenuCaptionFont, 12, platform::FontStyle::Bold);
    Command8->hide();
    Picture7 = navigation::addTeacherKeyPanel(this, Command8);
    placeWideControls();
}

void LevelMenuForm::placeWideControls()
{
    placeProgressPanel(Picture6, ListsPanelTop, ListsPanelHeight);
    placeProgressPanel(Picture2, 0, WaitPanelHeight);
    if (strip) strip->place();
}

void LevelMenuForm::onLoad()
{
    const unsigned season = sharedState().SeasonColour;
    platform::setBackColor(this, season);
    platform::setBackColor(Picture2, season);
    platform::setBackColor(Picture6, season);

    const int at = Combo1->findText(sharedState().GradeFilter);
    if (at >= 0) Combo1->setCurrentIndex(at);
    Combo2->setCurrentText(initialPeriodText());
    m_period = Period::OneMonth;

    if (!strip->builtFor(programProfile())) {
        strip.reset(); // its columns go before the new ones take their names
        strip = makeStrip(programProfile());
    }
    strip->fillLoadTexts();
    strip->place();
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

void LevelMenuForm::onActivate()
{
    if (platform::programEnding()) return;
    SharedState &h = sharedState();
    const ProgramProfile &profile = programProfile();
    Command8->setVisible(isTeacherName(h.CurrentStudentName));
    Command27->setVisible(worksheetsOffered(h.CurrentStudentName, profile.WorksheetsEnabled));
    Picture11->setPrintAllowed(h.CurrentStudentName.contains(u"先生"));
    Label17->setText(minutesSinceSignInText(platform::secondsSinceMidnight(), h.SignInTime));

    m_ready = false;
    showWaitPanel();
    platform::yield();

    Option1[0]->setText(QString::fromUtf16(InitialTotalCaption));
    Option1[1]->setText(QString::fromUtf16(InitialTodayCaption));

    navigation::unloadStudentList();
    if (!computeSummaries()) return;
    Label18->setText(todayTotalText(summaryTables(), h.CurrentBangou));

    initialView();
    if (platform::programEnding()) return;
    Command1->setEnabled(true);

    applyPracticeCriteria(profile, h.criteria);
    strip->showLists();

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

void LevelMenuForm::updateLevelButtons()
{
    SharedState &h = sharedState();
    const ProgramProfile &profile = programProfile();
    const LevelButtons buttons = ::updateLevelButtons(profile, h.criteria, summaryTables(), h.CurrentBangou,
                                                      isTeacherName(h.CurrentStudentName));
    h.FinalLevelCleared = buttons.FinalLevelCleared;
    strip->applyButtons(buttons);
    Picture6->raise();
    Picture2->raise();
}

void LevelMenuForm::showWaitPanel()
{
    Picture2->show();
    Picture2->raise();
}

void LevelMenuForm::startLevel(int level, bool fromLevelName)
{
    if (Picture7->isVisible() || !strip->startEnabled(level)) return;
    sharedState().LevelIndex = qint16(level);
    if (!fromLevelName) {
        showWaitPanel();
        platform::yield();
        m_ready = false;
    }
    navigation::startDrill();
    if (fromLevelName) platform::forms().unload(this);
}

void LevelMenuForm::returnToStudentList()
{
    if (!Command1->isEnabled()) return;
    showWaitPanel();
    platform::yield();
    navigation::showStudentList();
}

bool LevelMenuForm::formKey(QKeyEvent *event)
{
    // The teacher types a folder into the key panel: its digits are no level keys, and "0"
    // must not leave the menu. Nor do they start a level behind the report panel.
    if (Picture7->isVisible() || Picture11->isVisible()) return false;
    if (!m_ready || event->text().size() != 1) return false;
    const QChar key = event->text().front();
    if (key == u'0') {
        returnToStudentList();
        return true;
    }
    if (const int level = levelForKey(key, levelCount())) {
        startLevel(level, false);
        return true;
    }
    return false;
}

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
    m_viewType = ViewType::Points;
    m_setup = true;
    // Built on every activation, also when the button was selected already: the lists
    // must show the summaries this activation has just computed.
    Option1[0]->setChecked(true);
    selectListMode(1);
    Option2[1]->setChecked(true);
    selectViewType(1);
    Command1->setEnabled(true);
    m_setup = false;
}

void LevelMenuForm::selectViewType(int k)
{
    Command17->hide();
    Picture11->hide();
    Command1->setEnabled(false);
    strip->setAllStartButtons(false);
    strip->hideLists();
    Picture6->show();
    Picture6->raise();
    if (m_setup) return;
    switch (k) {
    case 0:
        Option1[0]->setText(listModeCaption(ViewType::Times, 1));
        Option1[1]->setText(listModeCaption(ViewType::Times, 2));
        Option1[2]->setEnabled(true);
        m_viewType = ViewType::Times;
        for (int m = 1; m <= 3; ++m)
            if (Option1[m - 1]->isChecked()) selectListMode(m);
        break;
    case 1:
        Combo2->hide();
        for (int m = 1; m <= 3; ++m) Option1[m - 1]->setText(listModeCaption(ViewType::Points, m));
        Option1[2]->setEnabled(true);
        m_viewType = ViewType::Points;
        if (Option1[0]->isChecked()) {
            m_rankingBasis = RankingBasis::Total;
            selectListMode(1);
        } else if (Option1[2]->isChecked()) {
            selectListMode(3);
        } else if (Option1[1]->isChecked()) {
            m_rankingBasis = RankingBasis::Today;
            selectListMode(2);
        }
        break;
    default:
        Command17->show();
        Combo2->hide();
        showPersonalTimes();
        break;
    }
}

void LevelMenuForm::selectListMode(int m)
{
    Command1->setEnabled(false);
    strip->setAllStartButtons(false);
    strip->hideLists();
    Picture6->show();
    Picture6->raise();
    Combo2->hide();
    listModePanel->setEnabled(false);
    platform::yield();

    resetProgress();
    const ResultLists lists = classLists();
    if (m_viewType == ViewType::Times) {
        if (m == 1)
            showBestRankings(lists);
        else if (m == 2)
            showTodayList(lists);
        else
            showPeriodList(lists);
    } else {
        if (m == 3) {
            showPeriodList(lists);
        } else {
            m_rankingBasis = m == 1 ? RankingBasis::Total : RankingBasis::Today;
            Label5->setText(resultListTitle(resultList(ViewType::Points, m)));
            for (int level = 1; level <= levelCount(); ++level) {
                if (!levelIsPractice(level)) showLevelRanking(level, lists);
                stepProgress();
            }
        }
        listModePanel->setEnabled(true);
    }
    if (platform::programEnding()) return;

    Command1->setEnabled(true);
    updateLevelButtons();
    strip->showLists();
    Picture6->hide();
}

void LevelMenuForm::gradeChanged()
{
    sharedState().GradeFilter = Combo1->currentText();
    if (Option2[0]->isChecked()) {
        selectViewType(0);
    } else {
        // From the personal times too: a grade choice shows the class's points.
        Option2[1]->setChecked(true);
        selectViewType(1);
    }
    strip->focusStartButton(1);
}

void LevelMenuForm::periodChanged(int index)
{
    if (!Option1[2]->isChecked()) return;
    m_period = Period(index + 1);
    selectListMode(3);
}

ResultLists LevelMenuForm::classLists() const
{
    const RosterTables &roster = rosterTables();
    const ListClass listed{std::span(roster.RosterOrder).subspan(1, size_t(roster.RosterCount)),
                           roster.StudentNames, roster.StudentBirthYears, roster.SchoolYear};
    return ResultLists(listed, sharedState().CurrentBangou, Combo1->currentText());
}

void LevelMenuForm::showBestRankings(const ResultLists &lists)
{
    Label5->setText(resultListTitle(ResultList::BestTimes));
    strip->clearLists();
    for (int level = 1; level <= levelCount(); ++level) {
        if (!levelIsPractice(level)) showLevelRanking(level, lists);
        stepProgress();
    }
    listModePanel->setEnabled(true);
}

void LevelMenuForm::showLevelRanking(int level, const ResultLists &lists)
{
    strip->setLines(level, m_viewType == ViewType::Times
                               ? lists.bestTimeRanking(level, resultTables())
                               : lists.pointsRanking(level, m_rankingBasis, summaryTables()));
}

void LevelMenuForm::showTodayList(const ResultLists &lists)
{
    Label5->setText(resultListTitle(ResultList::TodayAttempts));
    strip->clearLists();
    const auto records = readNewestResults(resultsPath(), TodayListRecords);
    if (records) {
        const QDate today = platform::today();
        for (int level = 1; level <= levelCount(); ++level) {
            if (!levelIsPractice(level))
                strip->setLines(level,
                                ListLines(lists.todayList(level, *records, sharedState().criteria, today)));
            stepProgress();
        }
    }
    listModePanel->setEnabled(true);
}

void LevelMenuForm::showPeriodList(const ResultLists &lists)
{
    strip->clearLists();
    Label5->clear();
    const QDateTime now = platform::now();
    const int days = periodDays(m_period, now.date());
    const auto records = readNewestResults(resultsPath(), PeriodListRecords);
    if (records) {
        for (int level = 1; level <= levelCount(); ++level) {
            if (!levelIsPractice(level))
                strip->setLines(level, ListLines(lists.periodList(level, m_viewType, days, *records,
                                                                  sharedState().criteria, now)));
            stepProgress();
        }
    }
    listModePanel->setEnabled(true);
    Combo2->show();
    Combo2->raise();
}

void LevelMenuForm::showPersonalTimes()
{
    const SharedState &h = sharedState();
    const RosterTables &roster = rosterTables();
    Picture11->prepareSelection();
    if (platform::programEnding()) return;
    strip->clearLists();
    Label5->setText(personalTimesTitle());
    resetProgress();
    const auto records = readNewestResults(resultsPath(), PeriodListRecords);
    if (records) {
        const QDateTime now = platform::now();
        const int grade = gradeNumber(roster.SchoolYear, roster.StudentBirthYears[size_t(h.CurrentBangou)]);
        for (int level = 1; level <= levelCount(); ++level) {
            if (!levelIsPractice(level))
                strip->setLines(level, ListLines(personalTimes(level, h.CurrentBangou, grade,
                                                               Combo1->currentText(), *records, now)));
            stepProgress();
        }
    }
    if (platform::programEnding()) return;
    Picture6->hide();
    updateLevelButtons();
    strip->showLists();
    Command1->setEnabled(true);
}

QProgressBar *LevelMenuForm::visibleProgressBar() const
{
    return Picture2->isVisible() ? ProgressBar1 : ProgressBar2;
}

void LevelMenuForm::resetProgress()
{
    m_progress = 0;
    QProgressBar *bar = visibleProgressBar();
    bar->setMaximum(std::max(levelCount(), 1));
    bar->setValue(0);
}

void LevelMenuForm::stepProgress()
{
    ++m_progress;
    // Painted at the next yield, not level by level.
    QProgressBar *bar = visibleProgressBar();
    bar->setUpdatesEnabled(false);
    bar->setValue(std::min(m_progress, bar->maximum()));
    bar->setUpdatesEnabled(true);
}
