/*
 * Builds one column of controls per level on the menu form, places the columns side by side and
 * fills them for the current student. The cells are children of the form, so the strip deletes
 * them itself when it goes. Levels count from 1 while m_columns counts from 0. The scroll position
 * lives in the shared state: the scroll bar writes it through scrollLevels, and place turns it
 * into positions for every column. Texts, button states and list lines are set by separate calls
 * and do not move anything.
 */
#include "menu/level_column_strip.h"

#include "core/program_profile.h"
#include "core/shared_state.h"
#include "platform/forms.h"
#include "platform/glyph_cache.h"
#include "platform/level_menu_fonts.h"
#include "platform/uniform_list_view.h"
#include "records/grades.h"
#include "records/summaries.h"
#include "reports/result_list_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using platform::addControl;

namespace {

constexpr unsigned GreyCell = 0xE0E0E0;

// The headings of a test level's two counters.
const QString TodayHeading = QStringLiteral("今日");
const QString SoFarHeading = QStringLiteral("今まで");

// Heights of the rows of a level column, in twips, and the top of the first row.
constexpr int NameRowHeight = 420;
constexpr int ButtonRowHeight = 450;
constexpr int LabelRowHeight = 300;
constexpr int ListRowHeight = 6690;
// 1.05 × 525 is 551.25, cut to 551, so the columns start at 1751. The rows add up to 420 + 450 + 3
// × 300 + 6690 + 300 = 8760, which ends a column at 10511, just above the scroll bar at 10680. A
// taller row has to leave that gap.
constexpr int ColumnsTop = 1200 + int(1.05 * 525);

// The scroll bar keeps the same distance to the screen's edges on a screen of any width.
constexpr int ScrollBarTop = 10680;
constexpr int ScrollBarHeight = 330;
constexpr int ScrollBarLeftGap = 120;
constexpr int ScrollBarRightGap = 195;

// The object name carries the level, such as "Label8_3" for level 3. The cell has no size yet;
// place gives it one.
QLabel *cellLabel(QWidget *form, const QString &name, int level, unsigned back)
{
    auto *label = platform::addLabel(form, QStringLiteral("%1_%2").arg(name).arg(level), {}, {},
                                     {LevelMenuBaseFont, LevelMenuBaseFontSize});
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    platform::setBackColor(label, back);
    return label;
}

} // namespace

// The destructor deletes the cells through this list and fillTexts hides them through it on
// practice levels, so a new cell below the button belongs here too.
std::array<QWidget *, 7> LevelColumnStrip::Column::cellsBelowButton() const
{
    return {Label9, Label10, Label14, Label15, Label8, List5, Label7};
}

LevelColumnStrip::LevelColumnStrip(platform::Form *form, const ProgramProfile &levels,
                                   std::function<void(int, bool)> startLevel)
    : m_form(form), m_startLevel(std::move(startLevel))
{
    // The width here is that of the design screen; place fits the bar to the real screen edges.
    HScroll1 = addControl<QScrollBar>(form, QStringLiteral("HScroll1"), ScrollBarLeftGap, ScrollBarTop,
                                      platform::DesignScreenWidth - ScrollBarLeftGap - ScrollBarRightGap,
                                      ScrollBarHeight);
    HScroll1->setOrientation(Qt::Horizontal);
    HScroll1->setMinimum(1);
    HScroll1->hide();
    // Connected after setMinimum, which moves the value from 0 to 1 and would otherwise call
    // scrollLevels before any column exists.
    QObject::connect(HScroll1, &QScrollBar::valueChanged, form, [this](int value) { scrollLevels(value); });
    for (int level = 1; level <= levels.LevelCount; ++level) createColumn(level, levels.LevelNames[level]);
}

LevelColumnStrip::~LevelColumnStrip()
{
    // Deleting the controls also ends their connections, whose lambdas hold this strip. The line
    // model is not deleted here, because its list view is its parent and takes it along.
    delete HScroll1;
    for (const Column &c : m_columns) {
        for (QWidget *cell : c.cellsBelowButton()) delete cell;
        delete c.Text1;
        delete c.Command4;
        delete c.Label3;
        delete c.Label1;
    }
}

