// What the window costs on a big table: opening it from the command line into the grid, scrolling the grid
// to the last row and back with the rows painted each time, and editing: rows, cells, undo, Empty table.
// Runs headless (offscreen platform).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <memory>

#include "app/application.h"
#include "app/mainwindow.h"
#include "benchtables.h"
#include "platform/pause.h"
#include "platform/scripteddialogs.h"
#include "table/tablegridview.h"

namespace {

// The main window with the generated table opened from the command line, as Rokkel starts with it.
struct OpenedWindow {
    OpenedWindow() : app(dialogs, {rokkel::bench::bigTableFiles().dbc.string()}) {
        app.form1().show();
        app.form1().Button1Click();
    }

    rokkel::ScriptedDialogs dialogs;
    rokkel::Application app;
};

void BM_OpenInWindow(benchmark::State& state) {
    rokkel::bench::bigTableFiles();  // written before the clock runs
    for (auto _ : state) {
        OpenedWindow window;
        window.app.form1().tableView()->grab();  // the first screenful painted
        benchmark::DoNotOptimize(window.app.form1().session().grid.get());
    }
}
BENCHMARK(BM_OpenInWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrollToEndAndBack(benchmark::State& state) {
    OpenedWindow window;
    auto* view = window.app.form1().tableView();
    for (auto _ : state) {
        view->scrollToBottom();
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        view->grab();
        view->scrollToTop();
        view->horizontalScrollBar()->setValue(0);
        view->grab();
    }
}
BENCHMARK(BM_ScrollToEndAndBack)->Unit(benchmark::kMillisecond);

// A page at a time through the first thousand rows, as holding Page Down does.
void BM_PageDownThousandRows(benchmark::State& state) {
    OpenedWindow window;
    auto* view = window.app.form1().tableView();
    auto* bar = view->verticalScrollBar();
    for (auto _ : state) {
        for (int row = 0; row < 1000; row += bar->pageStep()) {
            view->scrollTo(view->model()->index(row, 0), QAbstractItemView::PositionAtTop);
            view->grab();
        }
        view->scrollToTop();
    }
}
BENCHMARK(BM_PageDownThousandRows)->Unit(benchmark::kMillisecond);

// Editing the big table through the window's own handlers, each repainted: Insert then Delete of a row,
// a typed cell (recorded for undo), and its undo.
void BM_InsertAndDeleteRow(benchmark::State& state) {
    OpenedWindow window;
    rokkel::TForm1& form = window.app.form1();
    auto* view = form.tableView();
    for (auto _ : state) {
        form.vsgKeyDown(Qt::Key_Insert);
        form.vsgKeyDown(Qt::Key_Delete);  // the inserted row is the current one
        view->grab();
    }
}
BENCHMARK(BM_InsertAndDeleteRow)->Unit(benchmark::kMillisecond);

void BM_DeleteRowNearTop(benchmark::State& state) {
    OpenedWindow window;
    rokkel::TForm1& form = window.app.form1();
    auto* view = form.tableView();
    for (auto _ : state) {
        view->setCurrentCell(1, 2);
        form.vsgKeyDown(Qt::Key_Delete);
        view->grab();
    }
}
BENCHMARK(BM_DeleteRowNearTop)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_EditCellAndUndo(benchmark::State& state) {
    OpenedWindow window;
    rokkel::TForm1& form = window.app.form1();
    auto* model = form.tableView()->model();
    int n = 0;
    for (auto _ : state) {
        model->setData(model->index(100, 5), QString::number(++n), Qt::EditRole);
        form.Undo1Click();
        form.tableView()->grab();
    }
}
BENCHMARK(BM_EditCellAndUndo)->Unit(benchmark::kMillisecond);

void BM_EmptyTable(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<OpenedWindow>();
        state.ResumeTiming();
        window->app.form1().MenuItemEmptytableClick();
        window->app.form1().tableView()->grab();
        state.PauseTiming();  // closing the window is not part of it
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EmptyTable)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    rokkel::setPausesEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
