/*
 * Builds the exception's texts from one pair of helpers, so what() in UTF-8 and message() always
 * say the same.
 */
#include "platform/file_error.h"

namespace platform {

static QString locatedProblem(const QString &problem, int line)
{
    return line > 0 ? QStringLiteral("%1 行目: ").arg(line) + problem : problem;
}

static QString composeMessage(const QString &path, const QString &problem, int line)
{
    return QStringLiteral("ファイル: %1\n").arg(path) + locatedProblem(problem, line);
}

// The base class is initialised first, so the text is composed before path and problem are moved
// into the members.
FileError::FileError(QString path, QString problem, int line)
    : std::runtime_error(composeMessage(path, problem, line).toStdString()), m_path(std::move(path)),
      m_problem(std::move(problem)), m_line(line)
{}

QString FileError::message() const
{
    return composeMessage(m_path, m_problem, m_line);
}

QString FileError::problemAtLine() const
{
    return locatedProblem(m_problem, m_line);
}

} // namespace platform
