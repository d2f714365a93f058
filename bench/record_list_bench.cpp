// The teacher's record list as it opens: the form with its controls, the roster of 2000
// listed students in the student box, the 20000 records of a full results file in the
// list, and the list's first paint, which writes the lines that show. Its ratio to the
// summary run shows what opening the browser costs.
#include "bench/full_class.h"
#include "core/cover_form.h"
#include "platform/forms.h"
#include "records/results_store.h"
#include "teacher/results_editor_form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListView>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

// Counts the paints of the list's lines.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

void BM_RecordListBuild(benchmark::State &state)
{
    FullClassroom classroom;
    platform::FormManager forms;
    forms.stage()->resize(1024, 768);
    // Offscreen too, a window paints only once it is exposed; the cover keeps it shown
    // between the rounds.
    forms.show<CoverForm>();
    while (!forms.stage()->windowHandle()->isExposed()) QCoreApplication::processEvents();
    PaintCount painted;
    int lines = 0;
    for (auto _ : state) {
        ResultsEditorForm *editor = forms.show<ResultsEditorForm>();
        auto *list = editor->findChild<QListView *>(QStringLiteral("List1"));
        list->viewport()->installEventFilter(&painted);
        list->viewport()->repaint();
        lines = list->model()->rowCount();
        state.PauseTiming();
        forms.unload(editor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (lines != ResultTable::Slots) state.SkipWithError("not every record was listed");
    if (painted.paints < int(state.iterations())) state.SkipWithError("the list was not painted");
    if (!classroom.messages.shown.isEmpty()) state.SkipWithError("a message box was shown");
}
BENCHMARK(BM_RecordListBuild)->Unit(benchmark::kMillisecond);

} // namespace
