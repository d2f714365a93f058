#pragma once

#include "platform/forms.h"

class QLabel;
class QPushButton;

// The version dialog: subject, version and maker, shown modal over the student list.
class VersionForm : public platform::DialogForm {
    Q_OBJECT
public:
    VersionForm();

protected:
    void onActivate() override;

private:
    void closeVersion();

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label4;
    QLabel *Label5;
    QPushButton *Command1;
};
