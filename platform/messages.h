#pragma once

#include "platform/file_error.h"

#include <QString>

namespace platform {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

// Message boxes and ending the program. The program installs one that shows real message
// boxes; tests install one that answers from a script and records what was asked.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(const MessageRequest &request) = 0;
    // Unload every form and leave the program with this exit code.
    virtual void endProgram(int exitCode) = 0;
    // Writes the one-line account of a message that ends the program to standard error.
    virtual void writeStopLine(const QString &line);
};

// Installs a service; nullptr restores the console service (stderr and process exit).
void installMessageService(MessageService *service);

MessageAnswer messageBox(const MessageRequest &request);
MessageAnswer messageBox(const QString &text, const QString &title,
                         MessageButtons buttons = MessageButtons::Ok, MessageIcon icon = MessageIcon::None);

// Ends the program. Callers return at once afterwards; code that runs on must check
// programEnding() before it touches files or forms again.
void endProgram(int exitCode);
bool programEnding();
// For tests that end the program more than once in one process.
void clearProgramEnding();

// A message after which the program cannot go on. Besides its box it goes to standard
// error as one line, so that a station started from a terminal or as a service says why it
// stopped, even while the box waits for a click; then the program ends with the exit code.
// file is the file the problem is about, empty when there is none.
void stopProgram(const MessageRequest &box, const QString &file, int exitCode = 1);
// That line: "title: file: problem", or "title: problem" without a file; line breaks of
// the problem become spaces.
QString stopLine(const QString &title, const QString &file, const QString &problem);

// The same message box for a file the screen can do without: the program goes on.
void showFileError(const FileError &error);

// A data file the program cannot work without: one message box naming the file and the
// problem, then the program ends with exit code 1.
void stopOnFileError(const FileError &error);

} // namespace platform
