#pragma once

// The start and end every window bench shares: a widget application on the offscreen platform, the
// benchmark library's arguments, then the bench's own set-up before anything is measured.

#include <QApplication>

#include <benchmark/benchmark.h>

// `prepare` readies what the benchmarks measure and says whether it is as they expect; `finish` lets go
// of it while the application still exists. Gives the program's exit code.
template <typename Prepare, typename Finish>
int RunWindowBenchmarks(int argc, char** argv, Prepare prepare, Finish finish)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const bool ready = prepare();
    if (ready) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    finish();
    return ready ? 0 : 1;
}
