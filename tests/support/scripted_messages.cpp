/*
 * Stands in as the platform's message service and clears the program-ending state at both ends of
 * its life, so that one test's ending does not carry over into the next.
 */
#include "tests/support/scripted_messages.h"

ScriptedMessages::ScriptedMessages()
{
    platform::clearProgramEnding();
    platform::installMessageService(this);
}

ScriptedMessages::~ScriptedMessages()
{
    platform::installMessageService(nullptr);
    platform::clearProgramEnding();
}

platform::MessageAnswer ScriptedMessages::show(const platform::MessageRequest &request)
{
    shown.append(request);
    if (!m_answers.empty()) {
        const auto next = m_answers.front();
        m_answers.pop_front();
        return next;
    }
    return request.buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::Yes
                                                              : platform::MessageAnswer::Ok;
}

void ScriptedMessages::endProgram(int code)
{
    // Only notes the end and returns, so the caller runs on.
    ended = true;
    exitCode = code;
}
