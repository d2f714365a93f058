#pragma once

#include "platform/forms.h"
#include "records/result_record.h"

#include <QModelIndex>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QScrollBar;
class RecordListModel;

// The teacher's results browser: every record of the results file, one line each, in
// record order. A double-click opens the record in the edit panel, where the teacher gives
// it to another student, corrects its time or deletes it. Returns to the level menu.
class ResultsEditorForm : public platform::Form {
    Q_OBJECT
public:
    ResultsEditorForm();

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void buildRecordList();
    void selectRow(int row);
    void openRecord(const QModelIndex &index);
    void showGradeOfChosenStudent();
    void Command2_Click(); // "変更して記録"
    void Command3_Click(); // "消去"
    void Command1_Click(); // "戻る"

    qint32 m_record = 0; // the record being edited
    ResultRecord m_read; // as read when it was opened

    RecordListModel *records;
    QLabel *Label1; // "ダブルクリックすると変更、消去できます"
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
