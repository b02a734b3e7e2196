// Speed of the result list on a generated catalogue of 20,000 configurations, grouped and sorted by name:
// one refresh after a one-letter change of the search text (the matching, grouping, sorting and the
// refill of the list box), the same when the rows come out unchanged, and the computation alone.

#include "catalogue/CatalogLoader.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/DisplayNames.h"
#include "mainwindow/results/ResultSet.h"

#include "SyntheticCatalogue.h"

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kTitles = 10000;
constexpr int kConfigsPerTitle = 2;

// Search texts that differ by their last letter: a broad one that leaves thousands of titles, and a
// narrower one as a user has typed a little more.
struct Typing {
    const char* before;
    const char* after;
};
constexpr Typing kBroad{"zo", "zor"};
constexpr Typing kNarrow{"kazo", "kazor"};

struct Fixture {
    QTemporaryDir folder;
    std::unique_ptr<MainController> controller;

    Fixture()
    {
        LocalDB::UseProgramFolderForTest(folder.path());
        Prefs::ResetForTest();
        const QString file = folder.filePath("catalogue.sqlite");
        WriteSyntheticCatalogue(file, {kTitles, kConfigsPerTitle});
        SQLite::Database db(QFile::encodeName(file).toStdString(), SQLite::OPEN_READONLY);
        controller = std::make_unique<MainController>();
        MainController& c = *controller;
        c.Cat = LoadCatalogFrom(db).Cat;
        c.ListPlay = new ListBox;
        c.ListPlay->setColumnCount(6);
        c.ListPlay->resize(600, 500);
        c.GameList = c.ListPlay;
        c.SearchBox = new QLineEdit;
        c.CountLabel = new QLabel;
        c.Grouped = true;
        c.SortCol = 0;
        c.SortDesc = false;
    }

    void Search(const char* text)
    {
        controller->SearchBox->setText(QString::fromLatin1(text));
        controller->Cat->SetQuery(controller->SearchBox->text());
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Each iteration types or takes back the last letter, so every refresh has a new result to show.
void Refresh(benchmark::State& state, Typing typing)
{
    Fixture& fixture = Shared();
    MainController& c = *fixture.controller;
    fixture.Search(typing.before);
    c.RefreshResults();
    bool longer = true;
    for (auto _ : state) {
        fixture.Search(longer ? typing.after : typing.before);
        c.RefreshResults();
        longer = !longer;
    }
    state.counters["rows"] = double(c.GameList->RowCount());
}

// A blank after the text: a new result key, the same games, so the rows are kept.
void UnchangedRows(benchmark::State& state, Typing typing)
{
    Fixture& fixture = Shared();
    MainController& c = *fixture.controller;
    const QString text = QString::fromLatin1(typing.after);
    fixture.Search(typing.after);
    c.RefreshResults();
    bool blank = true;
    for (auto _ : state) {
        c.SearchBox->setText(blank ? text + QLatin1Char(' ') : text);
        c.RefreshResults();
        blank = !blank;
    }
    state.counters["rows"] = double(c.GameList->RowCount());
}

// The games of a refresh without the list box.
void Compute(benchmark::State& state, Typing typing)
{
    Fixture& fixture = Shared();
    MainController& c = *fixture.controller;
    ResultInputs inputs;
    inputs.cat = c.Cat.data();
    inputs.grouped = true;
    inputs.chosenVersion = ChosenVersionSetting;
    inputs.facts = c.CatalogFacts();
    inputs.showName = [&c](const QString& name) -> const QString& { return c.ShowName(name); };
    bool longer = true;
    qsizetype found = 0;
    for (auto _ : state) {
        fixture.Search(longer ? typing.after : typing.before);
        const ResultSet result = ComputeResults(inputs);
        found = result.games.size();
        benchmark::DoNotOptimize(result.games.constData());
        longer = !longer;
    }
    state.counters["games"] = double(found);
}

BENCHMARK_CAPTURE(Refresh, broad, kBroad)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_CAPTURE(Refresh, narrow, kNarrow)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_CAPTURE(UnchangedRows, broad, kBroad)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_CAPTURE(UnchangedRows, narrow, kNarrow)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_CAPTURE(Compute, broad, kBroad)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_CAPTURE(Compute, narrow, kNarrow)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!Shared().controller->Cat) {
        std::fprintf(stderr, "the generated catalogue does not load\n");
        return 1;
    }
    std::printf("Generated catalogue: %lld configurations\n",
        static_cast<long long>(Shared().controller->Cat->Games.size()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Shared().controller.reset();
    return 0;
}
