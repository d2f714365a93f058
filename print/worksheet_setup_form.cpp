/*
 * Lets the teacher choose groups, a mode and two options, and keeps the shared worksheet in step
 * with them. The constructor only places the controls; onLoad sets the starting choices, connects
 * the signals and builds the first sheet. After that a changed choice leads to build, which reads
 * the controls afresh and replaces the shared sheet, so the print form needs no arguments when it
 * opens.
 */
#include "print/worksheet_setup_form.h"

#include "core/shared_state.h"
#include "platform/file_error.h"
#include "platform/messages.h"
#include "platform/text_controls.h"
#include "print/worksheet.h"
#include "print/worksheet_print_form.h"
#include "school/question_file.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using platform::addButton;
using platform::addControl;
using platform::addLabel;

namespace {

const QString SetupFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr unsigned SetupColour = 0xFFC080;

constexpr auto Bold = platform::FontStyle::Bold;

// The buttons stand in one column on the right.
QRect buttonPlace(int top)
{
    return {11160, top, 3000, 900};
}

} // namespace

WorksheetSetupForm::WorksheetSetupForm()
{
    setObjectName(QStringLiteral("FormPrint0"));
    platform::setBackColor(this, SetupColour);
    platform::setDesignFont(this, SetupFont, 12);

    addLabel(this, QStringLiteral("Label1"), {600, 360, 6000, 900}, QStringLiteral("印刷設定"),
             {SetupFont, 27.75, Bold});
    addLabel(this, QStringLiteral("Label2"), {600, 1560, 4800, 450}, QStringLiteral("レベルを選んでください"),
             {SetupFont, 14.25, Bold});
    List1 = addControl<QListWidget>(this, QStringLiteral("List1"), 600, 2100, 2400, 5040);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    platform::setDesignFont(List1, SetupFont, 20.25, platform::FontStyle::Bold);
    addLabel(this, QStringLiteral("Label3"), {600, 7320, 12000, 450},
             QStringLiteral("Shiftを押しながら選ぶと複数選択できます(そのうち15問が印刷されます)"),
             {SetupFont, 12, Bold});

    auto *modes = addControl<QWidget>(this, QStringLiteral("Frame1"), 4200, 2100, 5760, 3600);
    platform::setBackColor(modes, 0xFFFFFF);
    for (int mode = 1; mode <= WorksheetModeCount; ++mode) {
        // The buttons stand 690 apart: mode 3 is at 120 + 2 * 690 = 1500 within the frame.
        auto *option = addControl<QRadioButton>(modes, QStringLiteral("Option1_%1").arg(mode), 240,
                                                120 + (mode - 1) * 690, 5400, 600);
        option->setText(worksheetModes()[size_t(mode - 1)].caption);
        platform::setDesignFont(option, SetupFont, 15.75, platform::FontStyle::Bold);
        option->setFocusPolicy(mode == 1 ? Qt::StrongFocus : Qt::ClickFocus); // mode 1 at start
        // Choosing a mode toggles two buttons, the old one off and the new one on. Both update
        // their tab stop, but only the one switched on builds, so a choice draws the random blanks
        // once.
        connect(option, &QRadioButton::toggled, this, [this, option](bool on) {
            // Tab stops at the chosen mode only; the arrows go to the others.
            option->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
            if (on) build();
        });
        Option1 << option;
    }
    Check1 = addControl<QCheckBox>(this, QStringLiteral("Check1"), 4200, 6000, 5760, 600);
    Check1->setText(QStringLiteral("順序を変える"));
    platform::setDesignFont(Check1, SetupFont, 15.75, platform::FontStyle::Bold);
    Check2 = addControl<QCheckBox>(this, QStringLiteral("Check2"), 4200, 6600, 5760, 600);
    Check2->setText(QStringLiteral("解答を別ページに"));
    platform::setDesignFont(Check2, SetupFont, 15.75, platform::FontStyle::Bold);

    const platform::TextStyle buttonText{SetupFont, 15.75, Bold};
    Command3 = addButton(this, QStringLiteral("Command3"), buttonPlace(2100), QStringLiteral("再並べ替え"),
                         buttonText);
    Command1 =
        addButton(this, QStringLiteral("Command1"), buttonPlace(3480), QStringLiteral("印刷へ"), buttonText);
    Command2 =
        addButton(this, QStringLiteral("Command2"), buttonPlace(6240), QStringLiteral("もどる"), buttonText);

    // Groups, the mode, the check boxes, the buttons. The modes take one stop, at the chosen
    // one; the arrows move between them.
    const QList<QWidget *> order = QList<QWidget *>{List1} +
                                   QList<QWidget *>(Option1.begin(), Option1.end()) +
                                   QList<QWidget *>{Check1, Check2, Command3, Command1, Command2};
    // A call links just one pair, so the whole chain needs every neighbouring pair in turn.
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

bool WorksheetSetupForm::formKey(QKeyEvent *event)
{
    // Space takes the group that has the focus into the selection or out of it, so that the
    // keyboard chooses groups apart from each other (Ctrl and the arrows move without choosing).
    if (!List1->hasFocus() || event->key() != Qt::Key_Space) return false;
    // Space with Shift, Ctrl or Alt is not taken here; the keypad flag alone does not count as a
    // modifier.
    if (event->modifiers() & ~Qt::KeypadModifier) return false;
    // The list may have no current item, and then the key is still taken but nothing changes.
    // Otherwise the changed selection triggers a build through itemSelectionChanged.
    if (QListWidgetItem *item = List1->currentItem()) item->setSelected(!item->isSelected());
    return true;
}

void WorksheetSetupForm::onLoad()
{
    // Filled without a build for every step; the load builds once at the end.
    const QSignalBlocker listBlocker(List1);
    // The constructor has already connected this button to build, so checking it below would build
    // before the other choices are set. The blocked handler would also set the tab stop, but mode
    // 1 was given that at construction.
    const QSignalBlocker optionBlocker(Option1[0]);
    // Group numbers go in ascending order because build finds a group by its row, group 1 at row
    // 0.
    for (int group = 1; group <= WorksheetGroupCount; ++group) List1->addItem(QString::number(group));
    List1->item(0)->setSelected(true);
    // Makes the first group current without touching the selection, so that Space has an item to
    // act on from the start.
    List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    Option1[0]->setChecked(true);
    Check1->setChecked(true);

    // Connected after the starting choices are made, so that setting the check boxes above does
    // not build.
    connect(List1, &QListWidget::itemSelectionChanged, this, &WorksheetSetupForm::build);
    connect(Check1, &QCheckBox::toggled, this, &WorksheetSetupForm::build);
    connect(Check2, &QCheckBox::toggled, this, &WorksheetSetupForm::build);
    // Nothing has changed when this button is clicked, but building again draws a new order and
    // new blanks. With the shuffle off, only the blanks can differ.
    connect(Command3, &QPushButton::clicked, this, &WorksheetSetupForm::build);
    connect(Command1, &QPushButton::clicked, this, [] { platform::forms().show<WorksheetPrintForm>(); });
    connect(Command2, &QPushButton::clicked, this, [this] { platform::forms().unload(this); });
    build();
    List1->setFocus();
}

int WorksheetSetupForm::selectedMode() const
{
    // Radio buttons under one parent exclude each other, so the first checked one found is the
    // only one.
    for (int mode = 1; mode <= WorksheetModeCount; ++mode)
        if (Option1[mode - 1]->isChecked()) return mode;
    return 1;
}

void WorksheetSetupForm::build()
{
    SharedState &h = sharedState();
    // The question file is read again for every build. If that fails, the function returns before
    // the assignment at its end, and the shared sheet keeps its previous contents.
    try {
        readQuestionFile(h.ProgramFolder + QString::fromUtf8(QuestionFileName));
    } catch (const platform::FileError &error) {
        platform::stopOnFileError(error);
        return;
    }
    // Starts with all groups off. If none is selected in the list, the sheet comes out with
    // headings and numbers but no proverbs.
    GroupSelection groups{};
    for (int group = 1; group <= WorksheetGroupCount; ++group)
        groups[size_t(group - 1)] = List1->item(group - 1)->isSelected();
    worksheetHandOff() =
        buildWorksheet(questionTable(), groups, selectedMode(), Check1->isChecked(), Check2->isChecked());
}
