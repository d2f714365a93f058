/*
 * Lets a teacher look through the results file and change its records one at a time.
 * buildRecordList reads the roster and the file into the list's model, and the filter line then
 * narrows that model without reading again. openRecord reads the chosen record afresh, keeps it
 * with its number in m_record and m_read, and fills the edit panel from it. Saving and deleting
 * hand both members back to the results store, so a record that no longer matches leads to
 * rereadChangedList instead of a change. After a change the whole list is rebuilt, because record
 * numbers may have moved.
 */
#include "teacher/results_editor_form.h"

#include "core/cover_form.h"
#include "core/navigation.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/file_error.h"
#include "platform/messages.h"
#include "platform/text_controls.h"
#include "records/results_store.h"
#include "school/installation_results.h"
#include "school/roster.h"
#include "teacher/record_edit.h"
#include "teacher/record_list.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

using platform::addButton;
using platform::addControl;
using platform::addLabel;

namespace {

// The fixed-width face keeps the columns of the list lines under the titles of listHeading, so
// both must use it at the same size.
const QString BaseFont = QStringLiteral("ＭＳ ゴシック");
const QString CaptionFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr unsigned PanelColour = 0xE0E0E0;
// The buttons and the record panel's labels.
const platform::TextStyle CaptionText{CaptionFont, 12, platform::FontStyle::Bold};

// The list's height is derived from the last two values, 11280 - 1560 = 9720. Raising ListTop
// therefore shortens the list and leaves its lower edge in place; the edit panel starts at ListTop
// as well.
constexpr int FilterTop = 780;
constexpr int HeadingTop = 1260;
constexpr int ListTop = 1560;
constexpr int ListBottom = 11280;

// A level as the teacher knows it: its number, and its name when the program names it.
QString levelChoice(int level)
{
    // There is no range check here: fillLevelChooser passes 1 up to at most MaxLevel, which keeps
    // the index into LevelNames valid.
    const QString number = QStringLiteral("ﾚﾍﾞﾙ%1").arg(level);
    const QString name = programProfile().LevelNames[size_t(level)];
    // A level whose name is just its number shows once; otherwise the number, a full-width space
    // and the name are joined.
    return name.isEmpty() || name == number ? number : number + u'　' + name;
}

// The level comes from a stored record and may be any number, so it is checked before it indexes
// LevelNames. A level outside 1..MaxLevel, such as 0, gets the numbered form "ﾚﾍﾞﾙ0".
QString levelName(int level)
{
    const QString name =
        level >= 1 && level <= MaxLevel ? programProfile().LevelNames[size_t(level)] : QString();
    return name.isEmpty() ? QStringLiteral("ﾚﾍﾞﾙ%1").arg(level) : name;
}

} // namespace

