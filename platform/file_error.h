#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A data file that cannot be used as it is: missing, short, malformed or not CP932.
// The text names the file (and the line, where one is known) so a teacher can mend it.
class FileError : public std::runtime_error {
public:
    FileError(QString path, QString problem, int line = 0);

    const QString &path() const { return m_path; }
    const QString &problem() const { return m_problem; }
    int line() const { return m_line; }
    // The text shown to the user.
    QString message() const;
    // The problem, after "N 行目: " where the line is known.
    QString problemAtLine() const;

private:
    QString m_path;
    QString m_problem;
    int m_line;
};

// The file itself cannot be read: missing, refused by the system, not a regular file or
// larger than its format allows. Its contents were never looked at.
class UnreadableFileError : public FileError {
public:
    using FileError::FileError;
};

} // namespace platform
