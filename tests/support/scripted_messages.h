#pragma once

#include "platform/messages.h"

#include <QList>
#include <QStringList>
#include <deque>

// Answers message boxes from a script and records every request and the end of the
// program, so tests see what a user would have seen. Installs itself for its lifetime.
class ScriptedMessages : public platform::MessageService {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    // Answers given in order; when none is left, the default answer (OK / Yes) is given.
    void answer(platform::MessageAnswer next) { m_answers.push_back(next); }

    platform::MessageAnswer show(const platform::MessageRequest &request) override;
    void endProgram(int exitCode) override;
    // Kept here instead of on standard error, where they would read like a failing test.
    void writeStopLine(const QString &line) override { stopLines.append(line); }

    QList<platform::MessageRequest> shown;
    QStringList stopLines;
    bool ended = false;
    int exitCode = 0;

private:
    std::deque<platform::MessageAnswer> m_answers;
};
