#pragma once

#include "menu/student_list.h"
#include "platform/file_error.h"
#include "platform/forms.h"
#include "platform/instance_lock.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
namespace platform {
class BusyCover;
}

// The student list: the class picks a name, narrows the list to a grade, chooses which
// counters the rows show, and signs in with O.K.
class StudentListForm : public platform::Form {
    Q_OBJECT
public:
    // Whether another instance of the program runs is asked here, when the form is built,
    // which the splash does while its timer runs: taking the instance lock writes a file and
    // waits for the disk. Tests pass the answer; a lock that cannot be taken throws
    // platform::FileError, and the program stops on it when the form loads.
    explicit StudentListForm(std::function<bool()> previousInstanceRunning = [] {
        return platform::previousInstanceRunning();
    });

protected:
    void onLoad() override;
    void onActivate() override;
    bool formKey(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showRoster();
    void chooseStudent(int row);
    void signInWithStudent(int row);
    void chooseGrade();
    void chooseDisplayMode(int index);
    void signIn();
    void openProgramMenu();
    void showVersion();
    void showRosterNotes();
    void prepareLevelMenu();

    bool m_previousInstanceRunning = false;
    std::optional<platform::FileError> m_lockRefused;
    int m_displayMode = 1;
    std::optional<qint16> m_chosenStudent; // the student O.K. signs in, once a row is chosen

    QWidget *Picture4;
    QLabel *Label4;
    QPushButton *Command7;
    QLabel *Label1;
    QLabel *Label2;
    QPushButton *Command14;
    QWidget *Picture7;
    QList<QRadioButton *> Option1;
    QComboBox *Combo1;
    QListWidget *List1;
    StudentList m_listed; // the rows of List1 after the placeholder, with their students
    platform::BusyCover *Picture5;
    // The level menu of the next sign-in, built once the list has painted.
    std::unique_ptr<platform::Form> m_levelMenu;
    bool m_levelMenuAsked = false;
};
