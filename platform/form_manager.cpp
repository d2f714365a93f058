#include "platform/form_manager.h"

#include "platform/caption_fit.h"
#include "platform/form_layout.h"
#include "platform/messages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace platform {

// The one full-screen window. It paints the margins around the working screen.
class Stage : public QWidget {
public:
    explicit Stage(FormManager &manager)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_manager(manager)
    {
        setWindowTitle(QStringLiteral("ことわざ"));
    }
    QColor margins;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), margins); }
    void resizeEvent(QResizeEvent *) override { m_manager.stageResized(); }
    // Closing the window from outside (window manager, session end) ends the program the
    // same way its own buttons do.
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        endProgram(0);
    }

private:
    FormManager &m_manager;
};

namespace {

FormManager *theManager = nullptr;
// The design area of the scale a form was prepared at.
constexpr const char *PreparedProperty = "preparedDesignArea";
// The image that prepare() draws each control into; see there.
constexpr QSize ScratchSize(64, 64);

} // namespace

Form::Form()
{
    setAutoFillBackground(true);
}

void Form::resizeEvent(QResizeEvent *)
{
    layOutForm(this, currentScale());
}

DialogForm::DialogForm(int widthTwips, int heightTwips) : m_designSize(widthTwips, heightTwips)
{
    // Fixed single border without minimise, maximise or close buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
}

void DialogForm::resizeEvent(QResizeEvent *)
{
    layOutForm(this, currentScale());
}

FormManager::FormManager() : m_stage(new Stage(*this))
{
    theManager = this;
    // The scale is known before the first form loads, so its controls are placed once.
    m_stage->setGeometry(QGuiApplication::primaryScreen()->geometry());
    stageResized();
    QCoreApplication::instance()->installEventFilter(this);
}

FormManager::~FormManager()
{
    QCoreApplication::instance()->removeEventFilter(this);
    unloadAll();
    delete m_stage; // with it the unloaded forms that wait for deletion
    theManager = nullptr;
}

FormManager *FormManager::instance()
{
    return theManager;
}

QWidget *FormManager::stage() const
{
    return m_stage;
}

FormManager::Entry *FormManager::entryOf(const FormLifecycle *form)
{
    auto it =
        std::find_if(m_loaded.begin(), m_loaded.end(), [form](const Entry &e) { return e.form == form; });
    return it == m_loaded.end() ? nullptr : &*it;
}

bool FormManager::isLoaded(const FormLifecycle *form) const
{
    return std::any_of(m_loaded.begin(), m_loaded.end(), [form](const Entry &e) { return e.form == form; });
}

void FormManager::adopt(FormLifecycle *form)
{
    QWidget *widget = form->formWidget();
    if (auto *dialog = qobject_cast<DialogForm *>(widget)) {
        dialog->setParent(m_stage, dialog->windowFlags()); // stays a window, centred over the stage
        dialog->setFixedSize(m_scale.size(dialog->designSize().width(), dialog->designSize().height()));
    } else {
        widget->setParent(m_stage);
        widget->setGeometry(formArea(widget));
    }
    // A form prepared at this scale and size is laid out already.
    const bool prepared = widget->property(PreparedProperty) == QVariant(m_scale.designArea()) &&
                          widget->geometry() == formArea(widget);
    widget->setProperty(PreparedProperty, {});
    if (!prepared) layOutForm(widget, m_scale);
    m_loaded.push_back({form, true, false});
    form->onLoad();
    Entry *entry = entryOf(form);
    if (!entry) return; // it unloaded itself
    entry->loading = false;
    if (entry->activationPending) {
        entry->activationPending = false;
        activate(form);
    }
}

void FormManager::show(Form *form)
{
    if (!isLoaded(form)) return;
    const bool wasCurrent = current() == form;
    std::erase(m_shown, form);
    m_shown.push_back(form);
    present();
    if (!wasCurrent) activate(form);
}

void FormManager::prepare(Form *form) const
{
    form->setGeometry(formArea(form));
    layOutForm(form, m_scale);
    form->setProperty(PreparedProperty, m_scale.designArea());
    form->ensurePolished();
    // Drawing each control once, each on its own so that none hides another, loads the
    // fonts and leaves the glyphs of their texts in the font cache for the first paint. The
    // drawing is clipped to a small scratch image: every glyph drawn is rendered into the
    // cache all the same, and a screen-sized image would add its 3 MB to the memory peak.
    QImage scratch(ScratchSize, QImage::Format_ARGB32_Premultiplied);
    for (QWidget *control : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!control->isHidden()) control->render(&scratch);
}

