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
    // The key file is in the folder, and the folder is stored when it is new.
    bool keyAccepted(const QString &folder);
    void Command10_Click(int index);

    QString m_storedFolder;
    QLabel *Label22;
    QLineEdit *Text2;
    std::array<QPushButton *, 2> Command10;
    QPushButton *Command12;
};
