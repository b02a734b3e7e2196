// The preset menu above the game list: all games, favourites, own configurations, the lists, and the
// row that opens the lists editor; choosing a row applies its view.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "catalogue/ListSettings.h"
#include "core/Prefs.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/filters/FilterHost.h"
#include "mainwindow/filters/FilterPanelRows.h"
#include "mainwindow/filters/Lists.h"
#include "mainwindow/menus/PlayStats.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/shell/WindowShell.h"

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

// The line is ordinary item text, so its row can be chosen like any other; the "sep" tag is what
// lets OnPresetChanged turn such a choice back.
QString FilterBox::MenuLine()
{
    return QString(10, QChar(0x2500));
}

// Rebuilds the menu from nothing and then selects the row that fits the current view. Each row
// carries a tag as its item data, and the other methods go by that tag, never by the row's text,
// which for an own list is whatever name it was given.
void FilterBox::FillPresets()
{
    LAST_STEP("MainController.FillPresets");
    if (!presets)
        return;
    // Clearing and filling move the current index; OnPresetChanged returns while the shell is
    // busy, so these moves are not taken for a choice.
    const WindowShell::BusyScope busy(shell);
    presets->clear();
    presets->addItem(QStringLiteral("All games"), QStringLiteral("all"));
    presets->addItem(QStringLiteral("\u2605 Favorites"), QStringLiteral("fav"));
    presets->addItem(QStringLiteral("Local configurations"), QStringLiteral("local"));
    QStringList names;
    QList<nlohmann::ordered_json> defs;
    MyLists(names, defs);
    if (!names.isEmpty()) {
        presets->addItem(MenuLine(), QStringLiteral("sep"));
        // The tag is the zero-based position, so the third list gets "my:2". OnPresetChanged looks
        // it up in a fresh MyLists result, which relies on both calls giving the same order.
        for (qsizetype i = 0; i < names.size(); ++i)
            presets->addItem(names[i], QStringLiteral("my:") + QString::number(i));
    }
    presets->addItem(MenuLine(), QStringLiteral("sep"));
    presets->addItem(QStringLiteral("Customize..."), QStringLiteral("custom"));
    // The page's flags outrank the remembered tag, and LocalOnly is tested last, so it wins if
    // both are set.
    QString tag = presetTag;
    if (host.PageList().FavOnly)
        tag = QStringLiteral("fav");
    if (host.PageList().LocalOnly)
        tag = QStringLiteral("local");
    // The "own" row is gone after the clear, so a remembered "own" always ends up here and is
    // judged anew: it stays "own" while a filter is on and becomes "all" otherwise.
    if (tag.isEmpty() || PresetRow(tag) < 0)
        tag = AnyFilterOn() ? QStringLiteral("own") : QStringLiteral("all");
    SelectPresetTag(tag);
}