void FormManager::present()
{
    for (Form *form : m_shown)
        if (form != current()) form->hide();
    Form *top = current();
    if (!top) {
        m_stage->hide();
        return;
    }
    m_stage->margins = top->palette().color(QPalette::Window);
    m_stage->update();
    top->setGeometry(formArea(top));
    top->show();
    top->raise();
    if (!m_stage->isVisible()) {
        m_stage->showFullScreen();
        m_stage->activateWindow();
    }
}

void FormManager::activate(FormLifecycle *form)
{
    Entry *entry = entryOf(form);
    if (!entry || m_unloadingAll) return;
    if (entry->loading) {
        entry->activationPending = true;
        return;
    }
    form->onActivate();
    // Keys go to the working screen, also when the control that had the focus went with
    // the screen before it.
    QWidget *widget = form->formWidget();
    const QWidget *focused = widget->window()->focusWidget();
    if (isLoaded(form) && widget->isVisible() && (!focused || !widget->isAncestorOf(focused)))
        widget->setFocus();
    emit activated(widget);
}

void FormManager::unload(FormLifecycle *form)
{
    Entry *entry = entryOf(form);
    if (!entry) return;
    m_loaded.erase(m_loaded.begin() + (entry - m_loaded.data()));
    QWidget *widget = form->formWidget();
    const bool wasCurrent = current() == widget;
    std::erase_if(m_shown, [widget](Form *shown) { return shown == widget; });
    std::erase_if(m_modal, [widget](DialogForm *open) { return open == widget; });
    form->onUnload();
    widget->hide();
    // Later, not now: a form often unloads itself from one of its own handlers.
    widget->deleteLater();
    if (!wasCurrent) return;
    present();
    if (Form *next = current()) activate(next);
}

void FormManager::unloadAll()
{
    m_unloadingAll = true;
    while (!m_loaded.empty()) unload(m_loaded.back().form);
    m_unloadingAll = false;
}

void FormManager::runModal(DialogForm *dialog)
{
    const QPointer<DialogForm> guard(dialog);
    adopt(dialog);
    if (!isLoaded(dialog)) return;
    // Activated once its modal loop runs, so it is on the screen by then.
    QMetaObject::invokeMethod(
        dialog, [this, dialog] { activate(dialog); }, Qt::QueuedConnection);
    m_modal.push_back(dialog);
    dialog->exec();
    std::erase(m_modal, dialog);
    if (guard) unload(dialog);
    if (Form *working = current()) activate(working);
}

void FormManager::stageResized()
{
    m_scale = TwipsScale::forScreen(m_stage->size());
    for (const Entry &entry : m_loaded) {
        QWidget *widget = entry.form->formWidget();
        if (auto *dialog = qobject_cast<DialogForm *>(widget))
            dialog->setFixedSize(m_scale.size(dialog->designSize().width(), dialog->designSize().height()));
        else
            widget->setGeometry(formArea(widget));
        layOutForm(widget, m_scale);
    }
}

QRect FormManager::formArea(const QWidget *form) const
{
    const QRect design = m_scale.designArea();
    const auto *full = qobject_cast<const Form *>(form);
    if (!full || !full->spansScreenWidth()) return design;
    return QRect(0, design.y(), m_stage->width(), design.height());
}

bool FormManager::isFormWindow(const QWidget *window) const
{
    return window == m_stage || qobject_cast<const DialogForm *>(window);
}

bool FormManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) return offerKey(watched, static_cast<QKeyEvent *>(event));
    // Any other event ends the way of a key press up through the controls.
    m_declinedKey = nullptr;
    if (event->type() == QEvent::Paint) {
        auto *control = qobject_cast<QWidget *>(watched);
        if (control && isFormWindow(control->window())) fitCaption(control);
    }
    return false;
}

bool FormManager::offerKey(QObject *receiver, QKeyEvent *key)
{
    // A key that no control uses goes on to the control's parent: the form has seen it.
    if (key == m_declinedKey) return false;
    auto *control = qobject_cast<QWidget *>(receiver);
    FormLifecycle *form = m_modal.empty() ? static_cast<FormLifecycle *>(current()) : m_modal.back();
    if (!control || !form || control->window() != form->formWidget()->window()) return false;
    if (form->formKey(key)) return true;
    auto *button = qobject_cast<QPushButton *>(control);
    if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
    m_declinedKey = key;
    return false;
}

FormManager &forms()
{
    return *theManager;
}

} // namespace platform
