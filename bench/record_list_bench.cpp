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
#include <QLineEdit>
#include <QListView>
#include <QWindow>
#include <algorithm>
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

namespace {

// One key typed into the record list's filter line over the 20000 records: the list
// narrowed again and its first lines painted. The keys alternate between typing one more
// character of a name and taking it back, so each round is a keystroke of its own.
void BM_RecordListFilter(benchmark::State &state)
{
    FullClassroom classroom;
    platform::FormManager forms;
    forms.stage()->resize(1024, 768);
    ResultsEditorForm *editor = forms.show<ResultsEditorForm>();
    while (!forms.stage()->windowHandle()->isExposed()) QCoreApplication::processEvents();
    auto *filter = editor->findChild<QLineEdit *>(QStringLiteral("filterStudent"));
    auto *list = editor->findChild<QListView *>(QStringLiteral("List1"));
    // "生徒1" names 1111 of the 2000 listed students, "生徒12" 111.
    const QString typed[] = {QStringLiteral("生徒1"), QStringLiteral("生徒12")};
    int key = 0;
    int widest = 0, narrowest = ResultTable::Slots;
    for (auto _ : state) {
        filter->setText(typed[key++ % 2]);
        list->viewport()->repaint();
        const int lines = list->model()->rowCount();
        widest = std::max(widest, lines);
        narrowest = std::min(narrowest, lines);
    }
    if (narrowest == 0 || widest == ResultTable::Slots || (state.iterations() > 1 && narrowest == widest))
        state.SkipWithError("the filter did not narrow the list");
    if (!classroom.messages.shown.isEmpty()) state.SkipWithError("a message box was shown");
    state.counters["lines"] = widest;
}
BENCHMARK(BM_RecordListFilter)->Unit(benchmark::kMillisecond);

} // namespace
