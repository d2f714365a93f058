#include "menu/level_menu_form.h"

#include "core/program_profile.h"
#include "core/shared_state.h"
#include "drill/drill_session.h"
#include "menu/level_menu_rules.h"
#include "menu/roster.h"
#include "menu/student_list_form.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "records/grades.h"
#include "records/summaries.h"
#include "reports/personal_times.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using platform::addControl;

namespace {

const QString BaseFont = QStringLiteral("ＭＳ ゴシック");
const QString CaptionFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr double BaseFontSize = 9.75;
constexpr unsigned GreyCell = 0xE0E0E0;

// Heights of the rows of a level column, in twips.
constexpr int NameRowHeight = 420;
constexpr int ButtonRowHeight = 450;
constexpr int LabelRowHeight = 300;
constexpr int ListRowHeight = 6690;

// The design screen's width; the columns start 2% in from its left edge.
constexpr int FormWidth = 15360;

QLabel *cellLabel(QWidget *form, const QString &name, int level, unsigned back)
{
    auto *label = addControl<QLabel>(form, QStringLiteral("%1_%2").arg(name).arg(level), 0, 0, 0, 0);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    platform::setDesignFont(label, BaseFont, BaseFontSize);
    platform::setBackColor(label, back);
    return label;
}

struct PanelNames {
    QString panel, label, bar;
};

// A panel that covers the menu while it is busy: a message with a progress bar below it,
// in the middle of the panel.
QWidget *progressPanel(QWidget *form, const PanelNames &names, const QRect &area, const QString &text,
                       double points)
{
    auto *panel =
        addControl<QWidget>(form, names.panel, area.left(), area.top(), area.width(), area.height());
    const int middle = area.height() / 2;
    auto *label = addControl<QLabel>(panel, names.label, 0, middle - 1200, area.width(), 1080);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    platform::setDesignFont(label, CaptionFont, points);
    auto *bar = addControl<QProgressBar>(panel, names.bar, 2400, middle, area.width() - 4800, 375);
    bar->setTextVisible(false);
    return panel;
}

} // namespace

std::array<QWidget *, 7> LevelMenuForm::LevelColumn::cellsBelowButton() const
{
    return {Label9, Label10, Label14, Label15, Label8, List5, Label7};
}

LevelMenuForm::LevelMenuForm()
{
    setObjectName(QStringLiteral("seisekitime1"));
    setWindowTitle(QStringLiteral("moribex"));
    platform::setDesignFont(this, BaseFont, BaseFontSize);
    createFixedControls();
}