// Creates the controls and their connections but reads no file; that waits for onLoad. Several
// handlers use controls made further down, so nothing in here may set off a signal before the last
// of them exists.
ResultsEditorForm::ResultsEditorForm()
{
    setObjectName(QStringLiteral("FrmData"));
    platform::setDesignFont(this, BaseFont, 9.75);

    Label1 = addLabel(this, QStringLiteral("Label1"), {240, 240, 9600, 480},
                      QStringLiteral("ダブルクリックすると変更、消去できます"),
                      {CaptionFont, 14.25, platform::FontStyle::Bold});
    Command1 = addButton(this, QStringLiteral("Command1"), {13320, 180, 1800, 720}, QStringLiteral("戻る"),
                         CaptionText);
    connect(Command1, &QPushButton::clicked, this, &ResultsEditorForm::returnToLevelMenu);

    filterCaption = addLabel(this, QStringLiteral("filterCaption"), {240, FilterTop, 1920, 420},
                             QStringLiteral("生徒番号・名前"), CaptionText);
    filterStudent = addControl<QLineEdit>(this, QStringLiteral("filterStudent"), 2160, FilterTop, 2880, 420);
    platform::setDesignFont(filterStudent, BaseFont, 12);
    filterCaption->setBuddy(filterStudent);
    filterLevel = addControl<QComboBox>(this, QStringLiteral("filterLevel"), 5280, FilterTop, 3360, 420);
    platform::setDesignFont(filterLevel, BaseFont, 12);
    // The filter is applied again at every character typed, not when the field is left.
    connect(filterStudent, &QLineEdit::textChanged, this, &ResultsEditorForm::applyFilter);
    connect(filterLevel, &QComboBox::currentIndexChanged, this, &ResultsEditorForm::applyFilter);

    listHeading =
        addLabel(this, QStringLiteral("listHeading"), {240, HeadingTop, 10200, 300}, {}, {BaseFont, 9.75});
    List1 = addControl<QListView>(this, QStringLiteral("List1"), 240, ListTop, 10200, ListBottom - ListTop);
    // The titles start where the lines' texts do: past the list's frame and an item's margin.
    listHeading->setContentsMargins(
        List1->frameWidth() + List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List1) + 1,
        0, 0, 0);
    // The list is the model's parent and destroys it with itself.
    records = new RecordListModel(List1);
    List1->setModel(records);
    // With uniform sizes the view measures one line and takes it for the rest, so a long results
    // file need not have the text of every line made for the layout.
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    platform::setDesignFont(List1, BaseFont, 9.75);
    // setModel gives the view a new selection model, so this connection has to come after it.
    // Moving to another line hides the panel, which would otherwise still show the record of the
    // line left behind.
    connect(List1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Picture3->hide(); });
    // A click on the line that is already current does not emit currentChanged, so the panel is
    // hidden for that case here.
    connect(List1, &QListView::clicked, this, [this] { Picture3->hide(); });
    connect(List1, &QListView::doubleClicked, this, &ResultsEditorForm::openRecord);

    Picture3 = addControl<QWidget>(this, QStringLiteral("Picture3"), 10680, ListTop, 4440, 5640);
    platform::setBackColor(Picture3, PanelColour);
    Picture3->setAutoFillBackground(true);
    Label7 = addLabel(Picture3, QStringLiteral("Label7"), {240, 180, 1440, 420}, QStringLiteral("記録番号"),
                      CaptionText);
    Label2 = addLabel(Picture3, QStringLiteral("Label2"), {1680, 180, 2520, 420}, {}, CaptionText);
    Label3 = addLabel(Picture3, QStringLiteral("Label3"), {240, 660, 3960, 420}, {}, CaptionText);
    Label4 = addLabel(Picture3, QStringLiteral("Label4"), {240, 1140, 3960, 420}, {}, CaptionText);
    Label5 = addLabel(Picture3, QStringLiteral("Label5"), {240, 1620, 3960, 420}, {}, CaptionText);

    Combo1 = addControl<QComboBox>(Picture3, QStringLiteral("Combo1"), 240, 2160, 3960, 450);
    Combo1->setEditable(true);
    // Typed text must not become a row: studentInBox takes the student number from a row's data,
    // and an inserted row would carry none.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    platform::setDesignFont(Combo1, BaseFont, 12);
    // activated comes from the teacher's choice and not from setCurrentText, so openRecord fills
    // the grade label itself.
    connect(Combo1, &QComboBox::activated, this, &ResultsEditorForm::showGradeOfChosenStudent);

    Text1_1 = addControl<QLineEdit>(Picture3, QStringLiteral("Text1_1"), 240, 2880, 1800, 480);
    Text1_1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::setDesignFont(Text1_1, BaseFont, 14.25);
    Label6 = addLabel(Picture3, QStringLiteral("Label6"), {2100, 2910, 480, 420}, QStringLiteral("秒"),
                      CaptionText);
    VScroll1 = addControl<QScrollBar>(Picture3, QStringLiteral("VScroll1"), 2760, 2640, 300, 960);
    VScroll1->setOrientation(Qt::Vertical);
    // The minimum of a vertical bar is at the top, so its upper arrow takes a second off and its
    // lower arrow adds one; a click in the trough moves ten.
    VScroll1->setRange(0, 6000);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(10);
    // The bar writes into the box, and the box is what recordChangedTime reads. A time above 6000
    // can therefore still be typed there.
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { Text1_1->setText(QString::number(value)); });

    Command2 = addButton(Picture3, QStringLiteral("Command2"), {240, 3960, 3960, 660},
                         QStringLiteral("変更して記録"), CaptionText);
    Command3 = addButton(Picture3, QStringLiteral("Command3"), {240, 4740, 1920, 660}, QStringLiteral("消去"),
                         CaptionText);
    Command4 = addButton(Picture3, QStringLiteral("Command4"), {2280, 4740, 1920, 660},
                         QStringLiteral("キャンセル"), CaptionText);
    // Both buttons work on m_record and m_read, which describe no record until openRecord fills
    // them. openRecord enables the buttons and buildRecordList disables them again.
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    // "キャンセル" does nothing: the panel goes when another line is clicked, or with Escape.
    connect(Command2, &QPushButton::clicked, this, &ResultsEditorForm::recordChangedTime);
    connect(Command3, &QPushButton::clicked, this, &ResultsEditorForm::deleteChosenRecord);
    Picture3->hide();
}

