#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The level menu's panel that guards the teacher screens: the folder of the key file, and
// one button for each screen. A screen is asked for only when the key file is found; a
// folder typed anew is then kept in the site file as the next default.
class KeyGatePanel : public QWidget {
    Q_OBJECT
public:
    explicit KeyGatePanel(QWidget *form);

    // Shows the panel in front with the stored folder in the folder box.
    void open();

signals:
    void resultsEditorRequested();  // "データ変更"
    void criteriaEditorRequested(); // "合格タイムデータ変更"

private:
    // The key file is in the folder, and the folder is stored when it is new; otherwise
    // problem says why not.
    bool keyAccepted(const QString &folder, QString &problem);
    // "データ変更" and "合格タイムデータ変更": each asks for its screen once the key is found.
    void openResultsEditor();
    void openCriteriaEditor();
    // The key file is in the typed folder; otherwise says which file was looked for and puts
    // the keyboard back in the folder box.
    bool passKeyGate();
    // An installation without a key hash says so under the folder box, with how to make one.
    void showWhetherKeyIsProtected();

    QString m_storedFolder;
    QLabel *Label22;
    QLineEdit *Text2;
    QLabel *unprotectedNotice;
    std::array<QPushButton *, 2> Command10;
    QPushButton *Command12;
};
