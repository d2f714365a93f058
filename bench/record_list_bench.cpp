// The teacher's record list as it opens: the form with its controls, the roster of 2000
// listed students in the student box, the 20000 records of a full results file in the
// list, and the first paint of the lines that show. Its ratio to the summary run shows
// what opening the browser costs.
#include "bench/full_class.h"
#include "platform/forms.h"
#include "records/results_store.h"
#include "teacher/results_editor_form.h"

#include <QCoreApplication>
#include <QListView>
#include <benchmark/benchmark.h>

namespace {

void BM_RecordListBuild(benchmark::State &state)
{
    FullClassroom classroom;
    platform::FormManager forms;
    forms.stage()->resize(1024, 768);
    int lines = 0;
    for (auto _ : state) {
        ResultsEditorForm *editor = forms.show<ResultsEditorForm>();
        auto *list = editor->findChild<QListView *>(QStringLiteral("List1"));
        benchmark::DoNotOptimize(list->grab());
        lines = list->model()->rowCount();
        state.PauseTiming();
        forms.unload(editor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (lines != ResultTable::Slots) state.SkipWithError("not every record was listed");
    if (!classroom.messages.shown.isEmpty()) state.SkipWithError("a message box was shown");
}
BENCHMARK(BM_RecordListBuild)->Unit(benchmark::kMillisecond);

} // namespace
