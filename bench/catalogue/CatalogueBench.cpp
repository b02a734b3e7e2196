// Speed of the catalogue on a generated catalogue of 20,000 configurations: a bare SQLite scan of the
// tables the load reads, the full load, one match of a search query plus a filter, and the filter counts;
// then the scan and the load of a catalogue of 100,000 configurations.

#include "catalogue/CatalogLoader.h"

#include "SyntheticCatalogue.h"

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kTitles = 10000;
constexpr int kLargeTitles = 50000;
constexpr int kConfigsPerTitle = 2;
const char* const kQuery = "ka";

// The queries the load runs, in its order.
const char* const kScans[] = {
    "SELECT setting_key, setting_value FROM settings",
    "SELECT group_id, label, sort_order, is_expanded FROM attribute_groups ORDER BY sort_order, group_id",
    "SELECT * FROM attributes ORDER BY sort_order, attribute_id",
    "SELECT option_id, attribute_id, value_key, label FROM attribute_options ORDER BY attribute_id, "
    "sort_order, label",
    "SELECT preset_id, label, is_default FROM filter_presets ORDER BY sort_order, preset_id",
    "SELECT preset_id, attribute_id, operator, option_id, value_int FROM filter_preset_rules ORDER BY "
    "rule_id",
    "SELECT title_id, name, sort_name FROM titles WHERE is_active = 1",
    "SELECT title_id, attribute_id, option_id, value_int, value_text FROM title_values",
    "PRAGMA table_info(configs)",
    "SELECT config_id, title_id, display_name, config_folder, config_file, notes, image_name, image_base, "
    "picture_count, modified_at FROM configs WHERE is_active = 1",
    "SELECT config_id, attribute_id, option_id, value_int, value_text FROM config_values",
};

struct Fixture {
    QTemporaryDir folder;
    QString file;
    std::unique_ptr<SQLite::Database> db;
    QSharedPointer<Catalog> catalog;

    explicit Fixture(int titles)
    {
        file = folder.filePath("catalogue.sqlite");
        WriteSyntheticCatalogue(file, {titles, kConfigsPerTitle});
        db = std::make_unique<SQLite::Database>(QFile::encodeName(file).toStdString(), SQLite::OPEN_READONLY);
        catalog = LoadCatalogFrom(*db).Cat;
    }
};

Fixture& Shared()
{
    static Fixture fixture(kTitles);
    return fixture;
}

// Made when first asked for, so that runs of the other benchmarks do without it.
Fixture& Large()
{
    static Fixture fixture(kLargeTitles);
    return fixture;
}

// Every row stepped and every column read, each with one call into SQLite, without building anything.
void ScanOf(benchmark::State& state, Fixture& fixture)
{
    sqlite3* db = fixture.db->getHandle();
    for (auto _ : state) {
        qint64 sum = 0;
        for (const char* sql : kScans) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
            const int columns = sqlite3_column_count(statement);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int i = 0; i < columns; ++i) {
                    sqlite3_value* cell = sqlite3_column_value(statement, i);
                    switch (sqlite3_value_type(cell)) {
                    case SQLITE_INTEGER:
                        sum += sqlite3_value_int64(cell);
                        break;
                    case SQLITE_TEXT:
                        sum += *sqlite3_value_text(cell) + sqlite3_value_bytes(cell);
                        break;
                    default:
                        break;
                    }
                }
            }
            sqlite3_finalize(statement);
        }
        benchmark::DoNotOptimize(sum);
    }
}

void LoadOf(benchmark::State& state, Fixture& fixture)
{
    SQLite::Database& db = *fixture.db;
    for (auto _ : state) {
        CatalogLoadResult result = LoadCatalogFrom(db);
        if (!result.Cat)
            state.SkipWithError(result.Error.toUtf8().constData());
        benchmark::DoNotOptimize(result.Cat.data());
        // Dropping a catalogue is not part of loading one.
        state.PauseTiming();
        result = {};
        state.ResumeTiming();
    }
}

