// The level menu's activation as a student meets it after every drill: the summary run,
// the points ranking of all 24 levels over 2000 listed students, the level buttons, all
// offscreen. Its ratio to the summary run alone shows what the menu adds.
#include "bench/full_class.h"
#include "core/config.h"
#include "core/cover_form.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "menu/level_menu_form.h"
#include "menu/roster.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "records/results_store.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_messages.h"

#include <QListView>
#include <benchmark/benchmark.h>

namespace {

// The demo's settings with the full class's roster and results, a student signed in.
class FullClassroom {
public:
    FullClassroom()
    {
        installation.write(QStringLiteral("data/") + QString::fromUtf8(RosterFileName),
                           fullClassRosterText());
        platform::setClockForTesting([] { return FullClassNow; });
        loadConfiguration(installation.programFolder());
        writeFullResultsFile(resultsPath());
        SharedState &h = sharedState();
        readRosterTables(rosterPath(), FullClassNow.date(), h.SchoolYearStartMonth, h.ConditionalListing,
                         rosterTables());
        h.CurrentBangou = 2;
        h.CurrentStudentName = rosterTables().StudentNames[2];
        h.CurrentGradeLabel = rosterTables().StudentGradeLabels[2];
        h.GradeFilter = QStringLiteral("全学年");
        applyProfileStep2(programProfile());
    }

    TempInstallation installation;
    ScriptedMessages messages;
};

void BM_LevelMenuActivate(benchmark::State &state)
{
    FullClassroom classroom;
    platform::FormManager forms;
    LevelMenuForm *menu = forms.show<LevelMenuForm>();
    for (auto _ : state) {
        state.PauseTiming();
        forms.show<CoverForm>();
        state.ResumeTiming();
        forms.show(menu);
    }
    const auto *ranking = menu->findChild<QListView *>(QStringLiteral("List5_2"));
    if (!ranking || ranking->model()->rowCount() != FullClassListedStudents)
        state.SkipWithError("the ranking is incomplete");
    if (!classroom.messages.shown.isEmpty()) state.SkipWithError("a message box was shown");
    platform::setClockForTesting({});
}
BENCHMARK(BM_LevelMenuActivate)->Unit(benchmark::kMillisecond);

} // namespace
