/*
 * Converts the text to UTF-8 for the platform's stream writer and, on failure, reports the error
 * text it filled in.
 */
#include "tools/kotowaza_data/tool_output.h"

#include "platform/atomic_write.h"
#include "tools/kotowaza_data/tool_text.h"

#include <cstdio>

bool printOut(const QString &text)
{
    QString error;
    if (platform::writeToStream(stdout, text.toUtf8(), error)) return true;
    const QString line = toolText("kotowaza-data: cannot write to standard output: %1").arg(error) + u'\n';
    std::fputs(line.toUtf8().constData(), stderr);
    std::fflush(stderr);
    return false;
}
