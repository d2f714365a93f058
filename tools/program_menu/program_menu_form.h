#pragma once

#include "tools/program_menu/family_programs.h"

#include <QWidget>
#include <vector>

class QLabel;
class QProcess;
class QPushButton;
class QVBoxLayout;

// The family's program menu: one large button for each drill installed beside the menu's
// folder, chosen by click or by its number key, and "終了(0)". A chosen drill is started in its
// own program folder; the menu hides while it runs and comes back when it ends, so a station
// always returns here. "終了(0)", "0" and Esc end the menu once the pupil confirms: in the
// classroom session, ending the menu ends the session.
class ProgramMenuForm : public QWidget {
    Q_OBJECT
public:
    explicit ProgramMenuForm(const QString &menuFolder, QWidget *parent = nullptr);
    ~ProgramMenuForm() override;

    // Covers the whole screen, also on a bare X display without a window manager, where a
    // window asking to be full screen keeps its own size.
    void showOnWholeScreen();
    // Lists the programs installed now.
    void refresh();
    // Starts the program of 1-based number n; false when there is none or it cannot start.
    bool startProgram(int number);
    bool programRunning() const { return m_running != nullptr; }

signals:
    // The started program has ended and the menu shows again.
    void programEnded();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void comeBack();
    // Asks once whether to end; ends the menu when the answer is yes.
    void confirmEnd();
    void applySizes();

    QString m_menuFolder;
    std::vector<FamilyProgram> m_programs;
    QLabel *m_title;
    QLabel *m_hint;
    QVBoxLayout *m_list;
    std::vector<QPushButton *> m_buttons;
    QPushButton *m_end;
    QProcess *m_running = nullptr;
};
