#pragma once

#include "platform/forms.h"

#include <QList>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

// The worksheet set-up: the teacher picks groups of proverbs and what the sheet leaves
// blank, sees the sheet built afresh on every choice, and goes on to its preview.
class WorksheetSetupForm : public platform::Form {
    Q_OBJECT
public:
    WorksheetSetupForm();

protected:
    void onLoad() override;
    bool formKey(QKeyEvent *event) override;

private:
    // Builds the sheet of the current choices into the shared hand-off.
    void build();
    int selectedMode() const;

    QListWidget *List1;
    QList<QRadioButton *> Option1; // modes 1..5 at 0..4
    QCheckBox *Check1;
    QCheckBox *Check2; // the answers on a page of their own
    QPushButton *Command3;
    QPushButton *Command1;
    QPushButton *Command2;
};
