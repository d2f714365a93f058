#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The lines of one result list. A leaderboard of two thousand students keeps only its
// ranked rows and writes a line when the list draws it; attempt lists hold their texts.
class ListLines {
public:
    using Format = std::function<QString(int row)>;

    ListLines() = default;
    explicit ListLines(QStringList lines);
    // count rows, each written by format; markedRow is the row of the student using the
    // program, or -1.
    ListLines(int count, Format format, int markedRow);

    int size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    QString line(int row) const;
    // The row of the student using the program, which the list scrolls into view; -1 when
    // there is none or the list does not follow the student.
    int markedRow() const { return m_markedRow; }
    QStringList toStringList() const;

private:
    int m_count = 0;
    Format m_format;
    int m_markedRow = -1;
};