void LevelMenuForm::createFixedControls()
{
    Label11 = addControl<QLabel>(this, QStringLiteral("Label11"), 120, 150, 9660, 675);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label13 = addControl<QLabel>(this, QStringLiteral("Label13"), 9840, 135, 2505, 330);
    Label12 = addControl<QLabel>(this, QStringLiteral("Label12"), 9840, 450, 2505, 330);
    for (QLabel *label : {Label13, Label12})
        platform::setDesignFont(label, CaptionFont, 11.25, platform::FontStyle::Bold);

    optionPanel = addControl<QWidget>(this, QStringLiteral("Frame2"), 12420, 90, 1320, 735);
    platform::setBackColor(optionPanel, 0xFFFFFF);
    const QString viewCaptions[] = {QStringLiteral("ﾀｲﾑ表示"), QStringLiteral("ﾎﾟｲﾝﾄ表示"),
                                    QStringLiteral("個人ﾀｲﾑ")};
    for (int k = 0; k < 3; ++k) {
        auto *option = addControl<QRadioButton>(optionPanel, QStringLiteral("Option2_%1").arg(k), 60,
                                                15 + k * 235, 1250, 235);
        option->setText(viewCaptions[k]);
        platform::setDesignFont(option, CaptionFont, 9);
        connect(option, &QRadioButton::clicked, this, [this, k] { selectViewType(k); });
        Option2 << option;
    }

    Command1 = addControl<QPushButton>(this, QStringLiteral("Command1"), 13800, 90, 1305, 735);
    Command1->setText(QStringLiteral("戻る(0)"));
    platform::setDesignFont(Command1, CaptionFont, 12, platform::FontStyle::Bold);
    connect(Command1, &QPushButton::clicked, this, &LevelMenuForm::Command1_Click);

    auto *countsStrip = addControl<QWidget>(this, QStringLiteral("Picture3"), 120, 840, 6180, 345);
    platform::setBackColor(countsStrip, 0xFFFFFF);
    Label17 = addControl<QLabel>(countsStrip, QStringLiteral("Label17"), 0, 0, 3090, 345);
    Label18 = addControl<QLabel>(countsStrip, QStringLiteral("Label18"), 3090, 0, 3090, 345);
    for (QLabel *label : {Label17, Label18}) {
        label->setAlignment(Qt::AlignCenter);
        platform::setDesignFont(label, CaptionFont, 11.25);
    }

    listModePanel = addControl<QWidget>(this, QStringLiteral("Frame1"), 11400, 840, 3690, 345);
    platform::setBackColor(listModePanel, 0xFFFFFF);
    for (int m = 1; m <= 3; ++m) {
        auto *option = addControl<QRadioButton>(listModePanel, QStringLiteral("Option1_%1").arg(m),
                                                30 + (m - 1) * 1220, 0, 1220, 345);
        option->setText(listModeCaption(ViewType::Times, m));
        platform::setDesignFont(option, CaptionFont, 9);
        connect(option, &QRadioButton::clicked, this, [this, m] { selectListMode(m); });
        Option1 << option;
    }

    Label5 = addControl<QLabel>(this, QStringLiteral("Label5"), 120, 1200, 14985, 525);
    Label5->setText(resultListTitle(ResultList::BestTimes));
    Label5->setAlignment(Qt::AlignCenter);
    platform::setDesignFont(Label5, CaptionFont, 15.75, platform::FontStyle::Bold);

    Combo2 = addControl<QComboBox>(this, QStringLiteral("Combo2"), 6150, 1260, 3345, 405);
    platform::setDesignFont(Combo2, CaptionFont, BaseFontSize);
    Combo2->addItems(periodItems());
    Combo2->hide();
    connect(Combo2, &QComboBox::activated, this, &LevelMenuForm::periodChanged);

    // Wider than in the form design, so that "中学生全体" is read whole.
    Combo1 = addControl<QComboBox>(this, QStringLiteral("Combo1"), 13440, 1260, 1665, 405);
    Combo1->setToolTip(QStringLiteral("表示する学年を選びます"));
    platform::setDesignFont(Combo1, CaptionFont, BaseFontSize);
    Combo1->addItems(gradeFilterItems());
    connect(Combo1, &QComboBox::activated, this, &LevelMenuForm::gradeChanged);

    HScroll1 = addControl<QScrollBar>(this, QStringLiteral("HScroll1"), 120, 10680, 15045, 330);
    HScroll1->setOrientation(Qt::Horizontal);
    HScroll1->setMinimum(1);
    HScroll1->setPageStep(3);
    HScroll1->hide();
    connect(HScroll1, &QScrollBar::valueChanged, this, &LevelMenuForm::HScroll1_Change);

    Picture6 = progressPanel(
        this, {QStringLiteral("Picture6"), QStringLiteral("Label16"), QStringLiteral("ProgressBar2")},
        QRect(0, 1200, FormWidth, 9480), QStringLiteral("Just a momento, please."), 27.75);
    ProgressBar2 = Picture6->findChild<QProgressBar *>();
    Picture6->hide();
    Picture2 = progressPanel(
        this, {QStringLiteral("Picture2"), QStringLiteral("Label2"), QStringLiteral("ProgressBar1")},
        QRect(0, 0, FormWidth, 11520), QStringLiteral("Just a moment, please."), 36);
    ProgressBar1 = Picture2->findChild<QProgressBar *>();
}

void LevelMenuForm::onLoad()
{
    const unsigned season = sharedState().SeasonColour;
    platform::setBackColor(this, season);
    platform::setBackColor(Picture2, season);
    platform::setBackColor(Picture6, season);

    const int n = programProfile().LevelCount;
    m_columnWidth = levelColumnWidth(n);
    HScroll1->setMaximum(std::max(levelScrollMaximum(n), 1));
    HScroll1->setVisible(levelScrollShown(n));
    m_margin = int(0.02 * FormWidth);

    const int at = Combo1->findText(sharedState().GradeFilter);
    if (at >= 0) Combo1->setCurrentIndex(at);
    Combo2->setCurrentText(initialPeriodText());
    m_period = Period::OneMonth;

    for (int level = 1; level <= n; ++level) createLevelColumn(level);
    placeLevelColumns();
    // The form sees every key before its controls.
    for (QWidget *control : findChildren<QWidget *>()) control->installEventFilter(this);
    Picture6->raise();
    Picture2->raise();
}

