/*
 * Builds a screen that edits the criteria file in a table, with one edit box laid over the current
 * cell. Keys and mouse presses change the current cell in m_grid first; the box, the help text and
 * the distribution panel are then brought up to date from it. Typed text comes back through the
 * box's textChanged signal into m_grid, and the model is told to repaint. Activation loads the
 * grid before choosing a cell, because the choice is clamped to the loaded rows. Saving checks the
 * rows and writes them under the busy cover; the record button then rereads the file.
 */
#include "teacher/criteria_editor_form.h"

#include "core/criteria.h"
#include "core/navigation.h"
#include "core/shared_state.h"
#include "platform/busy_cover.h"
#include "platform/caption_fit.h"
#include "platform/file_error.h"
#include "platform/messages.h"
#include "platform/text_controls.h"
#include "records/results_store.h"
#include "school/installation_results.h"
#include "teacher/criteria_grid_model.h"
#include "teacher/distribution_panel.h"
#include "teacher/grid_input_box.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cmath>

using platform::addButton;
using platform::addControl;
using platform::addLabel;

namespace {

// Proportional, so that the grid's half-width titles fit their narrow columns.
const QString DesignFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr auto Bold = platform::FontStyle::Bold;

const QRect DesignScreen(0, 0, platform::DesignScreenWidth, platform::DesignScreenHeight);
// Positions and sizes are in twips of the design screen. The grid is 33 * 255 = 8415 high, so it
// runs from 1020 to 9435; the panel starts at 240 + 10320 + 120 = 10680, which leaves a gap of 120
// beside the grid.
constexpr int GridTop = 1020;
constexpr int GridWidth = 10320;
constexpr int PanelLeft = 10680;
constexpr int PanelWidth = 4440;
constexpr int ButtonWidth = 1360;
constexpr int GridRowTwips = 255;
constexpr int GridShownRows = 33;
// What a cell keeps clear of its grid lines.
constexpr int TitlePaddingPixels = 6;

} // namespace

