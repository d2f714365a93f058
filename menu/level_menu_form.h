#pragma once

#include "core/program_profile.h"
#include "menu/level_column_strip.h"
#include "platform/forms.h"
#include "reports/result_lists.h"

#include <QDateTime>
#include <QList>
#include <memory>
#include <optional>
#include <span>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class ReportPanel;
namespace platform {
class BusyCover;
}

// The level menu of the signed-in student: the strip of level columns (each with its start
// button, the student's counters, the class's result list and the level's criteria) under
// the head with the view and list mode buttons. Levels open as the student clears them;
// the lists switch between times, points and the student's own history.
class LevelMenuForm : public platform::Form {
    Q_OBJECT
public:
    // The level columns are those of the level table given; a menu built ahead of the
    // sign-in is given the table the sign-in will fill, and builds its columns anew when
    // it loads only if the table it finds then differs.
    explicit LevelMenuForm(const ProgramProfile &levels = programProfile());

    // For a menu built ahead: renders the glyphs of the texts the sign-in fills in, as far as
    // they are known before it, so that the menu's first paint need not render them.
    void cacheGlyphsOfLoadedTexts() const;

protected:
    void onLoad() override;
    void onActivate() override;
    bool formKey(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createFixedControls();
    void showSeasonColour();
    std::unique_ptr<LevelColumnStrip> makeStrip(const ProgramProfile &levels);
    // What reaches past the design screen on a wide one: the strip and the busy panels.
    void placeWideControls();
    void updateLevelButtons();
    void showWaitPanel();
    bool levelIsPractice(int level) const;
    int levelCount() const { return programProfile().LevelCount; }

    // Starting, leaving and scrolling.
    void startLevel(int level, bool fromLevelName);
    void returnToStudentList();
    // The result lists.
    void initialView();
    void switchView(ViewType view);
    void switchListMode(ListMode mode);
    ListMode checkedListMode() const;
    // Covers the lists while they are built: no start, no way back.
    void coverLists();
    // Builds every level's list as chosen, leaving them covered; false when the program is
    // ending meanwhile.
    bool buildLists(const ListChoice &choice);
    // Builds the lists and shows them.
    void showLists(const ListChoice &choice);
    ListLines levelLines(const ListChoice &choice, int level, const std::optional<ResultLists> &lists,
                         std::span<const ResultRecord> records, const QDateTime &now) const;
    void filterByGrade();
    void choosePeriod(int index);
    ResultLists classLists() const;
    // Only the bar that shows steps; it is painted when the menu yields.
    QProgressBar *visibleProgressBar() const;
    void resetProgress();
    void stepProgress();

    bool m_ready = false;
    // The class's view the list mode buttons choose in; it stays while the student's own
    // history is shown.
    ViewType m_classView = ViewType::Points;
    RankingBasis m_rankingBasis = RankingBasis::Total; // the points rankings' last order
    Period m_period = Period::OneMonth;
    int m_progress = 0;

    QLabel *Label11;
    QLabel *Label12;
    QLabel *Label13;
    QLabel *Label17;
    QLabel *Label18;
    QLabel *Label5;
    QPushButton *Command1;
    QPushButton *Command27; // "印刷": the worksheets
    QWidget *optionPanel;
    QList<QRadioButton *> Option2; // 0 times, 1 points, 2 personal times
    QWidget *listModePanel;
    QList<QRadioButton *> Option1; // list modes 1..3 at 0..2
    QComboBox *Combo1;
    QComboBox *Combo2;
    platform::BusyCover *Picture2;
    QProgressBar *ProgressBar1;
    platform::BusyCover *Picture6;
    QProgressBar *ProgressBar2;
    QPushButton *Command17; // "グラフ": the report panel, from the personal times
    ReportPanel *Picture11;
    QPushButton *Command8; // "データ処理", the teacher's only
    QWidget *Picture7;     // the teacher's key panel
    std::unique_ptr<LevelColumnStrip> strip;
};