void LevelMenuForm::createLevelColumn(int level)
{
    const ProgramProfile &profile = programProfile();
    const CriteriaRow &criteria = sharedState().criteria[level];
    const SummaryCell &cell = summaryTables().at(level, sharedState().CurrentBangou);
    LevelColumn c;
    c.Label1 = cellLabel(this, QStringLiteral("Label1"), level, 0x003399);
    c.Label1->setText(QString::number(level));
    platform::setForeColor(c.Label1, 0xFFFFFF);
    c.Label3 = cellLabel(this, QStringLiteral("Label3"), level, 0xFFFFFF);
    c.Label3->setText(profile.LevelNames[level]);
    c.Label3->setToolTip(profile.LevelNames[level]);
    c.Label3->setCursor(Qt::PointingHandCursor);
    platform::setDesignFont(c.Label3, CaptionFont, 11.25, platform::FontStyle::Bold);

    c.Command4 = addControl<QPushButton>(this, QStringLiteral("Command4_%1").arg(level), 0, 0, 0, 0);
    c.Command4->setText(startButtonCaption(level));
    c.Command4->setToolTip(startButtonToolTip());
    c.Command4->setEnabled(false);
    platform::setDesignFont(c.Command4, CaptionFont, 12, platform::FontStyle::Bold);
    connect(c.Command4, &QPushButton::clicked, this, [this, level] { startLevel(level, false); });
    c.Text1 = addControl<QLineEdit>(this, QStringLiteral("Text1_%1").arg(level), 0, 0, 0, 0);
    c.Text1->setReadOnly(true);
    c.Text1->setAlignment(Qt::AlignCenter);
    c.Text1->setFocusPolicy(Qt::NoFocus);
    platform::setDesignFont(c.Text1, CaptionFont, 12, platform::FontStyle::Bold);
    platform::setForeColor(c.Text1, 0xCC0000);
    c.Text1->hide();

    c.Label9 = cellLabel(this, QStringLiteral("Label9"), level, 0xFFFFFF);
    c.Label10 = cellLabel(this, QStringLiteral("Label10"), level, 0xFFFFFF);
    c.Label14 = cellLabel(this, QStringLiteral("Label14"), level, 0xFFFFFF);
    c.Label15 = cellLabel(this, QStringLiteral("Label15"), level, 0xFFFFFF);
    c.Label8 = cellLabel(this, QStringLiteral("Label8"), level, 0xFFFFFF);
    c.Label8->setText(recentWindowText(criteria, cell));
    c.List5 = addControl<QListWidget>(this, QStringLiteral("List5_%1").arg(level), 0, 0, 0, 0);
    c.List5->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.List5->setFocusPolicy(Qt::NoFocus);
    c.List5->setUniformItemSizes(true); // thousands of lines: one measured line sizes them all
    platform::setDesignFont(c.List5, BaseFont, BaseFontSize);
    c.Label7 = cellLabel(this, QStringLiteral("Label7"), level, 0xFFFFFF);
    c.Label7->setText(criteriaText(criteria));
    columns << c;
}

bool LevelMenuForm::levelIsPractice(int level) const
{
    return isPracticeLevel(programProfile().LevelNames[level]);
}

void LevelMenuForm::placeLevelColumns()
{
    const int scroll = std::max(sharedState().LevelMenuScroll, 1);
    const int w = m_columnWidth;
    const int top = 1200 + int(1.05 * 525);
    for (int level = 1; level <= levelCount(); ++level) {
        const LevelColumn &c = column(level);
        const int left = levelColumnLeft(level, scroll, m_margin, w, FormWidth);
        int y = top;
        platform::placeTwips(c.Label1, left, y, w / 5, NameRowHeight);
        platform::placeTwips(c.Label3, left + w / 5, y, w - w / 5, NameRowHeight);
        y += NameRowHeight;
        platform::placeTwips(c.Command4, left, y, w, ButtonRowHeight);
        platform::placeTwips(c.Text1, left, y, w, ButtonRowHeight);
        y += ButtonRowHeight;
        platform::placeTwips(c.Label9, left, y, w / 2, LabelRowHeight);
        platform::placeTwips(c.Label10, left + w / 2, y, w - w / 2, LabelRowHeight);
        y += LabelRowHeight;
        platform::placeTwips(c.Label14, left, y, w / 2, LabelRowHeight);
        platform::placeTwips(c.Label15, left + w / 2, y, w - w / 2, LabelRowHeight);
        y += LabelRowHeight;
        platform::placeTwips(c.Label8, left, y, w, LabelRowHeight);
        y += LabelRowHeight;
        platform::placeTwips(c.List5, left, y, w, ListRowHeight);
        y += ListRowHeight;
        platform::placeTwips(c.Label7, left, y, w, LabelRowHeight);
    }
}