void BareScan(benchmark::State& state)
{
    ScanOf(state, Shared());
}

void Load(benchmark::State& state)
{
    LoadOf(state, Shared());
}

void BareScanLarge(benchmark::State& state)
{
    ScanOf(state, Large());
}

void LoadLarge(benchmark::State& state)
{
    LoadOf(state, Large());
}

// A search word and a minimum number of players, as a user would set them.
void Narrow(Catalog& catalog)
{
    catalog.ApplyPreset(nullptr);
    catalog.SetQuery(QString::fromLatin1(kQuery));
    CatFilterState& players = catalog.State(catalog.Attr("players_max")->ID);
    players.HasMin = true;
    players.MinValue = 2;
}

void Match(benchmark::State& state)
{
    Catalog& catalog = *Shared().catalog;
    Narrow(catalog);
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<CatGamePtr> games = catalog.Filtered();
        found = games.size();
        benchmark::DoNotOptimize(games.constData());
    }
    state.counters["found"] = double(found);
}

void CountsOne(benchmark::State& state)
{
    Catalog& catalog = *Shared().catalog;
    Narrow(catalog);
    const CatAttribute& genre = *catalog.Attr("genre");
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog.CountsFor(genre).size());
}

// One count update of the filter panel: every attribute it shows.
void CountsPass(benchmark::State& state)
{
    Catalog& catalog = *Shared().catalog;
    Narrow(catalog);
    QList<const CatAttribute*> shown;
    for (const CatAttributePtr& attribute : std::as_const(catalog.AttrList)) {
        if (attribute->ShowInFilters && !attribute->HasNoWidget())
            shown.append(attribute.data());
    }
    for (auto _ : state) {
        qsizetype keys = 0;
        for (const CatAttribute* attribute : std::as_const(shown))
            keys += catalog.CountsFor(*attribute).size();
        benchmark::DoNotOptimize(keys);
    }
    state.counters["attributes"] = double(shown.size());
}

// Each is repeated and the summary takes the fastest repetition: other work on the machine only slows a run.
BENCHMARK(BareScan)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(Load)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(Match)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(CountsOne)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(CountsPass)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BareScanLarge)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(LoadLarge)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);

// The console report, keeping each benchmark's time per iteration for the summary.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // The least disturbed repetition stands for the benchmark.
            const QString name = QString::fromStdString(run.run_name.function_name);
            const double time = run.GetAdjustedRealTime();
            if (!times.contains(name) || time < times.value(name))
                times.insert(name, time);
        }
        ConsoleReporter::ReportRuns(reports);
    }

    QMap<QString, double> times; // milliseconds, the fastest repetition
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!Shared().catalog) {
        std::fprintf(stderr, "the generated catalogue does not load\n");
        return 1;
    }
    std::printf(
        "Generated catalogue: %lld configurations\n", static_cast<long long>(Shared().catalog->Games.size()));
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    const auto& t = recorder.times;
    if (t.contains("BareScan") && t.contains("Load"))
        std::printf("Load / bare scan: %.2fx (target: within 2x)\n", t["Load"] / t["BareScan"]);
    if (t.contains("BareScanLarge") && t.contains("LoadLarge"))
        std::printf("100,000 configurations, load / bare scan: %.2fx (target: within 2x)\n",
            t["LoadLarge"] / t["BareScanLarge"]);
    if (t.contains("Match"))
        std::printf("Match: %.3f ms (target: under 2 ms)\n", t["Match"]);
    if (t.contains("CountsOne"))
        std::printf("Counts of one attribute: %.3f ms\n", t["CountsOne"]);
    if (t.contains("CountsPass"))
        std::printf("Counts of every filter attribute: %.3f ms (target: under 5 ms)\n", t["CountsPass"]);
    return 0;
}