bool LevelColumnStrip::builtFor(const ProgramProfile &levels) const
{
    // The count is compared first, so the loop reads only names that the profile has. A changed
    // name matters as much as a changed count, since the name is shown in the column and decides
    // whether the level is for practice.
    if (levelCount() != levels.LevelCount) return false;
    for (int level = 1; level <= levelCount(); ++level)
        if (m_columns[level - 1].levelName != levels.LevelNames[level]) return false;
    return true;
}

void LevelColumnStrip::createColumn(int level, const QString &name)
{
    QWidget *form = m_form;
    Column c;
    c.levelName = name;
    c.Label1 = cellLabel(form, QStringLiteral("Label1"), level, 0x003399);
    c.Label1->setText(QString::number(level));
    platform::setForeColor(c.Label1, 0xFFFFFF);
    c.Label3 = cellLabel(form, QStringLiteral("Label3"), level, 0xFFFFFF);
    c.Label3->setText(name);
    // Gives the whole name where the narrow cell cuts it off.
    c.Label3->setToolTip(name);
    c.Label3->setCursor(Qt::PointingHandCursor);
    c.Label3->installEventFilter(form); // a click on the name starts the level
    platform::setDesignFont(c.Label3, LevelMenuCaptionFont, 11.25, platform::FontStyle::Bold);

    c.Command4 = platform::addButton(form, QStringLiteral("Command4_%1").arg(level), {},
                                     startButtonCaption(level), LevelMenuButtonText);
    c.Command4->setToolTip(startButtonToolTip());
    // Stays disabled until applyButtons or setAllStartButtons decides otherwise.
    c.Command4->setEnabled(false);
    QObject::connect(c.Command4, &QPushButton::clicked, form, [this, level] { m_startLevel(level, false); });
    // Serves as a sign over the start button: place gives both the same rectangle, and
    // applyButtons shows it for over-practice. Read-only and without focus, it takes no input.
    c.Text1 = addControl<QLineEdit>(form, QStringLiteral("Text1_%1").arg(level), 0, 0, 0, 0);
    c.Text1->setReadOnly(true);
    c.Text1->setAlignment(Qt::AlignCenter);
    c.Text1->setFocusPolicy(Qt::NoFocus);
    platform::setDesignFont(c.Text1, LevelMenuCaptionFont, 12, platform::FontStyle::Bold);
    platform::setForeColor(c.Text1, 0xCC0000);
    c.Text1->hide();

    c.Label9 = cellLabel(form, QStringLiteral("Label9"), level, 0xFFFFFF);
    c.Label10 = cellLabel(form, QStringLiteral("Label10"), level, 0xFFFFFF);
    c.Label14 = cellLabel(form, QStringLiteral("Label14"), level, 0xFFFFFF);
    c.Label15 = cellLabel(form, QStringLiteral("Label15"), level, 0xFFFFFF);
    c.Label8 = cellLabel(form, QStringLiteral("Label8"), level, 0xFFFFFF);
    // Thousands of lines of one height: placed by arithmetic, not walked at every sign-in.
    c.List5 = addControl<platform::UniformListView>(form, QStringLiteral("List5_%1").arg(level), 0, 0, 0, 0);
    c.List5->setFocusPolicy(Qt::NoFocus);
    c.List5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    platform::setDesignFont(c.List5, LevelMenuBaseFont, LevelMenuBaseFontSize);
    // Owned by the list view, so it lives exactly as long as the view that shows it.
    c.lines = new ResultListModel(c.List5);
    c.List5->setModel(c.lines);
    c.Label7 = cellLabel(form, QStringLiteral("Label7"), level, 0xFFFFFF);
    // A column is found again at index level - 1, so the columns must be created in order from
    // level 1 without a gap.
    m_columns << c;
}

// The recent window in Label8 is written here and not in fillTexts, so it follows the student and
// the summaries as they are at this call.
void LevelColumnStrip::fillLoadTexts()
{
    const SharedState &h = sharedState();
    for (int level = 1; level <= levelCount(); ++level) {
        const CriteriaRow &criteria = h.Criteria[level];
        Column &c = column(level);
        c.Label8->setText(recentWindowText(criteria, summaryTables().at(level, h.CurrentBangou)));
        c.Label7->setText(criteriaText(criteria));
    }
}

