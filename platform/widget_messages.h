#pragma once

#include "platform/messages.h"

namespace platform {

// The program's message service: real message boxes over the working screen. Ending the
// program unloads every open form, the most recently loaded first, and leaves the event
// loop with the exit code. Installs itself for its lifetime.
class WidgetMessages : public MessageService {
public:
    WidgetMessages();
    ~WidgetMessages() override;

    MessageAnswer show(const MessageRequest &request) override;
    void endProgram(int exitCode) override;
};

} // namespace platform
