#pragma once

#include "platform/forms.h"
#include "reports/result_lists.h"

#include <QList>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;

// The level menu of the signed-in student: one column a level with its start button, the
// student's counters, the class's result list and the level's criteria. Levels open as
// the student clears them; the lists switch between times, points and the student's own
// history.
class LevelMenuForm : public platform::Form {
    Q_OBJECT
public:
    LevelMenuForm();

protected:
    void onLoad() override;
    void onActivate() override;
    bool formKey(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The cells of one level column, top to bottom.
    struct LevelColumn {
        QLabel *Label1;        // level number
        QLabel *Label3;        // level name
        QPushButton *Command4; // start
        QLineEdit *Text1;      // "やりすぎ禁止" over the start button
        QLabel *Label9;        // "今日"
        QLabel *Label10;       // "今まで"
        QLabel *Label14;       // today's count and points
        QLabel *Label15;       // count and points so far
        QLabel *Label8;        // the recent window
        QListWidget *List5;    // the level's result list
        QLabel *Label7;        // the level's criteria

        // Rows 3 to 7, which a practice level does not show.
        std::array<QWidget *, 7> cellsBelowButton() const;
    };

    void createFixedControls();
    void createLevelColumn(int level);
    void placeLevelColumns();
    void fillLevelColumnTexts();
    void updateLevelButtons();
    void showWaitPanel();
    bool levelIsPractice(int level) const;
    LevelColumn &column(int level) { return columns[level - 1]; }
    int levelCount() const { return int(columns.size()); }

    // Starting, leaving and scrolling.
    void startLevel(int level, bool fromLevelName);
    void Command1_Click();
    void HScroll1_Change(int value);

    // The result lists.
    void initialView();
    void selectViewType(int k);
    void selectListMode(int m);
    void gradeChanged();
    void periodChanged(int index);
    void showBestRankings(const ResultLists &lists);
    void showLevelRanking(int level, const ResultLists &lists);
    void showTodayList(const ResultLists &lists);
    void showPeriodList(const ResultLists &lists);
    void showPersonalTimes();
    ResultLists classLists() const;
    void beginLists();
    void fillList(int level, const QStringList &lines);
    void showLevelLists();
    void hideLevelLists();
    void setAllStartButtons(bool enabled);
    // Both bars step once a level.
    void resetProgress();
    void stepProgress();

    bool m_ready = false;
    ViewType m_viewType = ViewType::Points;
    RankingBasis m_rankingBasis = RankingBasis::Total;
    Period m_period = Period::OneMonth;
    bool m_setup = false;
    int m_margin = 0;
    int m_columnWidth = 0;

    QLabel *Label11;
    QLabel *Label12;
    QLabel *Label13;
    QLabel *Label17;
    QLabel *Label18;
    QLabel *Label5;
    QPushButton *Command1;
    QWidget *optionPanel;
    QList<QRadioButton *> Option2; // 0 times, 1 points, 2 personal times
    QWidget *listModePanel;
    QList<QRadioButton *> Option1; // list modes 1..3 at 0..2
    QComboBox *Combo1;
    QComboBox *Combo2;
    QScrollBar *HScroll1;
    QWidget *Picture2;
    QProgressBar *ProgressBar1;
    QWidget *Picture6;
    QProgressBar *ProgressBar2;
    QList<LevelColumn> columns; // level i at i - 1
};
