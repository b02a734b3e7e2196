// Speed of the Options page: building it with its first layout, and laying it out again when the
// window is resized. The page stands on a plain window, with the option controls' own makers.

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/shell/WindowShell.h"

#include "OptionsPageFakeHost.h"
#include "WindowBenchMain.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// The members are built in the order they stand and destroyed in reverse: the panel needs the
// shell and the host, and the page needs the panel and the host, which serves it in two roles.
struct PageOnWindow {
    explicit PageOnWindow(QSize size)
    {
        host.window.resize(size);
        host.window.show();
    }
    WindowShell shell;
    OptionsPageFakeHost host;
    OptionPanel panel{shell, host};
    OptionsPage page{panel, host, host};
};

// Each iteration gets a fresh window. Making and destroying it happens while the timing is paused,
// so only Build counts.
void BuildAndFirstLayout(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<PageOnWindow>(QSize(1200, 760));
        state.ResumeTiming();
        window->page.Build(false);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void RelayoutOnResize(benchmark::State& state)
{
    PageOnWindow window(QSize(1200, 760));
    window.page.Build(false);
    // Each size differs from the one before, also from 800x600 back to 1600x900 and from the
    // starting 1200x760, so no iteration lays out an unchanged window.
    const QSize sizes[] = {QSize(1600, 900), QSize(1200, 760), QSize(2000, 1100), QSize(800, 600)};
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.host.window.resize(sizes[next++ % 4]);
        state.ResumeTiming();
        window.page.Layout();
    }
}

// Paused time does not count towards the library's minimum time, so a fixed 20 iterations keeps
// the costly window making from stretching the run.
BENCHMARK(BuildAndFirstLayout)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(RelayoutOnResize)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    // Declared outside the setup so that the folder lasts for the whole run; it is deleted when
    // main returns.
    QTemporaryDir folder;
    return RunWindowBenchmarks(
        argc, argv,
        [&folder] {
            LocalDB::UseProgramFolderForTest(folder.path());
            Prefs::ResetForTest();
            return true;
        },
        [] {});
}
