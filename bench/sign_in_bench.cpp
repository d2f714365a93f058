// Signing in at the largest class: O.K. on a student of the student list until the level
// menu has painted once, offscreen. It covers what the student waits for: the profile's
// level table, the menu's load (its 24 columns were built while the list waited), its
// activation (the summary run, the rankings, the buttons), the student list's unloading and
// the first paint.
#include "bench/full_class.h"
#include "menu/level_menu_form.h"
#include "menu/student_list_form.h"
#include "platform/forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

// Notes the level menu's first paint after its activation; the paints of its wait panel
// during the activation do not count.
class MenuPaintWatch : public QObject {
public:
    explicit MenuPaintWatch(platform::FormManager &forms)
    {
        connect(&forms, &platform::FormManager::activated, this, [this](QWidget *form) {
            if (qobject_cast<LevelMenuForm *>(form)) form->installEventFilter(this);
        });
    }

    // Serves events until the paint; false when it has not come within a few seconds.
    bool waitForPaint()
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_painted && waited.elapsed() < 5000) QCoreApplication::processEvents();
        const bool painted = m_painted;
        m_painted = false;
        return painted;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            m_painted = true;
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    bool m_painted = false;
};

// Serves events as while the class reads the list, until the list has built the next level
// menu; false when it has not within a few seconds.
bool waitForMenuBuiltAhead(const platform::FormManager &forms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QCoreApplication::processEvents();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *menu = qobject_cast<LevelMenuForm *>(window);
            if (menu && !forms.isLoaded(menu)) return true;
        }
    }
    return false;
}

void BM_SignInToMenu(benchmark::State &state)
{
    FullClassroom classroom;
    platform::FormManager forms;
    MenuPaintWatch watch(forms);
    const auto noOtherInstance = [] { return false; };
    for (auto _ : state) {
        state.PauseTiming();
        // The list as the student meets it; showing it unloads the menu of the last round.
        StudentListForm *list = forms.show<StudentListForm>(noOtherInstance);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!waitForMenuBuiltAhead(forms)) {
            state.SkipWithError("the student list did not build the level menu ahead");
            break;
        }
        list->findChild<QListWidget *>(QStringLiteral("List1"))->setCurrentRow(1);
        auto *ok = list->findChild<QPushButton *>(QStringLiteral("Command14"));
        state.ResumeTiming();
        ok->click();
        if (!watch.waitForPaint()) {
            state.SkipWithError("the level menu did not paint");
            break;
        }
    }
    if (!qobject_cast<LevelMenuForm *>(forms.current())) state.SkipWithError("the level menu is not shown");
    if (!classroom.messages.shown.isEmpty()) state.SkipWithError("a message box was shown");
}
BENCHMARK(BM_SignInToMenu)->Unit(benchmark::kMillisecond);

} // namespace
