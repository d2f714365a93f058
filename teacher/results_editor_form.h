#pragma once

#include "platform/forms.h"
#include "records/result_record.h"

#include "teacher/record_list.h"

#include <QModelIndex>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QScrollBar;

// The teacher's results browser: every record of the results file, one line each, in
// record order, narrowed to a student and a level by the filter line above the list. A
// double-click (or Enter or Space) opens the record in the edit panel, where the teacher
// gives it to another student, corrects its time or deletes it; Escape closes the panel.
// Returns to the level menu.
class ResultsEditorForm : public platform::Form {
    Q_OBJECT
public:
    ResultsEditorForm();

protected:
    void onLoad() override;
    void onActivate() override;
    bool formKey(QKeyEvent *event) override;

private:
    void buildRecordList();
    // The levels to choose from: every level of the program and any level recorded above.
    void fillLevelChooser(int highestRecordedLevel);
    RecordFilter chosenFilter() const;
    // Narrows the list as the filter line says, keeping the current line when it stays.
    void applyFilter();
    void selectRow(int row);
    void openRecord(const QModelIndex &index);
    void closeEditPanel();
    void showGradeOfChosenStudent();
    // The student the box shows: a row of its list, the opened record's student, or a
    // number the teacher typed; nothing when the text names no student 0..5000.
    std::optional<qint16> studentInBox() const;
    void recordChangedTime();  // "変更して記録"
    void deleteChosenRecord(); // "消去"
    // The record shown is no longer at its number: says so and reads the list again, with
    // the same filter, for the teacher to choose again.
    void rereadChangedList();
    void returnToLevelMenu(); // "戻る"

    qint32 m_record = 0;         // the record being edited
    ResultRecord m_read;         // as read when it was opened
    QString m_openedStudentText; // the student box's text for the opened record's student

    RecordListModel *records;
    QLabel *Label1; // "ダブルクリックすると変更、消去できます"
    QLabel *filterCaption;
    QLineEdit *filterStudent;
    QComboBox *filterLevel;
    QLabel *listHeading;
    QListView *List1;
    QPushButton *Command1;
    QWidget *Picture3;
    QLabel *Label7; // "記録番号"
    QLabel *Label2; // record number
    QLabel *Label3; // level
    QLabel *Label4; // date
    QLabel *Label5; // grade label
    QComboBox *Combo1;
    QLineEdit *Text1_1;
    QLabel *Label6; // "秒"
    QScrollBar *VScroll1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4; // "キャンセル"
};
