#pragma once

#include "platform/forms.h"

#include <memory>

class QLabel;
class QTimer;

// The splash, the program's first screen: it paints, seeds the random generator, shows the
// date in the era calendar, picks the season colour, and from its timer loads the
// installation's configuration.
class SplashForm : public platform::Form {
    Q_OBJECT
public:
    // The installation is found from the folder of the program file.
    SplashForm();
    explicit SplashForm(QString programFolder);
    ~SplashForm() override;

protected:
    void onLoad() override;

private:
    void loadConfigurationAndShowList();
    void prepareStudentList();

    QString m_programFolder;
    QWidget *Picture1;
    QLabel *Label1;
    QLabel *Label5;
    QLabel *Label3;
    QTimer *Timer1;
    // Built while Timer1 runs; shown when it fires.
    std::unique_ptr<platform::Form> m_studentList;
};
