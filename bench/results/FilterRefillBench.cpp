// Speed of the search box and the filter panel on a generated catalogue of 20,000 configurations, in the
// main window as the program has it after start-up, with every heading of the panel opened: one
// keystroke in the search box (the query and the result refresh with its counts), the refill of the
// panel's rows alone, and the keystroke with the panel refilled and counted anew, which has to stay under
// a frame.

#include "catalogue/Catalog.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/filters/FilterPanelRows.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"

#include "ProgramWindow.h"
#include "WindowBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

// Two search texts a keystroke apart that list different games (about 6,100 and 4,500 titles), so that
// every keystroke refills the result list.
constexpr const char* kBefore = "ga";
constexpr const char* kAfter = "gar";

std::unique_ptr<ProgramWindow> program;

// Every heading of the catalogue open: the most rows the panel can have.
QString AllOpen(const Catalog& catalog)
{
    QStringList items{FilterHeadings::GroupKey(FilterPanel::NoGroup) + QStringLiteral("=0")};
    for (const qint64 group : catalog.GroupIDs)
        items.append(FilterHeadings::GroupKey(group) + QStringLiteral("=0"));
    for (const CatAttributePtr& attribute : catalog.AttrList)
        items.append(FilterHeadings::AttributeKey(attribute->ID) + QStringLiteral("=0"));
    return items.join(QLatin1Char(','));
}

// The user opens every heading: the panel's rows are rebuilt and counted, as a heading press does.
void OpenEveryHeading(MainController& c)
{
    Prefs::Write(QStringLiteral("filters_closed"), AllOpen(*c.Cat()));
    c.Filters().LoadCollapsed();
    c.Filters().FillFilters();
    c.Results().UpdateCounts();
}

void Keystroke(benchmark::State& state)
{
    bool longer = true;
    for (auto _ : state) {
        program->Type(QString::fromLatin1(longer ? kAfter : kBefore));
        longer = !longer;
    }
    state.counters["rows"] = double(program->Controller().Ui().GameList->RowCount());
}

void PanelRefill(benchmark::State& state)
{
    MainController& c = program->Controller();
    for (auto _ : state)
        c.Filters().FillFilters();
    state.counters["panel rows"] = double(c.Ui().FilterList->RowCount());
}

void KeystrokeWithPanelRefill(benchmark::State& state)
{
    MainController& c = program->Controller();
    bool longer = true;
    for (auto _ : state) {
        program->Type(QString::fromLatin1(longer ? kAfter : kBefore));
        c.Filters().FillFilters();
        c.Results().UpdateCounts();
        longer = !longer;
    }
    state.counters["rows"] = double(c.Ui().GameList->RowCount());
    state.counters["panel rows"] = double(c.Ui().FilterList->RowCount());
}

BENCHMARK(Keystroke)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(PanelRefill)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(KeystrokeWithPanelRefill)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(
        argc, argv,
        [] {
            program = std::make_unique<ProgramWindow>();
            MainController& c = program->Controller();
            if (!c.Cat() || !c.Ui().FilterList) {
                std::fprintf(stderr, "the generated catalogue does not load\n");
                return false;
            }
            OpenEveryHeading(c);
            std::printf("Generated catalogue: %lld configurations, %d filter rows\n",
                static_cast<long long>(c.Cat()->Games.size()), c.Ui().FilterList->RowCount());
            return true;
        },
        [] { program.reset(); });
}
