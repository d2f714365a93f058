#include "print/worksheet_print_form.h"

#include "core/shared_state.h"
#include "platform/busy_cover.h"
#include "platform/printing.h"
#include "platform/text_controls.h"
#include "print/canvas_preview.h"
#include "print/worksheet.h"
#include "print/worksheet_printing.h"

#include <QPrinter>
#include <QPushButton>

using platform::addButton;
using platform::addControl;

namespace {

constexpr unsigned FormColour = 0xC0FFC0;
constexpr unsigned WaitColour = 0xFFFFC0;
constexpr int PreviewLeft = 3690;
constexpr int PreviewTop = 315;

const QString NextPage = QStringLiteral("次ページ");
const QString PreviousPage = QStringLiteral("前ページ");

// The buttons stand in one column left of the preview.
QRect buttonPlace(int top)
{
    return {135, top, 870, 420};
}

} // namespace

WorksheetPrintForm::WorksheetPrintForm()
{
    setObjectName(QStringLiteral("frmPrint"));
    platform::setBackColor(this, FormColour);
    Picture5 = addControl<QWidget>(this, QStringLiteral("Picture5"), 0, 0, 0, 0);
    platform::setBackColor(Picture5, FormColour);
    const platform::TextStyle buttonText{CanvasFont, 9.75, platform::FontStyle::Bold};
    Command9 = addButton(Picture5, QStringLiteral("Command9"), buttonPlace(1575), QStringLiteral("印刷"),
                         buttonText);
    Command8 = addButton(Picture5, QStringLiteral("Command8"), buttonPlace(2115), QStringLiteral("印刷中止"),
                         buttonText);
    Command10 = addButton(Picture5, QStringLiteral("Command10"), buttonPlace(2655), NextPage, buttonText);
    Command10->hide();
    Picture1 = new CanvasPreview(Picture5);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Takes the focus after a print, so that the key that printed does not print again.
    Picture1->setFocusPolicy(Qt::StrongFocus);

    Picture4 = new platform::BusyCover(Picture5, QStringLiteral("Picture4"), {4590, 4455, 6720, 1950},
                                       {.name = QStringLiteral("Label1"),
                                        .twips = {0, 0, 6720, 1950},
                                        .style = {CanvasFont, 21.75},
                                        .text = QStringLiteral("印刷中　しばらくお待ちください")});
    platform::setBackColor(Picture4, WaitColour);
    Picture4->hide();

    connect(Command9, &QPushButton::clicked, this, &WorksheetPrintForm::printPages);
    connect(Command10, &QPushButton::clicked, this, &WorksheetPrintForm::switchPage);
    // Nothing is left to abort: a print is sent whole before the form takes a click again.
    connect(Command8, &QPushButton::clicked, this, [this] { platform::forms().unload(this); });
}

WorksheetPrintForm::~WorksheetPrintForm() = default;

void WorksheetPrintForm::onLoad()
{
    const WorksheetHandOff &sheet = worksheetHandOff();
    if (sheet.AutoPrint) {
        Command9->hide();
        Command8->hide();
    }
    m_portrait = sheet.PortraitSwitch;
    canvasSetup();
}

void WorksheetPrintForm::onActivate()
{
    const WorksheetHandOff &sheet = worksheetHandOff();
    platform::placeTwips(Picture5, 0, 0, platform::DesignScreenWidth, platform::DesignScreenHeight);
    Picture1->setVisible(!sheet.NoPreview);
    Picture4->setVisible(sheet.NoPreview);
    // Drawn afresh each time, from its first page: the preview always shows the sheet
    // handed over last.
    m_shownPage = 0;
    Command10->setText(NextPage);
    Command10->setVisible(!sheet.AutoPrint && worksheetPages(sheet).size() > 1);
    layoutDispatch();
    Command9->setFocus();
    if (sheet.AutoPrint) {
        Command9->hide();
        Command8->hide();
        printPages();
        platform::forms().unload(this);
    }
}

void WorksheetPrintForm::canvasSetup()
{
    const WorksheetHandOff &sheet = worksheetHandOff();
    m_measure = platform::jobPrinter({platform::PrintedPaper,
                                      m_portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                                      sheet.PrintCopies});
    m_canvas.canvasSetup(CanvasKind::Preview, m_portrait, *m_measure);
    const QSizeF size = m_canvas.previewSize();
    platform::placeTwips(Picture1, PreviewLeft, PreviewTop, qRound(size.width()), qRound(size.height()));
    Picture1->clear();
}

void WorksheetPrintForm::layoutDispatch()
{
    const WorksheetHandOff &sheet = worksheetHandOff();
    if (m_portrait != sheet.PortraitSwitch) {
        m_portrait = sheet.PortraitSwitch;
        canvasSetup();
    }
    const QList<WorksheetHandOff> pages = worksheetPages(sheet);
    ::layoutDispatch(m_canvas, pages[std::min(qsizetype(m_shownPage), pages.size() - 1)]);
    Picture1->showPage(m_canvas.page());
}

void WorksheetPrintForm::switchPage()
{
    m_shownPage = 1 - m_shownPage;
    Command10->setText(m_shownPage == 0 ? NextPage : PreviousPage);
    layoutDispatch();
}

void WorksheetPrintForm::printPages()
{
    const WorksheetHandOff &sheet = worksheetHandOff();
    // Off until the print is done, and the focus on the page rather than on the next button:
    // a second click or Enter meanwhile neither prints again nor closes the form.
    moveFocusOffPrint();
    Command9->setEnabled(false);
    Picture4->show();
    Picture4->raise();
    platform::yield();
    platform::PrintRun run(sharedState().DataRoot, QStringLiteral("印刷"));
    run.beginJob(WorksheetJobName, worksheetPaper(sheet));
    if (QPainter *painter = run.painter())
        printWorksheetPages(m_canvas, sheet, *painter, run.printer(), [&run] { run.newPage(); });
    run.endJob();
    // Back on the preview, which shows the same sheet again.
    canvasSetup();
    layoutDispatch();
    Picture4->setVisible(sheet.NoPreview);
    run.finish();
    Command9->setEnabled(true);
    // The focus stays away from "印刷", so Enter cannot print the sheet twice.
    moveFocusOffPrint();
}

void WorksheetPrintForm::moveFocusOffPrint()
{
    if (Picture1->isVisible())
        Picture1->setFocus();
    else
        setFocus();
}
