#pragma once

#include <QString>
#include <array>

// A proverb worksheet as its set-up hands it to the page layout: a table of cell texts with
// its column edges and how to print it.
constexpr int WorksheetMaxRows = 15;
constexpr int WorksheetMaxColumns = 6;
struct WorksheetHandOff {
    // Texts by column 1..6 and row 0..15: row 0 the headings, column 1 the question numbers.
    std::array<std::array<QString, WorksheetMaxRows + 1>, WorksheetMaxColumns + 1> WorksheetGrid;
    int WorksheetRows = 0;
    int WorksheetColumns = 0;
    // Entries 1..WorksheetColumns + 1: the left edge of each column as a fraction of the page
    // width; the last entry is the right edge of the table.
    std::array<double, WorksheetMaxColumns + 2> ColumnEdges{};
    int LayoutMode = 0; // 2: the table; anything else draws nothing
    bool PortraitSwitch = true;
    int PrintCopies = 1;
    bool NoPreview = false;
    bool AutoPrint = false;
    // The answers go on a key page of their own after the student's page.
    bool AnswerPage = false;
    // The chosen groups, printed above the table.
    QString WorksheetTitle;
    // The key page, which is marked as the key where the student's page has the name line.
    bool AnswerKey = false;

    // Empty outside the grid.
    QString cell(int column, int row) const
    {
        if (column < 1 || column > WorksheetMaxColumns || row < 0 || row > WorksheetMaxRows) return QString();
        return WorksheetGrid[size_t(column)][size_t(row)];
    }
};

// The worksheet the set-up last built, which the page form previews and prints.
WorksheetHandOff &worksheetHandOff();
