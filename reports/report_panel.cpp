/*
 * Lets the user pick students and levels and draws or prints their reports. Clicks, Enter and the
 * buttons lead to reportForSelection, which calls showReport once per student; that hands the work
 * to the report surface or to a print run. Progress during a report yields, so handlers can run in
 * the middle of one; m_reporting and m_pending keep reports from overlapping. prepareSelection
 * fills both lists and has to run before a selection can mean anything. The figures in m_figures
 * are handed on from report to report.
 */
#include "reports/report_panel.h"

#include "core/program_profile.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/file_error.h"
#include "platform/forms.h"
#include "platform/level_menu_fonts.h"
#include "platform/messages.h"
#include "platform/printing.h"
#include "reports/report_printing.h"
#include "reports/report_surface.h"
#include "school/roster.h"

#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStringListModel>
#include <algorithm>
#include <optional>
#include <utility>

using platform::addButton;
using platform::addControl;
using platform::addLabel;

namespace {

constexpr unsigned PanelColour = 0xFF8000;
const QRect PanelPlace(120, 1740, 15045, 9045);

QListView *selectionList(QWidget *panel, const QString &name, const QRect &place, QStringListModel *&rows)
{
    auto *list = addControl<QListView>(panel, name, place.x(), place.y(), place.width(), place.height());
    // The list owns its model. Setting the model also gives the list the selection model that the
    // constructor connects to, so replacing the model later would cut those connections.
    rows = new QStringListModel(list);
    list->setModel(rows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    platform::setDesignFont(list, LevelMenuBaseFont, LevelMenuBaseFontSize);
    return list;
}

} // namespace

ReportPanel::ReportPanel(QWidget *form, MenuState menu) : QWidget(form), m_menu(std::move(menu))
{
    setObjectName(QStringLiteral("Picture11"));
    platform::placeTwips(this, PanelPlace);
    platform::setBackColor(this, PanelColour);

    Picture12 = new ReportSurface(this);
    Picture12->setObjectName(QStringLiteral("Picture12"));
    platform::placeTwips(Picture12, 405, 315, 8355, 8715);

    List2 = selectionList(this, QStringLiteral("List2"), QRect(8970, 240, 2955, 8250), rosterRows);
    List2->hide();
    Command25 = addButton(this, QStringLiteral("Command25"), {8940, 180, 2985, 675},
                          QStringLiteral("他の人のデータを見る"),
                          {LevelMenuCaptionFont, 11.25, platform::FontStyle::Bold});
    // The button lies over the top of the roster list, so the two take turns;
    // openForCurrentStudent swaps them back.
    connect(Command25, &QPushButton::clicked, this, [this] {
        Command25->hide();
        List2->show();
    });

    Label27 = addLabel(this, QStringLiteral("Label27"), {12660, 300, 1605, 375}, QStringLiteral("ﾚﾍﾞﾙ"),
                       LevelMenuButtonText);
    Label27->setAlignment(Qt::AlignCenter);
    List3 = selectionList(this, QStringLiteral("List3"), QRect(12690, 690, 1605, 1815), levelRows);
    platform::setDesignFont(List3, LevelMenuBaseFont, 12);

    Command24[0] = addButton(this, QStringLiteral("Command24_0"), {12720, 2550, 1605, 825},
                             QStringLiteral("表示"), LevelMenuButtonText);
    Command24[1] = addButton(this, QStringLiteral("Command24_1"), {12720, 3540, 1605, 825},
                             QStringLiteral("印刷"), LevelMenuButtonText);
    connect(Command24[0], &QPushButton::clicked, this, [this] { reportForSelection(ReportKind::Screen); });
    connect(Command24[1], &QPushButton::clicked, this, [this] { reportForSelection(ReportKind::Printer); });
    Command18 = addButton(this, QStringLiteral("Command18"), {12720, 8100, 1755, 585}, QStringLiteral("戻る"),
                          LevelMenuButtonText);
    connect(Command18, &QPushButton::clicked, this, &QWidget::hide);

    // The report area shows one page of three blocks at a time, as on paper.
    pageLabel =
        addLabel(this, QStringLiteral("PageLabel"), {12720, 4560, 1605, 450}, {}, LevelMenuButtonText);
    pageLabel->setAlignment(Qt::AlignCenter);
    previousPage = addButton(this, QStringLiteral("PreviousPage"), {12720, 5100, 780, 585},
                             QStringLiteral("前へ"), LevelMenuButtonText);
    nextPage = addButton(this, QStringLiteral("NextPage"), {13545, 5100, 780, 585}, QStringLiteral("次へ"),
                         LevelMenuButtonText);
    connect(previousPage, &QPushButton::clicked, this, [this] { turnPage(-1); });
    connect(nextPage, &QPushButton::clicked, this, [this] { turnPage(1); });
    // The page controls follow the surface's signal and not turnPage, so they also change when a
    // report adds or clears pages.
    connect(Picture12, &ReportSurface::pagesChanged, this, &ReportPanel::showPageControls);
    for (const auto &[key, by] : {std::pair(Qt::Key_PageUp, -1), std::pair(Qt::Key_PageDown, 1)}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, by = by] { turnPage(by); });
    }
    showPageControls();

    // A click or a move by the keyboard in either list shows the report of the selection.
    // Enter in either list shows the report as "表示" does.
    for (QListView *list : {List2, List3}) {
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &ReportPanel::selectionClicked);
        connect(list, &QAbstractItemView::activated, this,
                [this] { reportForSelection(ReportKind::Screen); });
    }
    hide();
}