void LevelMenuForm::onActivate()
{
    if (platform::programEnding()) return;
    SharedState &h = sharedState();
    const ProgramProfile &profile = programProfile();
    Label17->setText(minutesSinceSignInText(platform::secondsSinceMidnight(), h.SignInTime));

    m_ready = false;
    showWaitPanel();
    platform::yield();

    Option1[0]->setText(QString::fromUtf16(InitialTotalCaption));
    Option1[1]->setText(QString::fromUtf16(InitialTodayCaption));

    platform::forms().unload<StudentListForm>();
    if (!computeSummaries()) return;
    Label18->setText(todayTotalText(summaryTables(), h.CurrentBangou));

    initialView();
    if (platform::programEnding()) return;
    Command1->setEnabled(true);

    applyPracticeCriteria(profile, h.criteria);
    showLevelLists();

    Picture6->hide();
    Label12->setText(studentText(h.CurrentGradeLabel, h.CurrentStudentName));
    Label13->setText(siteText(h.SiteName, h.CurrentBangou));
    Label11->setText(profile.SubjectName);
    platform::setDesignFont(Label11, CaptionFont, subjectFontSize(profile.SubjectName),
                            platform::FontStyle::Bold);

    h.LevelMenuScroll = activeLevelMenuScroll(h.LevelMenuScroll, HScroll1->maximum());
    {
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setValue(h.LevelMenuScroll);
    }
    placeLevelColumns();

    fillLevelColumnTexts();
    setAllStartButtons(false);
    updateLevelButtons();

    Picture2->hide();
    m_ready = true;
}

void LevelMenuForm::fillLevelColumnTexts()
{
    const int student = sharedState().CurrentBangou;
    for (int level = 1; level <= levelCount(); ++level) {
        LevelColumn &c = column(level);
        platform::setBackColor(c.Label8, GreyCell);
        platform::setBackColor(c.Label7, GreyCell);
        if (levelIsPractice(level))
            for (QWidget *cell : c.cellsBelowButton()) cell->hide();
        const SummaryCell &cell = summaryTables().at(level, student);
        c.Label14->setText(todayCountsText(cell));
        c.Label15->setText(totalCountsText(cell));
    }
}

void LevelMenuForm::updateLevelButtons()
{
    SharedState &h = sharedState();
    const ProgramProfile &profile = programProfile();
    const LevelButtons buttons = ::updateLevelButtons(profile, h.criteria, summaryTables(), h.CurrentBangou,
                                                      isTeacherName(h.CurrentStudentName));
    h.FinalLevelCleared = buttons.FinalLevelCleared;
    for (int level = 1; level <= levelCount(); ++level) {
        LevelColumn &c = column(level);
        const LevelButtonState &state = buttons.level[size_t(level)];
        c.Command4->setEnabled(state.enabled);
        if (state.overPractice) {
            c.Text1->setText(QString::fromUtf16(OverPracticeText));
            c.Text1->show();
            c.Text1->raise();
        } else {
            c.Text1->hide();
        }
    }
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
    if (level < 1 || level > levelCount() || !column(level).Command4->isEnabled()) return;
    sharedState().LevelIndex = qint16(level);
    if (!fromLevelName) {
        showWaitPanel();
        platform::yield();
        m_ready = false;
    }
    startDrill();
    if (fromLevelName) platform::forms().unload(this);
}

void LevelMenuForm::Command1_Click()
{
    if (!Command1->isEnabled()) return;
    showWaitPanel();
    platform::yield();
    platform::forms().show<StudentListForm>();
}

void LevelMenuForm::HScroll1_Change(int value)
{
    sharedState().LevelMenuScroll = scrolledLevelMenuScroll(value, levelCount());
    placeLevelColumns();
}

bool LevelMenuForm::formKey(QKeyEvent *event)
{
    if (!m_ready || event->text().size() != 1) return false;
    const QChar key = event->text().front();
    if (key == u'0') {
        Command1_Click();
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
    if (event->type() == QEvent::KeyPress && formKey(static_cast<QKeyEvent *>(event))) return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int level = 1; level <= levelCount(); ++level)
            if (watched == column(level).Label3) {
                startLevel(level, true);
                return true;
            }
    }
    return Form::eventFilter(watched, event);
}

void LevelMenuForm::keyPressEvent(QKeyEvent *event)
{
    if (!formKey(event)) Form::keyPressEvent(event);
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
    Command1->setEnabled(false);
    setAllStartButtons(false);
    hideLevelLists();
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
        Combo2->hide();
        showPersonalTimes();
        break;
    }
}

