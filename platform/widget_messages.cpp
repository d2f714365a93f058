/*
 * Shows message requests as modal Qt boxes and ends the program on demand. A request's buttons and
 * icon are translated to Qt's values, the box runs over the form manager's stage, and the button
 * pressed is translated back to an answer. The object registers itself as the message service when
 * built and clears that registration when destroyed.
 */
#include "platform/widget_messages.h"

#include "platform/form_manager.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <cstdlib>

namespace platform {
namespace {

QMessageBox::StandardButtons standardButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Whatever is not Cancel, Yes or No counts as Ok.
MessageAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return MessageAnswer::Ok;
    }
}

} // namespace

WidgetMessages::WidgetMessages()
{
    installMessageService(this);
}

WidgetMessages::~WidgetMessages()
{
    // Clears the registration so the service pointer does not outlive this object.
    installMessageService(nullptr);
}

MessageAnswer WidgetMessages::show(const MessageRequest &request)
{
    // Without a form manager the box has no parent and stands as a window of its own.
    QWidget *parent = FormManager::instance() ? FormManager::instance()->stage() : nullptr;
    QMessageBox box(boxIcon(request.icon), request.title, request.text, standardButtons(request.buttons),
                    parent);
    // The button texts of a Japanese desktop.
    const std::pair<QMessageBox::StandardButton, QString> texts[] = {
        {QMessageBox::Cancel, QStringLiteral("キャンセル")},
        {QMessageBox::Yes, QStringLiteral("はい(&Y)")},
        {QMessageBox::No, QStringLiteral("いいえ(&N)")},
    };
    // The box has no button object for a choice that was not requested, so those texts are
    // skipped; Ok keeps Qt's own text.
    for (const auto &[button, text] : texts)
        if (QAbstractButton *shown = box.button(button)) shown->setText(text);
    return answerOf(box.exec());
}

void WidgetMessages::endProgram(int exitCode)
{
    // Forms are unloaded first, while the application still exists, because std::exit below does
    // not return.
    if (FormManager *manager = FormManager::instance()) manager->unloadAll();
    // QCoreApplication::exit only has an effect on a running event loop; before one has started,
    // the process must be ended directly.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
    else
        std::exit(exitCode);
}

} // namespace platform