void ReportPanel::prepareSelection()
{
    const SharedState &h = sharedState();
    try {
        RosterListRows roster =
            levelMenuRosterRows(rosterPath(), platform::today(), h.SchoolYearStartMonth, rosterTables());
        rosterRows->setStringList(roster.rows);
        // Row n of the list stands for entry n here, so both are replaced together. When the
        // roster cannot be read, neither changes, and the levels and the student stay as they
        // were.
        m_rosterStudents = std::move(roster.numbers);
    } catch (const platform::FileError &error) {
        platform::stopOnFileError(error);
        return;
    }
    QStringList levels;
    for (int level = 1; level <= programProfile().LevelCount; ++level) levels << QString::number(level);
    levelRows->setStringList(levels);
    m_student = h.CurrentBangou;
}

void ReportPanel::openForCurrentStudent()
{
    m_student = sharedState().CurrentBangou;
    List2->hide();
    Command25->show();
    // Only the report of the final selection is drawn.
    m_selecting = true;
    // With the roster selection gone, reportForSelection finds no rows and falls back on
    // m_student, set above.
    List2->clearSelection();
    for (int row = 0; row < std::min(3, levelRows->rowCount()); ++row)
        List3->selectionModel()->select(levelRows->index(row), QItemSelectionModel::Select);
    m_selecting = false;
    m_firstLevel = 1;
    // With no student selected in the list, the signed-in student's report.
    reportForSelection(ReportKind::Screen);
    // The keyboard goes on where the report is chosen, not on the menu behind the panel.
    if (isVisible()) List3->setFocus(Qt::OtherFocusReason);
}

void ReportPanel::setPrintAllowed(bool allowed)
{
    // A hidden button also drops out of the Tab order, as focusNextPrevChild passes over it.
    Command24[1]->setVisible(allowed);
}

void ReportPanel::selectionClicked()
{
    // sender() is the selection model, so this works only as a slot. Changes in the level list
    // draw nothing while the panel is hidden; a change in the roster list does report, and its
    // progress then brings the panel up.
    if (m_selecting || (sender() == List3->selectionModel() && !isVisible())) return;
    reportForSelection(ReportKind::Screen);
}

void ReportPanel::reportForSelection(ReportKind kind)
{
    // showReport yields, so a click can arrive here during a report. Only a flag per kind is kept:
    // five clicks lead to one more run, with the selection as it stands by then.
    if (m_reporting) {
        // Done once the report under way is.
        m_pending[size_t(kind)] = true;
        return;
    }
    m_reporting = true;
    // One run spans the jobs of the selected students and is finished after the last; on the
    // screen it stays empty and showReport gets a null pointer.
    std::optional<platform::PrintRun> run;
    if (kind == ReportKind::Printer) {
        Command24[1]->setEnabled(false);
        run.emplace(sharedState().DataRoot, QStringLiteral("印刷"));
    }
    QModelIndexList rows = List2->selectionModel()->selectedRows();
    // The selection model does not promise row order. Sorting prints in roster order and leaves
    // the lowest selected row on the screen.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    if (rows.isEmpty()) {
        showReport(kind, run ? &*run : nullptr);
    } else {
        for (const QModelIndex &row : rows) {
            // m_student keeps the last student reported, who is reported again if the roster
            // selection is then cleared.
            m_student = m_rosterStudents[row.row()];
            showReport(kind, run ? &*run : nullptr);
            if (platform::programEnding()) break;
        }
    }
    if (run) {
        run->finish();
        Command24[1]->setEnabled(true);
        focusSelection();
    }
    // Cleared before the waiting requests run, or the calls below would only set their flags
    // again. Each flag is taken down before its call, and a nested call may already have served
    // the other one. Printing goes first, so the screen shows the later report.
    m_reporting = false;
    for (ReportKind next : {ReportKind::Printer, ReportKind::Screen})
        if (std::exchange(m_pending[size_t(next)], false) && !platform::programEnding())
            reportForSelection(next);
}