void LevelMenuForm::selectListMode(int m)
{
    Command1->setEnabled(false);
    setAllStartButtons(false);
    hideLevelLists();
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
                showLevelRanking(level, lists);
                stepProgress();
            }
        }
        listModePanel->setEnabled(true);
    }
    if (platform::programEnding()) return;

    Command1->setEnabled(true);
    updateLevelButtons();
    showLevelLists();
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
    if (levelCount() > 0) column(1).Command4->setFocus();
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

void LevelMenuForm::beginLists()
{
    for (int level = 1; level <= levelCount(); ++level) {
        column(level).Label9->setText(QStringLiteral("今日"));
        column(level).Label10->setText(QStringLiteral("今まで"));
        column(level).List5->clear();
    }
}

void LevelMenuForm::fillList(int level, const QStringList &lines)
{
    QListWidget *list = column(level).List5;
    list->clear();
    list->addItems(lines);
}

void LevelMenuForm::showBestRankings(const ResultLists &lists)
{
    Label5->setText(resultListTitle(ResultList::BestTimes));
    beginLists();
    for (int level = 1; level <= levelCount(); ++level) {
        if (levelIsPractice(level)) {
            for (QWidget *cell : column(level).cellsBelowButton()) cell->hide();
        } else {
            showLevelRanking(level, lists);
        }
        stepProgress();
    }
    listModePanel->setEnabled(true);
}

void LevelMenuForm::showLevelRanking(int level, const ResultLists &lists)
{
    column(level).Label9->setText(QStringLiteral("今日"));
    column(level).Label10->setText(QStringLiteral("今まで"));
    const QStringList lines = m_viewType == ViewType::Times
                                  ? lists.bestTimeRanking(level, resultTables())
                                  : lists.pointsRanking(level, m_rankingBasis, summaryTables());
    fillList(level, lines);
    // The student's own line in view, with no line selected.
    QListWidget *list = column(level).List5;
    const int row = currentStudentRow(lines);
    if (row >= 0) list->scrollToItem(list->item(row), QAbstractItemView::EnsureVisible);
}

void LevelMenuForm::showTodayList(const ResultLists &lists)
{
    Label5->setText(resultListTitle(ResultList::TodayAttempts));
    beginLists();
    const auto records = readNewestResults(resultsPath(), TodayListRecords);
    if (records) {
        const QDate today = platform::today();
        for (int level = 1; level <= levelCount(); ++level) {
            fillList(level, lists.todayList(level, *records, sharedState().criteria, today));
            stepProgress();
        }
    }
    listModePanel->setEnabled(true);
}

void LevelMenuForm::showPeriodList(const ResultLists &lists)
{
    beginLists();
    Label5->clear();
    const QDateTime now = platform::now();
    const int days = periodDays(m_period, now.date());
    const auto records = readNewestResults(resultsPath(), PeriodListRecords);
    if (records) {
        for (int level = 1; level <= levelCount(); ++level) {
            fillList(level, lists.periodList(level, m_viewType, days, *records, sharedState().criteria, now));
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
    beginLists();
    Label5->setText(personalTimesTitle());
    resetProgress();
    const auto records = readNewestResults(resultsPath(), PeriodListRecords);
    if (records) {
        const QDateTime now = platform::now();
        const int grade = gradeNumber(roster.SchoolYear, roster.StudentBirthYears[size_t(h.CurrentBangou)]);
        for (int level = 1; level <= levelCount(); ++level) {
            fillList(level,
                     personalTimes(level, h.CurrentBangou, grade, Combo1->currentText(), *records, now));
            stepProgress();
        }
    }
    if (platform::programEnding()) return;
    Picture6->hide();
    updateLevelButtons();
    showLevelLists();
    Command1->setEnabled(true);
}

void LevelMenuForm::showLevelLists()
{
    for (int level = 1; level <= levelCount(); ++level)
        column(level).List5->setVisible(!levelIsPractice(level));
}

void LevelMenuForm::hideLevelLists()
{
    for (LevelColumn &c : columns) c.List5->hide();
}

void LevelMenuForm::setAllStartButtons(bool enabled)
{
    for (LevelColumn &c : columns) c.Command4->setEnabled(enabled);
}

void LevelMenuForm::resetProgress()
{
    for (QProgressBar *bar : {ProgressBar1, ProgressBar2}) {
        bar->setMaximum(std::max(levelCount(), 1));
        bar->setValue(0);
    }
}

void LevelMenuForm::stepProgress()
{
    for (QProgressBar *bar : {ProgressBar1, ProgressBar2})
        bar->setValue(std::min(bar->value() + 1, bar->maximum()));
}