// m_grid is declared before m_model, so it is already constructed when the model receives it.
CriteriaEditorForm::CriteriaEditorForm() : m_model(new CriteriaGridModel(m_grid, this))
{
    setObjectName(QStringLiteral("FrmTimeData"));
    platform::setBackColor(this, 0xC0FFC0);
    // The wait cover reaches over the whole width of a wide screen.
    spanScreenWidth();

    Picture1 = addControl<QWidget>(this, QStringLiteral("Picture1"), 0, 0, 15360, 11520);
    Label4 =
        addLabel(Picture1, QStringLiteral("Label4"), {240, 60, GridWidth, 360}, {}, {DesignFont, 12, Bold});
    Label5 = addLabel(Picture1, QStringLiteral("Label5"), {240, 420, GridWidth, 480},
                      QStringLiteral("成績の基準となるデータを変更できます"), {DesignFont, 15.75, Bold});

    MSFlexGrid1 = addControl<QTableView>(Picture1, QStringLiteral("MSFlexGrid1"), 240, GridTop, GridWidth,
                                         GridShownRows * GridRowTwips);
    MSFlexGrid1->setModel(m_model);
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    // Without this the style's own minimum section size could make columns and rows larger than
    // sizeGridSections computes.
    MSFlexGrid1->horizontalHeader()->setMinimumSectionSize(1);
    MSFlexGrid1->verticalHeader()->setMinimumSectionSize(1);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table only displays and reports presses. Editing goes through the box laid over it, the
    // model paints the copied range, and the keyboard focus stays with the box.
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setFocusPolicy(Qt::NoFocus);
    MSFlexGrid1->setTextElideMode(Qt::ElideNone);
    MSFlexGrid1->setWordWrap(false);
    platform::setDesignFont(MSFlexGrid1, DesignFont, 9.75);
    connect(MSFlexGrid1, &QTableView::pressed, this, &CriteriaEditorForm::chooseCell);
    // The box is not part of the table's contents, so it has to be moved whenever the table
    // scrolls. placeInputBox also scrolls the current cell back into view, so that cell limits how
    // far the user can scroll away.
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeInputBox(); });

    Gridinputtext = new GridInputBox(Picture1);
    Gridinputtext->setObjectName(QStringLiteral("Gridinputtext"));
    // The box takes the form's background colour, which sets it off from the white cells around
    // it.
    QPalette light = Gridinputtext->palette();
    light.setColor(QPalette::Base, platform::designColor(0xC0FFC0));
    Gridinputtext->setPalette(light);
    platform::setDesignFont(Gridinputtext, DesignFont, 9.75);
    // This runs for texts set by copyCellToBox as well as for typing. In that case the text equals
    // the current cell, and typed leaves the grid and its marks alone.
    connect(Gridinputtext, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_grid.typed(text);
        // "記録しました" stands only while the grid is what was saved.
        if (m_grid.modified()) Label4->clear();
        m_model->refresh();
    });
    connect(Gridinputtext, &GridInputBox::moveAsked, this, &CriteriaEditorForm::moveCurrent);
    connect(Gridinputtext, &GridInputBox::copyDownAsked, this, &CriteriaEditorForm::copyDown);
    connect(Gridinputtext, &GridInputBox::keyDone, this, &CriteriaEditorForm::showCurrentCell);

    // 1020 + 8415 + 120 = 9555. The help labels below are placed relative to it, the last one
    // ending at 9555 + 1410 + 330 = 11295, inside the 11520 of Picture1.
    const int helpTop = GridTop + GridShownRows * GridRowTwips + 120;
    Label6 = addLabel(Picture1, QStringLiteral("Label6"), {240, helpTop, 1440, 300},
                      QStringLiteral("列の説明"), {DesignFont, 11.25, Bold});
    Label3 = addLabel(Picture1, QStringLiteral("Label3"), {240, helpTop + 315, GridWidth, 1005}, {},
                      {DesignFont, 11.25});
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::setBackColor(Label3, 0xFFFFFF);
    Label1 = addLabel(Picture1, QStringLiteral("Label1"), {240, helpTop + 1410, GridWidth, 330},
                      QStringLiteral("スペース：セルクリア　　Shift + ↓：セルコピー"), {DesignFont, 11.25});

    Picture3 = new DistributionPanel(Picture1);
    // The height makes the panel end level with the grid: 420 + 9015 = 9435.
    platform::placeTwips(Picture3, PanelLeft, 420, PanelWidth, GridTop + GridShownRows * GridRowTwips - 420);

    // Each entry refers to the member pointer itself, so the loop below can store the created
    // button in it.
    const struct {
        QPushButton *&button;
        const char *name;
        QString caption;
        void (CriteriaEditorForm::*click)();
    } buttons[] = {{Command2, "Command2", QStringLiteral("元に戻す"), &CriteriaEditorForm::revertGrid},
                   {Command3, "Command3", QStringLiteral("更新記録"), &CriteriaEditorForm::recordCriteria},
                   {Command4, "Command4", QStringLiteral("戻る"), &CriteriaEditorForm::returnToLevelMenu}};
    int left = PanelLeft;
    for (const auto &b : buttons) {
        b.button = addButton(Picture1, QLatin1String(b.name), {left, helpTop + 315, ButtonWidth, 720},
                             b.caption, {DesignFont, 12, Bold});
        connect(b.button, &QPushButton::clicked, this, b.click);
        // The space left by three buttons is split into two gaps: (4440 - 3 * 1360) / 2 = 180. The
        // buttons start at 10680, 12220 and 13760, and the last ends at the panel's right edge,
        // 15120.
        left += ButtonWidth + (PanelWidth - 3 * ButtonWidth) / 2;
    }

    // A child of the form rather than of Picture1, and created after it, so it is stacked above
    // the whole editor.
    Picture6 = new platform::BusyCover(this, QStringLiteral("Picture6"), DesignScreen,
                                       {.name = {},
                                        .twips = DesignScreen,
                                        .style = {QStringLiteral("ＭＳ ゴシック"), 26.25},
                                        .text = QStringLiteral("Just a moment,please.")});
    platform::setBackColor(Picture6, 0x008080);
    platform::setForeColor(Picture6->message(), 0xFFFFFF);
    Picture6->hide();
}

