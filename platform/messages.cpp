#include "platform/messages.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// Used by the command-line tools and before the window system is up.
class ConsoleMessages : public MessageService {
public:
    MessageAnswer show(const MessageRequest &request) override
    {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(request.title), qUtf8Printable(request.text));
        // Nobody can answer here, so the cautious choice is taken.
        switch (request.buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        default:
            return MessageAnswer::Cancel;
        }
    }
    void endProgram(int exitCode) override
    {
        if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(exitCode);
        else
            std::exit(exitCode);
    }
};

ConsoleMessages consoleMessages;
MessageService *current = &consoleMessages;
bool ending = false;

} // namespace

void installMessageService(MessageService *service)
{
    current = service ? service : &consoleMessages;
}

MessageAnswer messageBox(const MessageRequest &request)
{
    return current->show(request);
}

MessageAnswer messageBox(const QString &text, const QString &title, MessageButtons buttons, MessageIcon icon)
{
    return messageBox(MessageRequest{text, title, buttons, icon});
}

void endProgram(int exitCode)
{
    if (ending) return;
    ending = true;
    current->endProgram(exitCode);
}

bool programEnding()
{
    return ending;
}

void clearProgramEnding()
{
    ending = false;
}

void stopOnFileError(const FileError &error)
{
    messageBox(error.message(), QStringLiteral("ファイルエラー"), MessageButtons::Ok, MessageIcon::Critical);
    endProgram(1);
}

} // namespace platform