void ReportPanel::showReport(ReportKind kind, platform::PrintRun *run)
{
    platform::placeTwips(this, PanelPlace);
    const ReportProgress progress{[this](qint64 value, qint64 maximum) {
                                      QProgressBar *bar = m_menu.progress;
                                      // The maximum comes first because the value is limited by
                                      // it. Both are held within int: a maximum of 3000000000
                                      // becomes 2147483647.
                                      bar->setMaximum(int(std::min<qint64>(maximum, INT_MAX)));
                                      bar->setValue(int(std::min<qint64>(value, bar->maximum())));
                                  },
                                  [this] {
                                      show();
                                      raise();
                                      platform::yield();
                                  }};
    // Taken before drawing starts, since the selection can change whenever the progress yields.
    const std::vector<bool> levels = selectedLevels();
    if (kind == ReportKind::Screen) {
        Picture12->clear();
        drawStudentReport(sources(), m_student, levels, m_firstLevel, *Picture12, m_figures, progress);
    } else {
        printStudentReport(*run, sources(), m_student, levels, m_firstLevel, m_figures, progress);
    }
}

void ReportPanel::turnPage(int by)
{
    // Page Up and Page Down get here even when the buttons are disabled, so showPage can be asked
    // for page -1 or for one past the last.
    Picture12->showPage(Picture12->page() + by);
}

void ReportPanel::showPageControls()
{
    const int count = Picture12->pageCount();
    const int page = Picture12->page();
    // Pages count from 0: page 0 of 3 shows "1 / 3", with only the next button enabled.
    pageLabel->setText(count > 0 ? QStringLiteral("%1 / %2").arg(page + 1).arg(count) : QString());
    previousPage->setEnabled(page > 0);
    nextPage->setEnabled(page + 1 < count);
}

void ReportPanel::focusSelection()
{
    (List2->isVisible() ? List2 : List3)->setFocus(Qt::OtherFocusReason);
}

bool ReportPanel::focusNextPrevChild(bool next)
{
    std::vector<QWidget *> chain;
    for (QWidget *control : {static_cast<QWidget *>(Command25), static_cast<QWidget *>(List2),
                             static_cast<QWidget *>(List3), static_cast<QWidget *>(Command24[0]),
                             static_cast<QWidget *>(Command24[1]), static_cast<QWidget *>(previousPage),
                             static_cast<QWidget *>(nextPage), static_cast<QWidget *>(Command18)})
        if (control->isVisible() && control->isEnabled()) chain.push_back(control);
    if (chain.empty()) return QWidget::focusNextPrevChild(next);
    const auto at = std::find(chain.begin(), chain.end(), focusWidget());
    const qsizetype count = qsizetype(chain.size());
    // With the focus outside the chain, Tab starts at the first control and Backtab at the last.
    qsizetype i = at == chain.end() ? (next ? -1 : 0) : at - chain.begin();
    // The remainder of a negative number is negative in C++, so count is added: with 8 controls,
    // Backtab from 0 gives -1, then 7.
    i = ((i + (next ? 1 : -1)) % count + count) % count;
    chain[size_t(i)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

std::vector<bool> ReportPanel::selectedLevels() const
{
    std::vector<bool> selected(size_t(levelRows->rowCount()), false);
    for (const QModelIndex &row : List3->selectionModel()->selectedRows()) selected[size_t(row.row())] = true;
    return selected;
}

ReportSources ReportPanel::sources() const
{
    // The grade and ranking basis are asked for anew at each report. The student passed here is
    // the signed-in one, not the one reported.
    return programReportSources(sharedState().CurrentBangou, m_menu.gradeFilter(), m_menu.rankingBasis());
}
