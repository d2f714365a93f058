/*
 * Shows message boxes and ends the program through one replaceable service, which is the console
 * until another is installed. The free functions pass their work to the current service. The fatal
 * paths share stop, which writes a line, shows the box and then ends the program. A flag shared by
 * these paths records that the end has begun, and callers that run on can query it.
 */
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
        // QCoreApplication::exit only has an effect on a running event loop, and it returns to the
        // caller. Without a loop the process has to be left directly.
        if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(exitCode);
        else
            std::exit(exitCode);
    }
    // The box itself went to standard error already.
    void writeStopLine(const QString &) override {}
};

ConsoleMessages consoleMessages;
MessageService *current = &consoleMessages;
bool ending = false;

void stop(const MessageRequest &box, const QString &line, int exitCode)
{
    // The line goes out before the box because show may block until somebody clicks.
    current->writeStopLine(line);
    current->show(box);
    endProgram(exitCode);
}

} // namespace

void MessageService::writeStopLine(const QString &line)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

void installMessageService(MessageService *service)
{
    // Only the pointer is kept, so the service must outlive its use here.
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
    // The flag is set before the service runs, so a nested or repeated call returns here and the
    // first exit code stands.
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

QString stopLine(const QString &title, const QString &file, const QString &problem)
{
    QString line = title + QStringLiteral(": ");
    if (!file.isEmpty()) line += file + QStringLiteral(": ");
    // "\r\n" is replaced first so that it gives one space; replacing its two characters singly
    // would give two.
    line += QString(problem)
                .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                .replace(u'\n', u' ')
                .replace(u'\r', u' ');
    return line;
}

void stopProgram(const MessageRequest &box, const QString &file, int exitCode)
{
    stop(box, stopLine(box.title, file, box.text), exitCode);
}

namespace {

MessageRequest fileErrorBox(const FileError &error)
{
    return {error.message(), QStringLiteral("ファイルエラー"), MessageButtons::Ok, MessageIcon::Critical};
}

} // namespace

void showFileError(const FileError &error)
{
    messageBox(fileErrorBox(error));
}

void stopOnFileError(const FileError &error)
{
    const MessageRequest box = fileErrorBox(error);
    stop(box, stopLine(box.title, error.path(), error.problemAtLine()), 1);
}

} // namespace platform