void LevelColumnStrip::cacheGlyphsOfLoadedTexts(const QString &classNames) const
{
    // The first column stands for all of them below, so there has to be one.
    if (m_columns.isEmpty()) return;
    const SharedState &h = sharedState();
    // An empty cell yields the fixed characters of the counters, and the ten digits cover whatever
    // numbers appear later. A count of 27 then needs no glyph beyond these.
    QStringList cellTexts{TodayHeading, SoFarHeading, todayCountsText(SummaryCell()),
                          totalCountsText(SummaryCell()), platform::DecimalDigits};
    for (int level = 1; level <= levelCount(); ++level)
        cellTexts << recentWindowText(h.Criteria[level], SummaryCell()) << criteriaText(h.Criteria[level]);
    QStringList marks{QString(CurrentStudentMark)};
    for (int grade = 0; grade <= 9; ++grade) marks << gradeMark(grade); // 0: a full-width space
    // Every column's cells and list share their fonts with the first column's.
    const Column &first = m_columns.first();
    // Characters are gathered without repeats, so many similar texts cost one drawing per
    // character.
    platform::cacheGlyphs(first.Label8, platform::distinctCharacters(cellTexts));
    platform::cacheGlyphs(first.List5, platform::distinctCharacters(marks << platform::DecimalDigits << classNames));
    // A name or a start button drawn where the strip is placed at the sign-in may fall on
    // other fractions of a pixel than where it was drawn ahead.
    QStringList levelNames;
    for (const Column &c : m_columns) levelNames << c.levelName;
    platform::cacheGlyphs(first.Label3, platform::distinctCharacters(levelNames));
    // The "&" only marks the shortcut key and is not drawn as such, so it is taken out. The digits
    // are added so that the caption of level 1 can stand for those of the other levels.
    platform::cacheGlyphs(first.Command4, startButtonCaption(1).remove(u'&') + platform::DecimalDigits);
}

int LevelColumnStrip::levelOfName(const QObject *cell) const
{
    for (int level = 1; level <= levelCount(); ++level)
        if (m_columns[level - 1].Label3 == cell) return level;
    // Levels start at 1, so 0 can only mean that the object is not a name cell.
    return 0;
}

bool LevelColumnStrip::isPractice(int level) const
{
    // Judged by the name in the current profile, not by a flag kept in the column.
    return isPracticeLevel(programProfile().LevelNames[level]);
}

