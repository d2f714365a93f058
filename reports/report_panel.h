#pragma once

#include "reports/report_rankings.h"
#include "reports/student_report.h"

#include <QList>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStringListModel;
class ReportSurface;
namespace platform {
class PrintRun;
}

// The report panel of the level menu: the students and levels to report, the report area
// that shows their blocks, and printing. The level menu owns and places it.
class ReportPanel : public QWidget {
    Q_OBJECT
public:
    // What the panel reads of the level menu.
    struct MenuState {
        std::function<QString()> gradeFilter;       // the grade box's text
        std::function<RankingBasis()> rankingBasis; // the points view's last choice
        QProgressBar *progress = nullptr;           // steps through the results file
    };
    ReportPanel(QWidget *form, MenuState menu);

    // For the personal time view: the roster list afresh, the levels "1" .. LevelCount, the
    // signed-in student as the one reported.
    void prepareSelection();
    // "グラフ": the signed-in student's report of the first three levels on the screen.
    void openForCurrentStudent();
    // "印刷" is shown to teachers only.
    void setPrintAllowed(bool allowed);

    // Reports every student selected in the roster list, or the selected student when
    // none is; on the screen the last one stays.
    void reportForSelection(ReportKind kind);

protected:
    // Tab and Backtab go round the panel's own controls: the level menu's behind it are out
    // of reach while it is open.
    bool focusNextPrevChild(bool next) override;

private:
    void showReport(ReportKind kind, platform::PrintRun *run);
    void turnPage(int by);
    void showPageControls();
    // After a print the focus leaves "印刷", so that Enter cannot print the same again.
    void focusSelection();
    void selectionClicked();
    ReportSources sources() const;
    std::vector<bool> selectedLevels() const;

    MenuState m_menu;
    int m_student = 0;
    int m_firstLevel = 1;
    LevelFiguresBook m_figures;
    bool m_reporting = false;
    std::array<bool, 2> m_pending{}; // by kind: asked for while a report was under way
    bool m_selecting = false;        // selections the panel makes itself draw nothing

    ReportSurface *Picture12;
    QListView *List2;
    QStringListModel *rosterRows;
    QList<qint16> m_rosterStudents; // the student of each row of the roster list
    QPushButton *Command25;
    QLabel *Label27;
    QListView *List3;
    QStringListModel *levelRows;
    std::array<QPushButton *, 2> Command24; // "表示", "印刷"
    QPushButton *Command18;
    QLabel *pageLabel;         // "1 / 3"
    QPushButton *previousPage; // "前へ"
    QPushButton *nextPage;     // "次へ"
};
