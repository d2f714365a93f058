#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The criteria editor's working copy of the criteria file: row 0 the titles, row k the
// twelve values of level k as typed, column 0 the level number. It knows the current cell,
// the cells changed by typing (shown yellow) and the modified mark; nothing reaches the
// file before the rows are saved.
class CriteriaGrid {
public:
    static constexpr int Columns = 13;
    static constexpr int LastColumn = 12;
    enum class Move { Up, Down, Left, Right };

    // Rebuilds the rows from the criteria file, dropping its title line. Changed cells are
    // forgotten; the modified mark stays. Throws platform::FileError.
    void reload(const QString &path);

    int rowCount() const { return int(m_cells.size()); }
    int levelRows() const { return rowCount() - 1; }
    QString text(int row, int column) const;
    // Typed over since the last reload.
    bool isChanged(int row, int column) const;
    bool modified() const { return m_modified; }
    void clearModified() { m_modified = false; }

    int currentRow() const { return m_row; }
    int currentColumn() const { return m_column; }
    // The last row of the selection in the current column.
    int selectionEnd() const { return m_selectionEnd; }
    // Makes the cell current, kept inside the level rows and columns 1..12.
    void setCurrent(int row, int column);
    void move(Move move);

    // The edit box over the current cell now holds text: a text that differs from the cell
    // marks it changed, and the cell takes it.
    void typed(const QString &text);
    // Extends the selection one row down, unless it ends on the last row, and writes text
    // into the current column from the current row to the selection's end. The copies are
    // not marked as changes.
    void copyDown(const QString &text);

    // Row 0 the file's titles, then each level's twelve cells, as saveCriteria takes them.
    QList<QStringList> fileRows() const;
    // The same rows as the file had them at the last reload.
    QList<QStringList> keptRows() const;

private:
    static QList<QStringList> withoutLevelColumn(const QVector<QStringList> &cells);

    QVector<QStringList> m_cells; // [row][column 0..12]
    QVector<QStringList> m_kept;  // as reloaded
    QVector<QVector<bool>> m_changed;
    bool m_modified = false;
    int m_row = 0;
    int m_column = 0;
    int m_selectionEnd = 0;
};