void ResultsEditorForm::onLoad()
{
    platform::setBackColor(this, sharedState().SeasonColour);
    List1->show();
    buildRecordList();
}

void ResultsEditorForm::onActivate()
{
    // formKey opens a record from the keyboard only while the list has the focus.
    List1->setFocus();
}

// Returns true for a key it has dealt with and false for one it leaves alone.
bool ResultsEditorForm::formKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (!Picture3->isVisible()) return false;
        closeEditPanel();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // In the filter field, the student box or on a button, Enter and Space keep their usual
        // meaning.
        if (!List1->hasFocus() || !List1->currentIndex().isValid()) return false;
        // This may end without a panel, when the record has changed or cannot be read; the focus
        // then must not go to the hidden time box.
        openRecord(List1->currentIndex());
        // From the keyboard the teacher goes on in the panel, at the time.
        if (Picture3->isVisible()) {
            Text1_1->setFocus();
            Text1_1->selectAll();
        }
        return true;
    }
    return false;
}

// A file this form cannot read is reported and leaves its part of the list empty; the
// teacher can still go back, or try again once the file is mended.
void ResultsEditorForm::buildRecordList()
{
    const SharedState &h = sharedState();
    RecordListContext context;
    context.schoolCode = h.SchoolCode;
    context.siteName = h.SiteName;
    try {
        // Roster and results are read in separate try blocks, so a roster that cannot be read
        // still leaves the records listed.
        context.roster = readTeacherRoster(rosterPath(), platform::today(), h.SchoolYearStartMonth);
    } catch (const platform::FileError &error) {
        platform::showFileError(error);
    }
    std::vector<ListedRecord> listed;
    try {
        listed = readListedRecords(resultsPath());
    } catch (const platform::FileError &error) {
        platform::showFileError(error);
    }
    // The records are in file order, so the last one has the highest number. With 12345 as the
    // last number the field takes 5 characters instead of 4, and the heading gets the same width.
    // This has to be read before listed is moved into the model.
    context.numberWidth = recordNumberWidth(listed.empty() ? 0 : listed.back().number);
    listHeading->setText(recordListHeading(context.numberWidth));
    // Each row carries its student number as item data, which studentInBox reads back.
    Combo1->clear();
    for (qsizetype row = 0; row < context.roster.chooserRows.size(); ++row)
        Combo1->addItem(context.roster.chooserRows[row], context.roster.chooserNumbers[row]);
    fillLevelChooser(highestLevel(listed));
    records->setRecords(std::move(listed), std::move(context));
    // The chooser was refilled without signals, so applyFilter has not run. If the last record of
    // a level above LevelCount was deleted, the chooser has fallen back to "全レベル" (0) while the
    // model still filters by the old level; this brings the two together.
    if (records->filter().level != chosenFilter().level) records->setFilter(chosenFilter());
    // Record numbers behind a change may have moved: the panel waits for a new double-click.
    Picture3->hide();
    Command2->setEnabled(false);
    Command3->setEnabled(false);
}

