// Speed of the search box and the filter panel on a generated catalogue of 20,000 configurations, with
// every heading of the panel open: one keystroke in the search box (the query and the result refresh
// with its counts), the refill of the panel's rows alone, and the keystroke with the panel refilled and
// counted anew, which has to stay under a frame.

#include "catalogue/CatalogLoader.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include "SyntheticCatalogue.h"

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kTitles = 10000;
constexpr int kConfigsPerTitle = 2;

// Two search texts a keystroke apart.
constexpr const char* kBefore = "zo";
constexpr const char* kAfter = "zor";

// Every heading of the catalogue open: the most rows the panel can have.
QString AllOpen(const Catalog& catalog)
{
    QStringList items{QStringLiteral("g-1=0")};
    for (const qint64 group : catalog.GroupIDs)
        items.append(QStringLiteral("g%1=0").arg(group));
    for (const CatAttributePtr& attribute : catalog.AttrList)
        items.append(QStringLiteral("a%1=0").arg(attribute->ID));
    return items.join(QLatin1Char(','));
}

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
        if (!c.Cat)
            return;
        Prefs::Write(QStringLiteral("filters_closed"), AllOpen(*c.Cat));
        c.ListPlay = new ListBox;
        c.ListPlay->setColumnCount(6);
        c.ListPlay->resize(600, 500);
        c.GameList = c.ListPlay;
        c.FilterList = new ListBox;
        c.FilterList->setColumnCount(2);
        c.FilterList->SetColumnWidths(QStringLiteral("*,48"));
        c.FilterList->SetDefaultRowHeight(22);
        c.FilterList->resize(262, 616);
        c.SearchBox = new QLineEdit;
        c.CountLabel = new QLabel;
        c.Grouped = true;
        c.FillFilters();
        c.RefreshResults();
    }

    // The search box's own handler, as a keystroke runs it.
    void Type(const char* text)
    {
        controller->SearchBox->setText(QString::fromLatin1(text));
        controller->OnSearchChanged();
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void Keystroke(benchmark::State& state)
{
    Fixture& fixture = Shared();
    bool longer = true;
    for (auto _ : state) {
        fixture.Type(longer ? kAfter : kBefore);
        longer = !longer;
    }
    state.counters["rows"] = double(fixture.controller->GameList->RowCount());
}

void PanelRefill(benchmark::State& state)
{
    MainController& c = *Shared().controller;
    for (auto _ : state)
        c.FillFilters();
    state.counters["panel rows"] = double(c.FilterList->RowCount());
}

void KeystrokeWithPanelRefill(benchmark::State& state)
{
    Fixture& fixture = Shared();
    MainController& c = *fixture.controller;
    bool longer = true;
    for (auto _ : state) {
        fixture.Type(longer ? kAfter : kBefore);
        c.FillFilters();
        c.UpdateCounts();
        longer = !longer;
    }
    state.counters["rows"] = double(c.GameList->RowCount());
    state.counters["panel rows"] = double(c.FilterList->RowCount());
}

BENCHMARK(Keystroke)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(PanelRefill)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(KeystrokeWithPanelRefill)->Unit(benchmark::kMillisecond)->Repetitions(3);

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
    std::printf("Generated catalogue: %lld configurations, %d filter rows\n",
        static_cast<long long>(Shared().controller->Cat->Games.size()),
        Shared().controller->FilterList->RowCount());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Shared().controller.reset();
    return 0;
}