// Gives the first row with the tag, ignoring case, or -1 when there is no such row or no menu.
// Rows move as lists and the "own" row come and go, so look a row up again after each change.
int FilterBox::PresetRow(const QString& tag) const
{
    LAST_STEP("MainController.PresetRow");
    if (!presets)
        return -1;
    for (int row = 0; row < presets->count(); ++row) {
        if (presets->itemData(row).toString().compare(tag, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

// Shows the tag's row and remembers the tag in presetTag without applying any filter. The "own"
// row exists only while it is selected: it is inserted on demand and removed when another tag is
// chosen.
void FilterBox::SelectPresetTag(const QString& tag)
{
    LAST_STEP("MainController.SelectPresetTag");
    const bool own = SameTag(tag, "own");
    // Without a menu there is no row to show; only "own" would have made its own.
    if (!presets) {
        presetTag = own ? QStringLiteral("own") : QStringLiteral("all");
        return;
    }
    const WindowShell::BusyScope busy(shell);
    const int ownRow = PresetRow(QStringLiteral("own"));
    if (!own && ownRow >= 0)
        presets->removeItem(ownRow);
    if (own && ownRow < 0) {
        const int custom = PresetRow(QStringLiteral("custom"));
        // The row goes directly above "Customize...". Without own lists that row is number 4, so
        // "own" takes 4 and "Customize..." moves to 5.
        presets->insertItem(custom >= 0 ? custom : presets->count(), QStringLiteral("Your own filters"),
            QStringLiteral("own"));
    }
    // The lookup has to follow the removal or insertion above, which may have shifted the rows. A
    // tag without a row gives -1, which is raised to 0, the "All games" row.
    const int row = std::max(0, PresetRow(tag));
    presets->setCurrentIndex(row);
    // A tag that no row has, also on a menu not filled yet, leaves "all".
    presetTag = row < presets->count() ? presets->itemData(row).toString() : QStringLiteral("all");
}

// FavOnly and LocalOnly do not count here, as they have menu rows of their own; HotMode and
// NeverOnly do count.
bool FilterBox::AnyFilterOn() const
{
    LAST_STEP("MainController.AnyFilterOn");
    if (!Cat())
        return false;
    for (const CatFilterStatePtr& state : std::as_const(*Cat()->States)) {
        if (state && state->IsActive())
            return true;
    }
    return host.PageList().HotMode >= 1 || host.PageList().NeverOnly;
}

void FilterBox::OnPresetChanged()
{
    LAST_STEP("MainController.OnPresetChanged");
    if (shell.Busy() || !Cat() || !presets)
        return;
    const int row = presets->currentIndex();
    if (row < 0)
        return;
    const QString tag = presets->itemData(row).toString();
    // These rows stand for no view that can be applied, so the selection goes back to the
    // remembered tag.
    if (SameTag(tag, "sep") || SameTag(tag, "own")) {
        SelectPresetTag(presetTag);
        return;
    }
    if (SameTag(tag, "custom")) {
        // The old row is restored first, so the menu still matches the list if the editor is
        // cancelled. The editor is opened through Later, after this handler has returned.
        SelectPresetTag(presetTag);
        shell.Later(1, this, &FilterBox::OpenListsEditor);
        return;
    }
    // Stays empty for the fixed rows and for a "my:" position outside the lists; the view is then
    // only reset.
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
                SelectPresetTag(presetTag);
                shell.ShowStatus(QStringLiteral("The list \"") + names[index]
                    + QStringLiteral("\" could not be read: choose "
                                     "\"Customize...\" to set it again."));
                return;
            }
            definition = defs[index];
        }
    }
    // Everything is reset before the choice is applied, so nothing of the previous view mixes with
    // it. "all" needs no more than this and has no branch below.
    host.ResetListSettings();
    Cat()->ApplyPreset(nullptr);
    if (SameTag(tag, "fav")) {
        host.PageList().FavOnly = true;
    } else if (SameTag(tag, "local")) {
        host.PageList().LocalOnly = true;
        host.ScanLocalGames(true);
    } else if (definition) {
        ApplyListDef(*definition);
    }
    SelectPresetTag(tag);
    SyncFilterChecks();
    emit changed();
    if (host.PageList().LocalOnly)
        host.ShowFirstLocalGame();
}

// Needs a catalogue, and a definition that ReadDefinition accepts, as it throws BadShape
// otherwise. OnPresetChanged checks both before it resets the page.
void FilterBox::ApplyListDef(const nlohmann::ordered_json& definition)
{
    LAST_STEP("MainController.ApplyListDef");
    ListDefinition::Parts parts = ListDefinition::ReadDefinition(definition);
    Cat()->States = CatFilterStatesPtr::create(std::move(parts.States));
    // Works on the catalogue's current states, so it must come after the new ones are put in
    // place.
    FilterPanel::DropHiddenStates(*Cat(), FilterPanel::ShownBySettings());
    host.PageList() = parts.Settings;
    if (host.PageList().HotMode > 0)
        host.SortByPlays();
    // NeverOnly needs the statistics as well but, unlike HotMode, does not change the sorting.
    if ((host.PageList().HotMode > 0 || host.PageList().NeverOnly) && !Stats::Loaded())
        host.FetchStats();
}

// Marks the view as the user's own filters. In the favourites view it changes nothing, so filters
// there narrow the favourites and the tag stays "fav". LocalOnly has to be cleared, or the next
// FillPresets would select "local" in place of "own".
void FilterBox::ShowCustomPreset()
{
    LAST_STEP("MainController.ShowCustomPreset");
    if (SameTag(presetTag, "fav"))
        return;
    host.PageList().LocalOnly = false;
    SelectPresetTag(QStringLiteral("own"));
    host.PageList().ListLimit = 0;
    host.PageList().ListReverse = false;
}
