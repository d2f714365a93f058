/*
 * Drives the real forms with mouse clicks and returns the level menu that the last click opened.
 */
#include "tests/support/sign_in.h"

#include "core/config.h"
#include "menu/level_menu_form.h"
#include "menu/student_list_form.h"
#include "platform/forms.h"
#include "tests/support/form_controls.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

LevelMenuForm *signInToLevelMenu(platform::FormManager &forms, const QString &programFolder,
                                 const QString &name)
{
    // With the list already showing, programFolder is not read again.
    if (!forms.find<StudentListForm>()) {
        loadConfiguration(programFolder);
        forms.show<StudentListForm>([] { return false; });
    }
    forms.stage()->resize(1024, 768);
    auto *students = forms.find<StudentListForm>();
    auto *list = control<QListWidget>(students, "List1");
    // The search starts at row 1, so a name in row 0 is not found. Without a match no row is
    // clicked, and the button acts on whatever was selected before.
    for (int row = 1; row < list->count(); ++row)
        if (list->item(row)->text().contains(name)) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            break;
        }
    QTest::mouseClick(control<QPushButton>(students, "Command14"), Qt::LeftButton);
    // QTest::mouseClick delivers its events before it returns, so the menu can be looked up at
    // once.
    auto *menu = forms.find<LevelMenuForm>();
    if (!menu) qFatal("the level menu did not open for %s", qPrintable(name));
    return menu;
}
