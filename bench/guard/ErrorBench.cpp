// A benchmark that reports its own error, run by the test run only to show that its smoke run fails.

#include <benchmark/benchmark.h>

namespace {

void BM_ReportsAnError(benchmark::State& state)
{
    state.SkipWithError("what it measures is not as expected");
    for (auto _ : state) { }
}
BENCHMARK(BM_ReportsAnError);

} // namespace

BENCHMARK_MAIN();
