#include "print/worksheet_print_form.h"

#include "core/shared_state.h"
#include "platform/printing.h"
#include "print/canvas_preview.h"
#include "print/worksheet_printing.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>

using platform::addControl;

namespace {

constexpr unsigned FormColour = 0xC0FFC0;
constexpr unsigned WaitColour = 0xFFFFC0;
constexpr int PreviewLeft = 3690;
constexpr int PreviewTop = 315;

QPushButton *button(QWidget *parent, const QString &name, const QString &text, int top)
{
    auto *b = addControl<QPushButton>(parent, name, 135, top, 870, 420);
    b->setText(text);
    platform::setDesignFont(b, CanvasFont, 9.75, platform::FontStyle::Bold);
    return b;
}

} // namespace

WorksheetPrintForm::WorksheetPrintForm()
{
    setObjectName(QStringLiteral("frmPrint"));
    platform::setBackColor(this, FormColour);
    Picture5 = addControl<QWidget>(this, QStringLiteral("Picture5"), 0, 0, 0, 0);
    platform::setBackColor(Picture5, FormColour);
    Command9 = button(Picture5, QStringLiteral("Command9"), QStringLiteral("印刷"), 1575);
    Command8 = button(Picture5, QStringLiteral("Command8"), QStringLiteral("印刷中止"), 2115);
    Picture1 = new CanvasPreview(Picture5);
    Picture1->setObjectName(QStringLiteral("Picture1"));

    Picture4 = addControl<QWidget>(Picture5, QStringLiteral("Picture4"), 4590, 4455, 6720, 1950);
    platform::setBackColor(Picture4, WaitColour);
    auto *waiting = addControl<QLabel>(Picture4, QStringLiteral("Label1"), 0, 0, 6720, 1950);
    waiting->setText(QStringLiteral("印刷中　しばらくお待ちください"));
    waiting->setAlignment(Qt::AlignCenter);
    platform::setDesignFont(waiting, CanvasFont, 21.75);
    Picture4->hide();

    connect(Command9, &QPushButton::clicked, this, &WorksheetPrintForm::printPages);
    // Nothing is left to abort: a print is sent whole before the form takes a click again.
    connect(Command8, &QPushButton::clicked, this, [this] { platform::forms().unload(this); });
}

WorksheetPrintForm::~WorksheetPrintForm() = default;

void WorksheetPrintForm::onLoad()
{
    const WorksheetHandOff &sheet = sharedState().worksheet;
    if (sheet.AutoPrint == 1) {
        Command9->hide();
        Command8->hide();
    }
    m_portrait = sheet.PortraitSwitch == 1;
    canvasSetup();
}

void WorksheetPrintForm::onActivate()
{
    const WorksheetHandOff &sheet = sharedState().worksheet;
    platform::placeTwips(Picture5, 0, 0, platform::DesignScreenWidth, platform::DesignScreenHeight);
    Picture1->setVisible(sheet.NoPreview != 1);
    Picture4->setVisible(sheet.NoPreview == 1);
    // Drawn afresh each time: the preview always shows the sheet handed over last.
    layoutDispatch();
    if (sheet.AutoPrint == 1) {
        Command9->hide();
        Command8->hide();
        printPages();
        platform::forms().unload(this);
    }
}

void WorksheetPrintForm::canvasSetup()
{
    const WorksheetHandOff &sheet = sharedState().worksheet;
    m_measure = platform::jobPrinter(
        {QPageSize::A4, m_portrait ? QPageLayout::Portrait : QPageLayout::Landscape, sheet.PrintCopies});
    m_canvas.canvasSetup(CanvasKind::Preview, m_portrait, *m_measure);
    const QSizeF size = m_canvas.previewSize();
    platform::placeTwips(Picture1, PreviewLeft, PreviewTop, qRound(size.width()), qRound(size.height()));
    Picture1->clear();
}

void WorksheetPrintForm::layoutDispatch()
{
    const WorksheetHandOff &sheet = sharedState().worksheet;
    if (m_portrait != (sheet.PortraitSwitch == 1)) {
        m_portrait = sheet.PortraitSwitch == 1;
        canvasSetup();
    }
    ::layoutDispatch(m_canvas, sheet);
    Picture1->showPage(m_canvas.page());
}

void WorksheetPrintForm::printPages()
{
    const WorksheetHandOff &sheet = sharedState().worksheet;
    Picture4->show();
    Picture4->raise();
    platform::yield();
    platform::PrintRun run(sharedState().DataRoot, QStringLiteral("印刷"));
    run.beginJob(WorksheetJobName, worksheetPaper(sheet));
    if (QPainter *painter = run.painter()) printWorksheetPage(m_canvas, sheet, *painter, run.printer());
    run.endJob();
    // Back on the preview, which shows the same sheet again.
    canvasSetup();
    layoutDispatch();
    Picture4->setVisible(sheet.NoPreview == 1);
    run.finish();
}
