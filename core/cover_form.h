#pragma once

#include "platform/forms.h"

class QLabel;

// The cover: a full-screen waiting screen that hides the desktop while one working screen
// is replaced by another.
class CoverForm : public platform::Form {
    Q_OBJECT
public:
    CoverForm();

protected:
    void onLoad() override;

private:
    QLabel *Label1;
};