void ResultsEditorForm::fillLevelChooser(int highestRecordedLevel)
{
    // On the first call the chooser is empty, its data is invalid and toInt gives 0, which stands
    // for all levels.
    const int chosen = filterLevel->currentData().toInt();
    // With a LevelCount of 24 and a record at level 30 the choice runs to 30, so that record can
    // be filtered for too; MaxLevel is the limit in any case.
    const int last =
        std::min<int>(MaxLevel, std::max<int>(programProfile().LevelCount, highestRecordedLevel));
    // clear and the first addItem change the current index, and each change would run applyFilter
    // on a half-filled chooser.
    const QSignalBlocker quiet(filterLevel);
    filterLevel->clear();
    filterLevel->addItem(QStringLiteral("全レベル"), 0);
    for (int level = 1; level <= last; ++level) filterLevel->addItem(levelChoice(level), level);
    // findData gives -1 for a level no longer offered, which becomes row 0, "全レベル".
    filterLevel->setCurrentIndex(std::max(0, filterLevel->findData(chosen)));
}

RecordFilter ResultsEditorForm::chosenFilter() const
{
    return {filterStudent->text(), filterLevel->currentData().toInt()};
}

void ResultsEditorForm::applyFilter()
{
    // The record number is taken before the filter changes, because the same row may mean another
    // record afterwards. Numbers start at 1, so 0 is free to mean that no line is current.
    const QModelIndex current = List1->currentIndex();
    const qint32 shown = current.isValid() ? records->recordAt(current.row()).number : 0;
    records->setFilter(chosenFilter());
    Picture3->hide();
    if (shown) selectRow(records->rowOfRecord(shown));
}

void ResultsEditorForm::selectRow(int row)
{
    // rowOfRecord and rowAfterDeletion give -1 when there is no line to select; the selection then
    // stays as it is.
    if (row < 0) return;
    const QModelIndex index = records->index(row);
    List1->setCurrentIndex(index);
    List1->scrollTo(index);
}

// Opens the panel only if the record in the file still equals the one in the list. m_record,
// m_read and the buttons change after both checks have passed.
void ResultsEditorForm::openRecord(const QModelIndex &index)
{
    if (!index.isValid()) return;
    const ListedRecord &listed = records->recordAt(index.row());
    const qint32 k = listed.number;
    const std::optional<ResultRecord> read = readResult(resultsPath(), k);
    // The line was read earlier: the record at its number now must be the one it shows.
    if ((read && read->encode() != listed.record.encode()) || (!read && k > resultCount(resultsPath()))) {
        // Reached when the record encodes to other bytes than the listed one, or when the file has
        // become too short, such as record 120 in a file that now holds 119. The model's records
        // are replaced in here, so listed must not be used afterwards.
        rereadChangedList();
        return;
    }
    // The number is within the file but the record could not be read: this is reported, and the
    // list stays as it is.
    if (!read) {
        platform::showFileError(
            platform::FileError(resultsPath(), QStringLiteral("記録番号 %1 を読めません。").arg(k)));
        return;
    }
    // Number and content belong together: rewriteResult and deleteResult receive both, and answer
    // NotAsShown when they no longer match.
    m_record = k;
    m_read = *read;
    Label2->setText(QString::number(k));
    Command3->setEnabled(true);
    Command2->setEnabled(true);

    const TeacherRoster &roster = records->context().roster;
    // The roster's names and grade labels are indexed by student number, so a stored number
    // outside 0..MaxBangou must not reach them.
    const bool known = m_read.Bangou >= 0 && m_read.Bangou <= MaxBangou;
    Label3->setText(QStringLiteral("ﾚﾍﾞﾙ") + QString::number(m_read.level));
    Label4->setText(oleDateText(m_read.date));
    Label5->setText(known ? roster.gradeLabels[size_t(m_read.Bangou)] : QString());
    // The bar stops at 6000; the box keeps the time as stored, 99999 for a time-out too.
    {
        // Without the blocker the bar's handler would put the limited value into the time box.
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setValue(std::clamp(m_read.resultTime, 0, 6000));
    }
    Text1_1->setText(QString::number(m_read.resultTime));
    // Student 1 named 青木 陽翔 gives "1 /  青木 陽翔". The text is kept so that studentInBox can
    // recognise the untouched box even when the roster has no such row.
    m_openedStudentText = QString::number(m_read.Bangou) + QStringLiteral(" /  ") +
                          (known ? roster.names[size_t(m_read.Bangou)] : QString());
    // In an editable box this changes the text and not the current row, which is why studentInBox
    // goes by the text.
    Combo1->setCurrentText(m_openedStudentText);
    Picture3->show();
    Picture3->raise();
}