// Loading and saving both take the path from here, so they work on the same file. Nothing is
// inserted between folder and name; a separator has to be part of one of them.
QString CriteriaEditorForm::criteriaPath() const
{
    return sharedState().ProgramDataFolder + QString::fromUtf8(CriteriaFileName);
}

void CriteriaEditorForm::onActivate()
{
    Label4->clear();
    Picture1->show();
    reloadGrid();
    // After a failed load the program is ending and the grid has no fresh rows to show.
    if (platform::programEnding()) return;
    m_grid.setCurrent(1, 1);
    // A resize before the first load finds no level rows and hides the box, and placeInputBox does
    // not show it again. If the file holds no levels, the sizing below hides it once more.
    Gridinputtext->show();
    sizeGridSections();
    copyCellToBox();
    computeDistributions();
}

// May run before the grid is loaded: its texts are then empty, the model has no rows, and
// placeInputBox hides the box.
void CriteriaEditorForm::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    Picture6->spanScreenWidth(0, platform::DesignScreenHeight);
    sizeGridSections();
}

// Every column is a thirteenth of the grid's width, the first criterion 0.8 of that; the
// grid shows 33 rows.
void CriteriaEditorForm::sizeGridSections()
{
    // Widths are rounded down, so together the columns do not exceed the grid. At 650 pixels a
    // column gets 50 and the first criterion 40.
    const double column = MSFlexGrid1->width() / double(CriteriaGrid::Columns);
    for (int c = 0; c < CriteriaGrid::Columns; ++c)
        MSFlexGrid1->setColumnWidth(c, int(c == 1 ? 0.8 * column : column));
    const int rowHeight = MSFlexGrid1->height() / GridShownRows;
    // This also resizes the rows already there, the title row included, so fitTitleRow has to set
    // its own height afterwards.
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    fitTitleRow(rowHeight);
    placeInputBox();
}

void CriteriaEditorForm::fitTitleRow(int rowHeight)
{
    // The half-width titles take a size smaller, and less where a title would not fit its
    // column whole.
    QFont titles = MSFlexGrid1->font();
    // Whole-number arithmetic for 85 percent, rounded down: 13 pixels become 13 * 17 / 20 = 11.
    const int ownPixels = QFontInfo(titles).pixelSize() * 17 / 20;
    const auto room = [&](int c) { return MSFlexGrid1->columnWidth(c) - TitlePaddingPixels; };
    // One size serves the whole row. Each column starts from the size the columns before it
    // needed, so the tightest title decides.
    int titlePixels = ownPixels;
    for (int c = 0; c < CriteriaGrid::Columns; ++c) {
        titles.setPixelSize(titlePixels);
        titlePixels = platform::fittedPixelSize(m_grid.text(0, c), titles, room(c));
    }
    // Rather than shrink below a legible size, the row grows to two lines and a title too long
    // for one breaks.
    QStringList shown;
    int titleRowHeight = rowHeight;
    QFont smallest = titles;
    smallest.setPixelSize(platform::SmallestCaptionPixels);
    // Measured at the smallest legible size, where further shrinking is no longer wanted. Rounding
    // up makes a fraction count: 40.2 pixels become 41 and do not fit a room of 40.
    const auto tooLong = [&](int c) {
        return std::ceil(QFontMetricsF(smallest).horizontalAdvance(m_grid.text(0, c))) > room(c);
    };
    bool twoLineRow = false;
    for (int c = 0; c < CriteriaGrid::Columns; ++c) twoLineRow = twoLineRow || tooLong(c);
    // A font already at or below the legible limit keeps the single line. Otherwise the fit starts
    // again from ownPixels, because the loop above may have shrunk the size for titles that are
    // now broken in two.
    if (ownPixels > platform::SmallestCaptionPixels && twoLineRow) {
        titles.setPixelSize(ownPixels);
        titlePixels = ownPixels;
        for (int c = 0; c < CriteriaGrid::Columns; ++c) {
            QString title = m_grid.text(0, c);
            if (tooLong(c)) {
                const QString twoLines = platform::wrappedCaption(title, titles, room(c));
                // An empty result means no break was found; the title stays whole and the fit
                // below has to deal with it.
                if (!twoLines.isEmpty()) title = twoLines;
            }
            // Unbroken titles are added too, because the model looks the list up by column number.
            shown << title;
            QFont sized = titles;
            sized.setPixelSize(titlePixels);
            titlePixels = platform::fittedPixelSize(title, sized, room(c));
        }
        // From here smallest carries the final size, and the row must hold two lines of it. A line
        // spacing of 12 gives 12 * 2 + 2 = 26, which wins over a normal row of 17.
        smallest.setPixelSize(titlePixels);
        titleRowHeight = std::max(rowHeight, QFontMetrics(smallest).lineSpacing() * 2 + 2);
    }
    titles.setPixelSize(titlePixels);
    m_model->setTitleFont(titles);
    // In the one-line case the list is empty, and the model falls back on the grid's own titles.
    // That also removes broken titles left from an earlier, narrower size.
    m_model->setShownTitles(shown);
    MSFlexGrid1->verticalHeader()->resizeSection(0, titleRowHeight);
}

