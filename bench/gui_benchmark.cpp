// What the window costs on a big table: opening it from the command line into the grid, and scrolling the
// grid to the last row and back with the rows painted each time. Runs headless (offscreen platform).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <filesystem>

#include "app/application.h"
#include "app/mainwindow.h"
#include "platform/pause.h"
#include "platform/scripteddialogs.h"
#include "table/tablegridview.h"
#include "tablegenerator.h"

namespace {

namespace fs = std::filesystem;

const fs::path& generatedTable() {
    static const fs::path path = [] {
        fs::path dir = fs::temp_directory_path() / "rokkel-bench-gui";
        fs::create_directories(dir);
        fs::path dbc = dir / "Spell.dbc";
        rokkel::bench::writeSpellLikeTable(dbc);
        return dbc;
    }();
    return path;
}

void BM_OpenInWindow(benchmark::State& state) {
    for (auto _ : state) {
        rokkel::ScriptedDialogs dialogs;
        rokkel::Application app(dialogs, {generatedTable().string()});
        app.form1().show();
        app.form1().Button1Click();
        app.form1().tableView()->grab();  // the first screenful painted
        benchmark::DoNotOptimize(app.form1().session().grid.get());
    }
}
BENCHMARK(BM_OpenInWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrollToEndAndBack(benchmark::State& state) {
    rokkel::ScriptedDialogs dialogs;
    rokkel::Application app(dialogs, {generatedTable().string()});
    app.form1().show();
    app.form1().Button1Click();
    auto* view = app.form1().tableView();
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
    rokkel::ScriptedDialogs dialogs;
    rokkel::Application app(dialogs, {generatedTable().string()});
    app.form1().show();
    app.form1().Button1Click();
    auto* view = app.form1().tableView();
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