void ResultsEditorForm::closeEditPanel()
{
    Picture3->hide();
    List1->setFocus();
}

void ResultsEditorForm::showGradeOfChosenStudent()
{
    const std::optional<qint16> student = studentInBox();
    Label5->setText(student ? records->context().roster.gradeLabels[size_t(*student)] : QString());
}

// Looks for the text among the roster rows first, then compares it with the opened record's own
// text, and reads it as typed input last. A stored number outside 0..MaxBangou gives nothing until
// another student is chosen.
std::optional<qint16> ResultsEditorForm::studentInBox() const
{
    const QString text = Combo1->currentText();
    const int row = Combo1->findText(text);
    if (row >= 0) return qint16(Combo1->itemData(row).toInt());
    // The record's own student, who may be missing from the roster.
    if (text == m_openedStudentText)
        return (m_read.Bangou >= 0 && m_read.Bangou <= MaxBangou) ? std::optional(m_read.Bangou)
                                                                  : std::nullopt;
    return chosenStudent(text); // typed by the teacher
}

void ResultsEditorForm::recordChangedTime()
{
    // editedRecord gives either the new record or the text of a problem. With a problem nothing is
    // written and the panel stays open with the teacher's input.
    const RecordEdit edit = editedRecord(m_read, studentInBox(), Text1_1->text());
    if (!edit.record) {
        platform::messageBox(edit.problem, QStringLiteral("注意"), platform::MessageButtons::Ok,
                             platform::MessageIcon::Warning);
        return;
    }
    // A failure has shown its message; the list shows the file as it now is.
    const RecordChange change = rewriteResult(resultsPath(), m_record, m_read, *edit.record);
    // Once the program is ending, the list is not read or shown again.
    if (platform::programEnding()) return;
    if (change == RecordChange::NotAsShown) {
        rereadChangedList();
        return;
    }
    buildRecordList();
    // A record the filter no longer lists leaves the line in its place selected.
    selectRow(records->rowAfterDeletion(m_record));
    // The pressed button was hidden with the panel, so the focus is put back on the list, where
    // the keys can go on.
    List1->setFocus();
}

void ResultsEditorForm::deleteChosenRecord()
{
    const TeacherRoster &roster = records->context().roster;
    const bool known = m_read.Bangou >= 0 && m_read.Bangou <= MaxBangou;
    const QString question = deletionQuestion(
        m_record, m_read, known ? roster.names[size_t(m_read.Bangou)] : QString(), levelName(m_read.level));
    // Any answer but OK leaves the file and the open panel as they are.
    if (platform::messageBox(question, QStringLiteral("注意"), platform::MessageButtons::OkCancel) !=
        platform::MessageAnswer::Ok)
        return;
    const RecordChange change = deleteResult(resultsPath(), m_record, m_read);
    if (platform::programEnding()) return;
    if (change == RecordChange::NotAsShown) {
        rereadChangedList();
        return;
    }
    buildRecordList();
    // In a list showing eight records, deleting record 5 selects the former record 6, now number
    // 5; deleting record 8 selects record 7.
    selectRow(records->rowAfterDeletion(m_record));
    List1->setFocus();
}

// The rebuild hides the panel and disables its buttons, so the outdated m_record and m_read cannot
// be used before another record is opened.
void ResultsEditorForm::rereadChangedList()
{
    platform::messageBox(
        QStringLiteral("ほかの端末で成績ファイルが変更されたため、選んだ記録が一覧の表示と合わなく"
                       "なりました。何も変更していません。\n"
                       "一覧を読み直しますので、もう一度選んでください。"),
        QStringLiteral("注意"), platform::MessageButtons::Ok, platform::MessageIcon::Warning);
    buildRecordList();
    List1->setFocus();
}

void ResultsEditorForm::returnToLevelMenu()
{
    // The cover goes up before the menu is shown and comes down last, so it is there while the two
    // forms change places. Nothing after unload(this) may use a member of this form.
    platform::forms().show<CoverForm>();
    navigation::showLevelMenu();
    platform::forms().unload(this);
    platform::forms().unload<CoverForm>();
}
