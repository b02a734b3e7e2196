// The preset menu above the game list: all games, favourites, own configurations, the lists, and the
// row that opens the lists editor; choosing a row applies its view.

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/filters/FilterPanelRows.h"
#include "mainwindow/filters/Lists.h"
#include "mainwindow/menus/PlayStats.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include <QComboBox>
#include <QScrollBar>

namespace {

bool SameTag(const QString& a, const char* b)
{
    return a.compare(QLatin1StringView(b), Qt::CaseInsensitive) == 0;
}

// The index of a "my:" tag's list: the number after "my:", any fraction dropped.
qsizetype ListIndexOf(const QString& tag)
{
    return qsizetype(ListDefinition::IdOfKey(tag.mid(3).toStdString()));
}

} // namespace

QString MainController::MenuLine()
{
    return QString(10, QChar(0x2500));
}

void MainController::FillPresets()
{
    LAST_STEP("MainController.FillPresets");
    if (!PresetMenu)
        return;
    const WindowShell::BusyScope busy(Shell);
    PresetMenu->clear();
    PresetMenu->addItem(QStringLiteral("All games"), QStringLiteral("all"));
    PresetMenu->addItem(QStringLiteral("\u2605 Favorites"), QStringLiteral("fav"));
    PresetMenu->addItem(QStringLiteral("Local configurations"), QStringLiteral("local"));
    QStringList names;
    QList<nlohmann::ordered_json> defs;
    MyLists(names, defs);
    if (!names.isEmpty()) {
        PresetMenu->addItem(MenuLine(), QStringLiteral("sep"));
        for (qsizetype i = 0; i < names.size(); ++i)
            PresetMenu->addItem(names[i], QStringLiteral("my:") + QString::number(i));
    }
    PresetMenu->addItem(MenuLine(), QStringLiteral("sep"));
    PresetMenu->addItem(QStringLiteral("Customize..."), QStringLiteral("custom"));
    QString tag = PresetTagNow;
    if (List.FavOnly)
        tag = QStringLiteral("fav");
    if (List.LocalOnly)
        tag = QStringLiteral("local");
    if (tag.isEmpty() || PresetRow(tag) < 0)
        tag = AnyFilterOn() ? QStringLiteral("own") : QStringLiteral("all");
    SelectPresetTag(tag);
}

int MainController::PresetRow(const QString& tag) const
{
    LAST_STEP("MainController.PresetRow");
    if (!PresetMenu)
        return -1;
    for (int row = 0; row < PresetMenu->count(); ++row) {
        if (PresetMenu->itemData(row).toString().compare(tag, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

void MainController::SelectPresetTag(const QString& tag)
{
    LAST_STEP("MainController.SelectPresetTag");
    const bool own = SameTag(tag, "own");
    // Without a menu there is no row to show; only "own" would have made its own.
    if (!PresetMenu) {
        PresetTagNow = own ? QStringLiteral("own") : QStringLiteral("all");
        return;
    }
    const WindowShell::BusyScope busy(Shell);
    const int ownRow = PresetRow(QStringLiteral("own"));
    if (!own && ownRow >= 0)
        PresetMenu->removeItem(ownRow);
    if (own && ownRow < 0) {
        const int custom = PresetRow(QStringLiteral("custom"));
        PresetMenu->insertItem(custom >= 0 ? custom : PresetMenu->count(), QStringLiteral("Your own filters"),
            QStringLiteral("own"));
    }
    const int row = std::max(0, PresetRow(tag));
    PresetMenu->setCurrentIndex(row);
    // A tag that no row has, also on a menu not filled yet, leaves "all".
    PresetTagNow = row < PresetMenu->count() ? PresetMenu->itemData(row).toString() : QStringLiteral("all");
}

bool MainController::AnyFilterOn() const
{
    LAST_STEP("MainController.AnyFilterOn");
    if (!Cat)
        return false;
    for (const CatFilterStatePtr& state : std::as_const(*Cat->States)) {
        if (state && state->IsActive())
            return true;
    }
    return List.HotMode >= 1 || List.NeverOnly;
}

void MainController::OnPresetChanged()
{
    LAST_STEP("MainController.OnPresetChanged");
    if (Shell.Busy() || !Cat || !PresetMenu)
        return;
    const int row = PresetMenu->currentIndex();
    if (row < 0)
        return;
    const QString tag = PresetMenu->itemData(row).toString();
    if (SameTag(tag, "sep") || SameTag(tag, "own")) {
        SelectPresetTag(PresetTagNow);
        return;
    }
    if (SameTag(tag, "custom")) {
        SelectPresetTag(PresetTagNow);
        Later(1, &MainController::OpenListsEditor);
        return;
    }
    std::optional<nlohmann::ordered_json> definition;
    if (tag.startsWith(QLatin1StringView("my:"), Qt::CaseInsensitive)) {
        QStringList names;
        QList<nlohmann::ordered_json> defs;
        MyLists(names, defs);
        const qsizetype index = ListIndexOf(tag);
        if (index >= 0 && index < defs.size()) {
            // A hand-edited list that cannot be read is refused before the page changes.
            try {
                ListDefinition::ReadDefinition(defs[index]);
            } catch (const ListDefinition::BadShape&) {
                SelectPresetTag(PresetTagNow);
                ShowStatus(QStringLiteral("The list \"") + names[index]
                    + QStringLiteral("\" could not be read: choose "
                                     "\"Customize...\" to set it again."));
                return;
            }
            definition = defs[index];
        }
    }
    ResetListSettings();
    Cat->ApplyPreset(nullptr);
    if (SameTag(tag, "fav")) {
        List.FavOnly = true;
    } else if (SameTag(tag, "local")) {
        List.LocalOnly = true;
        ScanLocalGames(true);
    } else if (definition) {
        ApplyListDef(*definition);
    }
    SelectPresetTag(tag);
    SyncFilterChecks();
    RefreshResults();
    if (!List.LocalOnly || Shown.isEmpty() || (CurrentGame && !CurrentGame->LocalPath.isEmpty()))
        return;
    if (GameList) {
        GameList->SetScrollPosition(0);
        GameList->setCurrentItem(GameList->topLevelItem(0));
    }
    if (GridScroll)
        GridScroll->setValue(0);
    if (Shown.first() != CurrentGame)
        ShowGame(Shown.first());
    if (ThumbView && Grid)
        Grid->update();
}

void MainController::ApplyListDef(const nlohmann::ordered_json& definition)
{
    LAST_STEP("MainController.ApplyListDef");
    ListDefinition::Parts parts = ListDefinition::ReadDefinition(definition);
    Cat->States = CatFilterStatesPtr::create(std::move(parts.States));
    FilterPanel::DropHiddenStates(*Cat, FilterPanel::ShownBySettings());
    List = parts.Settings;
    if (List.HotMode > 0) {
        SortCol = 5;
        SortDesc = true;
        if (GameList) {
            const QStringList headers = GameHeaders();
            for (int column = 0; column < headers.size(); ++column)
                GameList->SetHeading(column, headers[column]);
        }
    }
    if ((List.HotMode > 0 || List.NeverOnly) && !Stats::Loaded())
        FetchStats();
}

void MainController::ShowCustomPreset()
{
    LAST_STEP("MainController.ShowCustomPreset");
    if (SameTag(PresetTagNow, "fav"))
        return;
    List.LocalOnly = false;
    SelectPresetTag(QStringLiteral("own"));
    List.ListLimit = 0;
    List.ListReverse = false;
}
