// The family's program menu, started as <installation>/起動/プログラムメニューc.exe [caller]: it
// lists the drills installed beside its folder. The drills start it again with their "0"
// button; while one menu waits for its drill, a second one has nothing to do and ends.
#include "platform/instance_lock.h"
#include "platform/widget_messages.h"
#include "tools/program_menu/menu_start.h"
#include "tools/program_menu/program_menu_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::WidgetMessages messages;
    if (const std::optional<int> exitCode = menuMustEnd([] { return platform::previousInstanceRunning(); }))
        return *exitCode;
    ProgramMenuForm menu(QCoreApplication::applicationDirPath());
    menu.showOnWholeScreen();
    return app.exec();
}