// After a FileError the model is not reset and the function returns normally, so callers have to
// ask programEnding before going on.
void CriteriaEditorForm::reloadGrid()
{
    try {
        m_grid.reload(criteriaPath());
    } catch (const platform::FileError &error) {
        platform::stopOnFileError(error);
        return;
    }
    m_model->rebuilt();
}

void CriteriaEditorForm::placeInputBox()
{
    // Covers a file with titles only (0 level rows) and a grid not loaded yet (-1).
    if (m_grid.levelRows() < 1) {
        Gridinputtext->hide();
        return;
    }
    const QModelIndex cell = m_model->index(m_grid.currentRow(), m_grid.currentColumn());
    // The copied range is painted from the grid's current cell, so a move needs a repaint.
    // Scrolling comes before visualRect, whose result depends on the scroll position.
    m_model->refresh();
    MSFlexGrid1->scrollTo(cell);
    const QRect rect = MSFlexGrid1->visualRect(cell);
    // visualRect counts from the viewport, but the box is a child of Picture1. The box is one
    // pixel smaller on each side, so the grid lines stay visible.
    const QPoint topLeft = MSFlexGrid1->viewport()->mapTo(Picture1, rect.topLeft());
    Gridinputtext->setGeometry(QRect(topLeft, rect.size()).adjusted(1, 1, -1, -1));
    Gridinputtext->raise();
    Gridinputtext->setFocus();
    Label3->setText(
        criteriaColumnHelp(m_grid.currentColumn()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The current cell must be set before this is called: setText can emit textChanged, which writes
// the text into whichever cell is current.
void CriteriaEditorForm::copyCellToBox()
{
    Gridinputtext->setText(m_grid.text(m_grid.currentRow(), m_grid.currentColumn()));
    Gridinputtext->end(false);
    placeInputBox();
}

void CriteriaEditorForm::computeDistributions()
{
    // Row k of the grid holds level k, so the row number serves as the level. Row 0 or less means
    // there are no levels.
    const int level = m_grid.currentRow();
    if (level < 1) return;
    if (m_results.read(resultsPath()))
        Picture3->showLevel(level, timeDistribution(m_results.records(), level));
    else
        Picture3->showUnreadable();
}

void CriteriaEditorForm::chooseCell(const QModelIndex &index)
{
    // A press on the title row or the level column is clamped to the nearest editable cell, so row
    // 0, column 0 selects row 1, column 1. Moving the box while it still holds the old text
    // changes nothing, since only textChanged writes to the grid.
    m_grid.setCurrent(index.row(), index.column());
    placeInputBox();
    computeDistributions();
    copyCellToBox();
}

// The distributions are left to showCurrentCell, which runs on the box's keyDone signal.
void CriteriaEditorForm::moveCurrent(CriteriaGrid::Move move)
{
    m_grid.move(move);
    copyCellToBox();
}

void CriteriaEditorForm::copyDown()
{
    // Copying does not pass through textChanged, so the saved message has to be cleared here.
    Label4->clear();
    m_grid.copyDown(Gridinputtext->text());
    m_model->refresh();
}

void CriteriaEditorForm::showCurrentCell()
{
    computeDistributions();
    copyCellToBox();
}

bool CriteriaEditorForm::saveCriteria()
{
    Label4->clear();
    const QList<QStringList> rows = m_grid.fileRows(), kept = m_grid.keptRows();
    if (const std::optional<CriteriaCellProblem> refused = criteriaRowsProblem(rows, kept)) {
        platform::messageBox(refused->message(), QStringLiteral("注意"), platform::MessageButtons::Ok,
                             platform::MessageIcon::Warning);
        Gridinputtext->setFocus();
        return false;
    }
    // Values the program can run with but that the columns' help advises against: one
    // question for all of them.
    if (const QStringList doubts = criteriaRowsDoubts(rows, kept); !doubts.isEmpty()) {
        const QString question = QStringLiteral("列の説明に合わない値があります。\n") + doubts.join(u'\n') +
                                 QStringLiteral("\n記録しますか？");
        if (platform::messageBox(question, QStringLiteral("注意"), platform::MessageButtons::YesNo,
                                 platform::MessageIcon::Question) != platform::MessageAnswer::Yes) {
            Gridinputtext->setFocus();
            return false;
        }
    }
    Picture6->cover();
    // The :: selects the free function; the plain name would mean this method. On failure the
    // cover is removed before the message and the modified mark stays, so leaving the editor asks
    // again.
    try {
        ::saveCriteria(criteriaPath(), rows, sharedState().Criteria);
    } catch (const platform::FileError &error) {
        Picture6->hide();
        platform::messageBox(error.message(), QStringLiteral("注意"), platform::MessageButtons::Ok,
                             platform::MessageIcon::Warning);
        Gridinputtext->setFocus();
        return false;
    }
    Picture6->hide();
    // The mark has to be gone before the grid is reread, or a textChanged during that would erase
    // the message set below.
    m_grid.clearModified();
    Label4->setText(QStringLiteral("記録しました"));
    return true;
}

// Unlike activation, this keeps the current cell, moved only if the reloaded file has too few
// rows.
void CriteriaEditorForm::revertGrid()
{
    reloadGrid();
    if (platform::programEnding()) return;
    copyCellToBox();
    computeDistributions();
}

void CriteriaEditorForm::recordCriteria()
{
    // Rereading shows what the file now holds and drops the yellow marks. After a refused save
    // there is no reload, so the typed values survive.
    if (saveCriteria()) revertGrid();
}

void CriteriaEditorForm::returnToLevelMenu()
{
    // Answering no goes on without saving, and the changes are lost with the form.
    if (m_grid.modified()) {
        const platform::MessageAnswer answer = platform::messageBox(
            QStringLiteral("データが変更されています。記録しますか？"), QStringLiteral("注意"),
            platform::MessageButtons::YesNo, platform::MessageIcon::Question);
        // A refused save keeps the editor open, so the typing can be corrected.
        if (answer == platform::MessageAnswer::Yes && !saveCriteria()) return;
    }
    Picture6->cover();
    navigation::showLevelMenu();
    // Unloading comes last, after the level menu is shown; no member of this form is used after
    // it.
    platform::forms().unload(this);
}
