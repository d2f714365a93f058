#pragma once

#include "menu/level_menu_rules.h"
#include "reports/list_lines.h"

#include <QList>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QScrollBar;
class QWidget;
class ResultListModel;
struct ProgramProfile;
namespace platform {
class Form;
}

// The level menu's strip of level columns and the scroll bar under it. Each column holds
// the level's start button, the student's counters, the class's result list and the
// level's criteria. The strip shows as many whole columns as the screen's width takes.
class LevelColumnStrip {
public:
    // The columns of the profile's levels 1..LevelCount on the form, named as its level
    // table names them; startLevel(level, fromLevelName) runs when a start button is clicked.
    LevelColumnStrip(platform::Form *form, const ProgramProfile &levels,
                     std::function<void(int, bool)> startLevel);
    // The columns go with the strip.
    ~LevelColumnStrip();
    LevelColumnStrip(const LevelColumnStrip &) = delete;
    LevelColumnStrip &operator=(const LevelColumnStrip &) = delete;

    int levelCount() const { return int(m_columns.size()); }
    // Whether the columns are those of this level table: a strip built ahead of the sign-in
    // is kept only when they are.
    bool builtFor(const ProgramProfile &levels) const;
    // The level whose name cell this is, or 0.
    int levelOfName(const QObject *cell) const;

    // Places the columns from LevelMenuScroll on, for the form's current screen; keeps
    // LevelMenuScroll within the bar's range.
    void place();
    // What the columns show from the load on: the recent window of the signed-in student as
    // the summaries hold it now, and the level's criteria.
    void fillLoadTexts();
    // Renders ahead the glyphs of what the columns' cells and lists will show: their fixed
    // words, digits and marks, and the names of the class.
    void cacheGlyphsOfLoadedTexts(const QString &classNames) const;
    // Counters and grey cells for the signed-in student; practice levels show no more than
    // their name and start button.
    void fillTexts();
    void applyButtons(const LevelButtons &buttons);
    void setAllStartButtons(bool enabled);
    bool startEnabled(int level) const;
    void focusStartButton(int level);

    // The result lists.
    void setLines(int level, ListLines lines);
    void clearLists();
    void showLists();
    void hideLists();

private:
    struct Column {
        QLabel *Label1;        // level number
        QLabel *Label3;        // level name
        QPushButton *Command4; // start
        QLineEdit *Text1;      // "やりすぎ禁止" over the start button
        QLabel *Label9;        // "今日"
        QLabel *Label10;       // "今まで"
        QLabel *Label14;       // today's count and points
        QLabel *Label15;       // count and points so far
        QLabel *Label8;        // the recent window
        QListView *List5;      // the level's result list
        ResultListModel *lines;
        QLabel *Label7;    // the level's criteria
        QString levelName; // as the level table named the level when the column was made

        // Rows 3 to 7, which a practice level does not show.
        std::array<QWidget *, 7> cellsBelowButton() const;
    };

    void createColumn(int level, const QString &name);
    void scrollLevels(int value);
    bool isPractice(int level) const;
    Column &column(int level) { return m_columns[level - 1]; }

    platform::Form *m_form;
    std::function<void(int, bool)> m_startLevel;
    QList<Column> m_columns; // level i at i - 1
    QScrollBar *HScroll1;
};
