// Speed of the result list on a generated catalogue of 20,000 configurations, in the main window as the
// program has it after start-up (its filter panel filled, versions grouped, sorted by name): one refresh
// after a one-letter change of the search text (the matching, grouping, sorting, the refill of the list
// box and the match counts of the panel), the same when the rows come out unchanged, the computation
// alone, and the list box handed the games alone. The "large" ones run last, on a catalogue of 100,000
// configurations.

#include "catalogue/Catalog.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/GameRows.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultSet.h"

#include "ProgramWindow.h"
#include "WindowBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

// Search texts a letter apart that list different games: the first letter typed (about 9,500 titles
// before, thousands after), a broad search narrowed (thousands of titles, then about a thousand), and a
// short one narrowed to a few dozen.
struct Typing {
    const char* before;
    const char* after;
};
constexpr Typing kFirst{"", "e"};
constexpr Typing kBroad{"ga", "gar"};
constexpr Typing kNarrow{"ka", "kaz"};
// All titles, then a few dozen: the most rows a list box drops and makes again.
constexpr Typing kJump{"", "kaz"};

constexpr int kLargeTitles = 50000;

std::unique_ptr<ProgramWindow> program;
int programTitles = kTitles;

// The program with a catalogue of this many titles; a window of another size is closed first, as two
// windows would share the settings and the program folder.
ProgramWindow& Program(int titles)
{
    if (!program || programTitles != titles) {
        program.reset();
        program = std::make_unique<ProgramWindow>(ProgramSetup{.titles = titles});
        programTitles = titles;
    }
    return *program;
}

// Each iteration types or takes back the last letter, so every refresh refills the list with other
// games; the counters show the rows on both sides and that each refresh was a refill.
void RefreshOn(benchmark::State& state, int titles, Typing typing)
{
    ProgramWindow& program = Program(titles);
    MainController& c = program.Controller();
    program.Type(QString::fromLatin1(typing.after));
    const double rowsAfter = c.Ui().GameList->RowCount();
    program.Type(QString::fromLatin1(typing.before));
    const double rowsBefore = c.Ui().GameList->RowCount();
    bool longer = true;
    qint64 refills = 0;
    for (auto _ : state) {
        const GameArray shown = c.Results().Shown();
        program.Type(QString::fromLatin1(longer ? typing.after : typing.before));
        refills += c.Results().Shown().constData() != shown.constData();
        longer = !longer;
    }
    state.counters["rows before"] = rowsBefore;
    state.counters["rows after"] = rowsAfter;
    state.counters["refilled"] = benchmark::Counter(double(refills), benchmark::Counter::kAvgIterations);
}

void Refresh(benchmark::State& state, Typing typing)
{
    RefreshOn(state, kTitles, typing);
}

void RefreshLarge(benchmark::State& state, Typing typing)
{
    RefreshOn(state, kLargeTitles, typing);
}

// A blank after the text: a new result key, the same games, so the rows are kept and counted again (no
// refill, as the counter shows).
void UnchangedRows(benchmark::State& state, Typing typing)
{
    ProgramWindow& program = Program(kTitles);
    MainController& c = program.Controller();
    const QString text = QString::fromLatin1(typing.after);
    program.Type(text);
    bool blank = true;
    qint64 refills = 0;
    for (auto _ : state) {
        const GameArray shown = c.Results().Shown();
        program.Type(blank ? text + QLatin1Char(' ') : text);
        refills += c.Results().Shown().constData() != shown.constData();
        blank = !blank;
    }
    state.counters["rows"] = double(c.Ui().GameList->RowCount());
    state.counters["refilled"] = benchmark::Counter(double(refills), benchmark::Counter::kAvgIterations);
}

// The games of a refresh without the list box and the panel.
void ComputeOn(benchmark::State& state, int titles, Typing typing)
{
    MainController& c = Program(titles).Controller();
    ResultInputs inputs;
    inputs.cat = c.Cat().data();
    inputs.grouped = true;
    inputs.facts = c.Results().NarrowingNow().facts;
    inputs.showName = [&c](const QString& name) { return c.ShowName(name); };
    bool longer = true;
    qsizetype found = 0;
    for (auto _ : state) {
        c.Cat()->SetQuery(QString::fromLatin1(longer ? typing.after : typing.before));
        inputs.chosenVersion = ChosenVersionsNow();
        const ResultSet result = ComputeResults(inputs);
        found = result.games.size();
        benchmark::DoNotOptimize(result.games.constData());
        longer = !longer;
    }
    state.counters["games"] = double(found);
}

void Compute(benchmark::State& state, Typing typing)
{
    ComputeOn(state, kTitles, typing);
}

void ComputeLarge(benchmark::State& state, Typing typing)
{
    ComputeOn(state, kLargeTitles, typing);
}

// The list box handed the games of either side in turn, as a refill hands them: the filling of the list
// alone, whatever the number of rows.
void FillOn(benchmark::State& state, int titles, Typing typing)
{
    ProgramWindow& program = Program(titles);
    MainController& c = program.Controller();
    program.Type(QString::fromLatin1(typing.after));
    const GameArray after = c.Results().Shown();
    program.Type(QString::fromLatin1(typing.before));
    const GameArray before = c.Results().Shown();
    ListBox* list = c.Ui().GameList;
    const auto source = QSharedPointer<const CellSource>::create();
    bool longer = true;
    for (auto _ : state) {
        list->SetRows(QSharedPointer<const GameRows>::create(source, longer ? after : before, nullptr));
        longer = !longer;
    }
    state.counters["rows before"] = double(before.size());
    state.counters["rows after"] = double(after.size());
    // The results' own rows again, for what runs next.
    c.Results().RefillAll();
    c.RefreshResults();
}

void Fill(benchmark::State& state, Typing typing)
{
    FillOn(state, kTitles, typing);
}

void FillLarge(benchmark::State& state, Typing typing)
{
    FillOn(state, kLargeTitles, typing);
}

BENCHMARK_CAPTURE(Refresh, first, kFirst)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(Refresh, broad, kBroad)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(Refresh, narrow, kNarrow)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(UnchangedRows, first, kFirst)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(UnchangedRows, broad, kBroad)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(UnchangedRows, narrow, kNarrow)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(Compute, first, kFirst)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(Compute, broad, kBroad)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(Compute, narrow, kNarrow)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(Fill, first, kFirst)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(Fill, jump, kJump)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(RefreshLarge, first, kFirst)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(RefreshLarge, broad, kBroad)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(ComputeLarge, first, kFirst)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(FillLarge, first, kFirst)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(
        argc, argv,
        [] {
            program = std::make_unique<ProgramWindow>();
            MainController& c = program->Controller();
            if (!c.Cat() || !c.Ui().FilterList || c.Ui().FilterList->RowCount() == 0 || !c.Pages().Grouped()
                || c.Results().SortColumn() != 0) {
                std::fprintf(stderr,
                    "not as after start-up: catalogue %d, filter rows %d, grouped %d, sort column %d\n",
                    int(bool(c.Cat())), c.Ui().FilterList ? c.Ui().FilterList->RowCount() : -1,
                    int(c.Pages().Grouped()), c.Results().SortColumn());
                return false;
            }
            std::printf("Generated catalogue: %lld configurations, %d filter rows, %d rows listed\n",
                static_cast<long long>(c.Cat()->Games.size()), c.Ui().FilterList->RowCount(),
                c.Ui().GameList->RowCount());
            return true;
        },
        [] { program.reset(); });
}
