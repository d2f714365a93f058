// The one place that knows every screen: the ways of core/navigation.h.
#include "core/navigation.h"

#include "core/program_profile.h"
#include "drill/drill_session.h"
#include "menu/level_menu_form.h"
#include "menu/student_list_form.h"
#include "print/worksheet_setup_form.h"
#include "records/results_store.h"
#include "teacher/criteria_editor_form.h"
#include "teacher/key_gate_panel.h"
#include "teacher/results_editor_form.h"

#include <QAbstractButton>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace navigation {

std::unique_ptr<platform::Form> prepareStudentList()
{
    auto list = std::make_unique<StudentListForm>();
    platform::forms().prepare(list.get());
    // The results table the list's summary run fills is allocated now too: touching that
    // much memory for the first time takes a few milliseconds.
    resultTables();
    return list;
}

void showStudentList(std::unique_ptr<platform::Form> prepared)
{
    if (!prepared) {
        platform::forms().show<StudentListForm>();
        return;
    }
    platform::forms().show(
        std::unique_ptr<StudentListForm>(static_cast<StudentListForm *>(prepared.release())));
}

void unloadStudentList()
{
    platform::forms().unload<StudentListForm>();
}

std::unique_ptr<platform::Form> prepareLevelMenu()
{
    ProgramProfile upcoming = programProfile();
    applyProfileStep2(upcoming);
    auto menu = std::make_unique<LevelMenuForm>(upcoming);
    platform::forms().prepare(menu.get());
    menu->cacheGlyphsOfLoadedTexts();
#ifdef __GLIBC__
    // Building and drawing the menu ahead leaves freed blocks in the heap; handing their
    // pages back while the class is still choosing keeps them out of the peak that the
    // sign-in reaches.
    malloc_trim(0);
#endif
    return menu;
}

void showLevelMenu(std::unique_ptr<platform::Form> prepared)
{
    if (auto *menu = qobject_cast<LevelMenuForm *>(prepared.get())) {
        prepared.release();
        platform::forms().show(std::unique_ptr<LevelMenuForm>(menu));
        return;
    }
    platform::forms().show<LevelMenuForm>();
}

void unloadLevelMenu()
{
    platform::forms().unload<LevelMenuForm>();
}

void startDrill()
{
    ::startDrill();
}

void openWorksheetSetup()
{
    platform::forms().show<WorksheetSetupForm>();
}

namespace {

template <class Screen> void openTeacherScreen()
{
    platform::forms().show<Screen>();
    platform::forms().unload<LevelMenuForm>();
}

} // namespace

QWidget *addTeacherKeyPanel(QWidget *menu, QAbstractButton *opener)
{
    auto *panel = new KeyGatePanel(menu);
    QObject::connect(opener, &QAbstractButton::clicked, panel, &KeyGatePanel::open);
    QObject::connect(panel, &KeyGatePanel::resultsEditorRequested, panel,
                     openTeacherScreen<ResultsEditorForm>);
    QObject::connect(panel, &KeyGatePanel::criteriaEditorRequested, panel,
                     openTeacherScreen<CriteriaEditorForm>);
    return panel;
}

} // namespace navigation
