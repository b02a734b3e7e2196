// A benchmark that measures a trifle, run by the test run only to show that its smoke run passes
// whatever the machine sets to list the benchmarks or report them otherwise.

#include <benchmark/benchmark.h>

namespace {

void BM_Measures(benchmark::State& state)
{
    int sum = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sum += 1);
}
BENCHMARK(BM_Measures);

} // namespace

BENCHMARK_MAIN();