void LevelColumnStrip::place()
{
    const platform::TwipsScale &scale = platform::currentScale();
    const int screenLeft = scale.screenLeftTwips();
    const int screenRight = scale.screenRightTwips();
    const LevelStrip strip = levelStrip(levelCount(), screenLeft, screenRight);

    // A reference, so the adjusted position is stored back and the next call starts from a value
    // that suits the present number of columns.
    int &scroll = sharedState().LevelMenuScroll;
    scroll = activeLevelMenuScroll(scroll, strip.scrollMaximum);
    {
        // Changing the maximum or the value would emit valueChanged, which calls scrollLevels and
        // from there this method again.
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setMaximum(strip.scrollMaximum);
        HScroll1->setPageStep(strip.visibleColumns);
        HScroll1->setValue(scroll);
    }
    HScroll1->setVisible(strip.scrollShown);
    // Measured from the real screen edges: with the screen from 0 to 15000 the bar starts at 120
    // and is 15000 - 120 - 195 = 14685 wide, which leaves 195 at the right.
    platform::placeTwips(HScroll1, screenLeft + ScrollBarLeftGap, ScrollBarTop,
                         screenRight - screenLeft - ScrollBarLeftGap - ScrollBarRightGap, ScrollBarHeight);

    const int w = strip.columnWidth;
    for (int level = 1; level <= levelCount(); ++level) {
        const Column &c = column(level);
        // A column that is not shown moves off the screen, right of its edge.
        const int left = levelColumnLeft(strip, level, scroll).value_or(screenRight);
        int y = ColumnsTop;
        // The second cell of a row takes what the integer division leaves. A width of 1003 splits
        // into 200 and 803 here, and into 501 and 502 in the halved rows, so no twip is lost at
        // the column's right edge.
        platform::placeTwips(c.Label1, left, y, w / 5, NameRowHeight);
        platform::placeTwips(c.Label3, left + w / 5, y, w - w / 5, NameRowHeight);
        y += NameRowHeight;
        platform::placeTwips(c.Command4, left, y, w, ButtonRowHeight);
        // The same rectangle as the start button, which the sign covers when it is shown.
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

void LevelColumnStrip::scrollLevels(int value)
{
    // The value from the bar is adjusted before it is stored. place then writes the stored
    // position back to the bar with its signals blocked, so bar and columns agree.
    sharedState().LevelMenuScroll = scrolledLevelMenuScroll(value, levelCount());
    place();
}

void LevelColumnStrip::fillTexts()
{
    const int student = sharedState().CurrentBangou;
    for (int level = 1; level <= levelCount(); ++level) {
        Column &c = column(level);
        platform::setBackColor(c.Label8, GreyCell);
        platform::setBackColor(c.Label7, GreyCell);
        // A practice level keeps only its name and its button. The texts below are set on the
        // hidden cells as well, which changes nothing on screen.
        if (isPractice(level))
            for (QWidget *cell : c.cellsBelowButton()) cell->hide();
        const SummaryCell &cell = summaryTables().at(level, student);
        c.Label14->setText(todayCountsText(cell));
        c.Label15->setText(totalCountsText(cell));
    }
}

void LevelColumnStrip::applyButtons(const LevelButtons &buttons)
{
    for (int level = 1; level <= levelCount(); ++level) {
        Column &c = column(level);
        // This array is indexed by the level itself, unlike m_columns, which is indexed by level -
        // 1.
        const LevelButtonState &state = buttons.level[size_t(level)];
        c.Command4->setEnabled(state.enabled);
        // The sign and the enabled state are set independently, so the button below the sign
        // follows state.enabled alone. The sign is raised because it shares the button's place.
        if (state.overPractice) {
            c.Text1->setText(QString::fromUtf16(OverPracticeText));
            c.Text1->show();
            c.Text1->raise();
        } else {
            c.Text1->hide();
        }
    }
}

void LevelColumnStrip::setAllStartButtons(bool enabled)
{
    // Overrides the single states of the levels; a call of applyButtons sets them again. The
    // over-practice signs are not touched.
    for (Column &c : m_columns) c.Command4->setEnabled(enabled);
}

bool LevelColumnStrip::startEnabled(int level) const
{
    // The range is tested before the column is read, so the 0 that levelOfName returns for another
    // object gives false.
    return level >= 1 && level <= levelCount() && m_columns[level - 1].Command4->isEnabled();
}

void LevelColumnStrip::focusStartButton(int level)
{
    if (level >= 1 && level <= levelCount()) column(level).Command4->setFocus();
}

void LevelColumnStrip::setLines(int level, ListLines lines)
{
    Column &c = column(level);
    // The headings are set together with the lines, so clearLists, which passes empty lines
    // through here, leaves them in place above an empty list.
    c.Label9->setText(TodayHeading);
    c.Label10->setText(SoFarHeading);
    // The lines are moved into the model and not copied, which matters with long lists.
    c.lines->setLines(std::move(lines));
}

void LevelColumnStrip::clearLists()
{
    for (int level = 1; level <= levelCount(); ++level) setLines(level, ListLines());
}

void LevelColumnStrip::showLists()
{
    for (int level = 1; level <= levelCount(); ++level) {
        Column &c = column(level);
        const bool shown = !isPractice(level);
        c.List5->setVisible(shown);
        // The student's own line in view, with no line selected.
        const int marked = c.lines->lines().markedRow();
        if (shown && marked >= 0) c.List5->scrollTo(c.lines->index(marked), QAbstractItemView::EnsureVisible);
    }
}

void LevelColumnStrip::hideLists()
{
    // Only the views are hidden. Their models keep the lines, so showLists can bring them back
    // without another setLines.
    for (Column &c : m_columns) c.List5->hide();
}
