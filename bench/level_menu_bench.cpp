// The level menu's activation as a student meets it after every drill: the summary run,
// the points ranking of all 24 levels over 2000 listed students, the level buttons, all
// offscreen. Its ratio to the summary run alone shows what the menu adds.
#include "bench/full_class.h"
#include "core/cover_form.h"
#include "menu/level_menu_form.h"
#include "platform/forms.h"

#include <QListView>
#include <benchmark/benchmark.h>

namespace {

void BM_LevelMenuActivate(benchmark::State &state)
{
    FullClassroom classroom;
    classroom.signIn(2);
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
}
BENCHMARK(BM_LevelMenuActivate)->Unit(benchmark::kMillisecond);

} // namespace
