/*
 * Shows the installed drills as buttons and runs one at a time as a child process. Clicks and
 * number keys both lead to startProgram, which hides the form once the program is up; the
 * process's finished signal leads to comeBack, which lists the programs afresh and shows the form
 * again. m_running is set from the start attempt until the program ends or fails to start, and
 * blocks a second start. m_programs and m_buttons are rebuilt together, so a button's number minus
 * one is its index in both.
 */
#include "tools/program_menu/program_menu_form.h"

#include "platform/fonts.h"
#include "platform/messages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Number keys 1..9 choose a program; more are reached with the arrow keys or Tab.
constexpr int KeyedPrograms = 9;

QFont menuFont(int pixels, bool bold = false)
{
    QFont font;
    font.setFamilies(platform::fontFamilies(QStringLiteral("ＭＳ Ｐゴシック")));
    font.setPixelSize(std::max(pixels, 10));
    font.setBold(bold);
    return font;
}

} // namespace

ProgramMenuForm::ProgramMenuForm(const QString &menuFolder, QWidget *parent)
    : QWidget(parent), m_menuFolder(menuFolder)
{
    setObjectName(QStringLiteral("ProgramMenu"));
    setWindowTitle(QStringLiteral("プログラムメニュー"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xE8, 0xF4, 0xE0));
    setPalette(colours);

    auto *page = new QVBoxLayout(this);
    m_title = new QLabel(QStringLiteral("プログラムメニュー"), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    page->addWidget(m_title);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("hint"));
    m_hint->setAlignment(Qt::AlignCenter);
    page->addWidget(m_hint);
    // This stretch and the one after the list share the spare height, which keeps the buttons in
    // the middle.
    page->addStretch(1);
    m_list = new QVBoxLayout;
    page->addLayout(m_list);
    page->addStretch(1);
    m_end = new QPushButton(QStringLiteral("終了(0)"), this);
    m_end->setObjectName(QStringLiteral("endButton"));
    connect(m_end, &QPushButton::clicked, this, &ProgramMenuForm::confirmEnd);
    page->addWidget(m_end, 0, Qt::AlignHCenter);
    // Must come last: it fills m_list and sets text, sizes and focus on the widgets made above.
    refresh();
}

ProgramMenuForm::~ProgramMenuForm()
{
    // A program started from here runs on after the menu.
    if (m_running) {
        // As a child, the QProcess would be destroyed with the form, and its destructor kills the
        // running program. The disconnect keeps finished from calling comeBack on a destroyed
        // form.
        m_running->disconnect(this);
        m_running->setParent(nullptr);
    }
}

void ProgramMenuForm::showOnWholeScreen()
{
    // Changing a window flag hides a visible window, so showing it has to come afterwards.
    setWindowFlag(Qt::FramelessWindowHint);
    setGeometry(screen()->geometry());
    showFullScreen();
    activateWindow();
}

void ProgramMenuForm::confirmEnd()
{
    if (platform::messageBox(QStringLiteral("プログラムメニューを終わりますか？"), QStringLiteral("終了"),
                             platform::MessageButtons::YesNo,
                             platform::MessageIcon::Question) == platform::MessageAnswer::Yes)
        close();
}

void ProgramMenuForm::refresh()
{
    // Deleting a button also takes it out of the layout. For that reason refresh must not be
    // called from within a program button's own click.
    for (QPushButton *button : m_buttons) delete button;
    m_buttons.clear();
    m_programs = familyProgramsBeside(m_menuFolder);
    for (size_t i = 0; i < m_programs.size(); ++i) {
        // Numbers count from 1: the first program may read "ことわざ(1)", while the tenth shows its
        // title alone, since no single digit key reaches it.
        const int number = int(i) + 1;
        const QString caption = number <= KeyedPrograms
                                    ? QStringLiteral("%1(%2)").arg(m_programs[i].title).arg(number)
                                    : m_programs[i].title;
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("programButton%1").arg(number));
        connect(button, &QPushButton::clicked, this, [this, number] { startProgram(number); });
        m_list->addWidget(button, 0, Qt::AlignHCenter);
        m_buttons.push_back(button);
    }
    m_hint->setText(m_programs.empty() ? QStringLiteral("プログラムがありません")
                                       : QStringLiteral("番号のキーでも選べます"));
    // New buttons have no menu font or size yet, and no resize event may follow. Focus then goes
    // to the first program, or to the end button when the list is empty, so Enter works at once.
    applySizes();
    (m_buttons.empty() ? m_end : m_buttons.front())->setFocus();
}

bool ProgramMenuForm::startProgram(int number)
{
    // Number keys arrive here unchecked: with three programs, key 7 is refused by the range test.
    if (m_running || number < 1 || number > int(m_programs.size())) return false;
    const FamilyProgram &chosen = m_programs[size_t(number - 1)];
    m_running = new QProcess(this);
    m_running->setWorkingDirectory(chosen.folder);
    m_running->setProgram(chosen.program);
    m_running->start();
    // Blocks until the program has started or failed. The error text is copied before the process
    // is deleted, and m_running is cleared so that another program can be chosen.
    if (!m_running->waitForStarted()) {
        const QString problem = m_running->errorString();
        delete m_running;
        m_running = nullptr;
        platform::messageBox(
            QStringLiteral("プログラムを起動できません: %1\n%2").arg(chosen.program, problem),
            QStringLiteral("注意"), platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        return false;
    }
    // Connected only after a successful start, so a failed one never reaches comeBack.
    connect(m_running, &QProcess::finished, this, &ProgramMenuForm::comeBack);
    hide();
    return true;
}

void ProgramMenuForm::comeBack()
{
    // This runs inside the process's own finished signal, so the object may only be deleted later,
    // from the event loop.
    m_running->deleteLater();
    m_running = nullptr;
    refresh();
    showOnWholeScreen();
    emit programEnded();
}

void ProgramMenuForm::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (text == u"0" || event->key() == Qt::Key_Escape) {
        confirmEnd();
        return;
    }
    // A digit is used up here even when no program has that number.
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'9') {
        startProgram(text[0].digitValue());
        return;
    }
    // Outside a dialog a QPushButton reacts to Space but not to Enter, so the focused button is
    // clicked from here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
            button->click();
            return;
        }
    }
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        focusNextPrevChild(event->key() == Qt::Key_Down);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProgramMenuForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySizes();
}

// Everything grows with the screen: large buttons that a pupil hits at once.
void ProgramMenuForm::applySizes()
{
    // Sizes are multiples of a 24th of the height. At 1920 x 1080 the unit is 45: title 90 pixels,
    // program buttons 960 x 135 with 67 pixel text, end button 480 x 135. The lower limits keep
    // the unit at 20 or more in a small window.
    const int unit = std::max(height(), 480) / 24;
    m_title->setFont(menuFont(unit * 2, true));
    m_hint->setFont(menuFont(unit));
    const QSize button(std::max(width(), 640) / 2, unit * 3);
    for (QPushButton *b : m_buttons) {
        b->setFont(menuFont(unit * 3 / 2, true));
        b->setFixedSize(button);
    }
    m_end->setFont(menuFont(unit * 3 / 2));
    m_end->setFixedSize(button.width() / 2, button.height());
    // Places the resized widgets now instead of waiting for the next layout event.
    layout()->activate();
}
