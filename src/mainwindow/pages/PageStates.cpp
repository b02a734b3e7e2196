// The view state of the two game-list pages: taken out of the shared controls when a page is left, put
// back when it is shown again, and rebound to the games of a newly loaded catalogue.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "mainwindow/pages/PageHost.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/shell/WindowShell.h"

namespace {

bool SameTextOfState(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// The preset tag to show for a stored tag, once the list settings are back.
QString PageSwitch::PresetToShow(const QString& stored) const
{
    QString tag = stored;
    const bool known = SameTextOfState(tag, QStringLiteral("fav"))
        || SameTextOfState(tag, QStringLiteral("all")) || SameTextOfState(tag, QStringLiteral("own"))
        || SameTextOfState(tag, QStringLiteral("local"));
    const bool ownList = tag.startsWith(QLatin1String("my:"), Qt::CaseInsensitive);
    if (!known && !ownList)
        tag = QStringLiteral("own");
    // An own list deleted since.
    if (ownList && host.PresetRow(tag) < 0)
        tag = QStringLiteral("own");
    if (list.LocalOnly)
        tag = QStringLiteral("local");
    else if (SameTextOfState(tag, QStringLiteral("local")))
        tag = QStringLiteral("own");
    if (SameTextOfState(tag, QStringLiteral("own")) && !host.AnyFilterOn())
        tag = list.FavOnly ? QStringLiteral("fav") : QStringLiteral("all");
    return tag;
}

void PageSwitch::SaveModeState(Page page)
{
    LAST_STEP("PageSwitch.SaveModeState");
    if (!host.ShownCatalog())
        return;
    PageState state = host.ViewNow();
    state.List = list;
    modeStates.insert(page, state);
}

void PageSwitch::RestoreModeState(Page page)
{
    LAST_STEP("PageSwitch.RestoreModeState");
    Catalog* cat = host.ShownCatalog();
    if (!cat)
        return;
    const std::optional<PageState> entry
        = modeStates.contains(page) ? std::optional<PageState>(modeStates.value(page)) : std::nullopt;
    host.ShowListOf(page, entry ? &*entry : nullptr);
    {
        // The window's own change events are ignored until the restore has put every control back.
        const WindowShell::BusyScope busy(shell);
        host.PutBackView(entry ? &*entry : nullptr);
        if (entry) {
            list = entry->List;
            host.SelectPresetTag(PresetToShow(entry->Preset));
        } else {
            ResetListSettings();
        }
        host.SetGameHeadings();
        host.ApplySearchText();
        if (host.ViewRow())
            host.SetViewRow(SavedViewIndex());
    }
    ApplyView();
    host.SyncFilterChecks();
    host.RefreshResults();
    if (entry)
        host.PutBackScroll(*entry);
    host.ShowPageGame();
}

void PageSwitch::RemapModeStates()
{
    LAST_STEP("PageSwitch.RemapModeStates");
    if (!host.ShownCatalog())
        return;
    for (PageState& state : modeStates) {
        state.Shown.reset();
        state.RowsKey.clear();
        state.Game = NewGameFor(state.Game);
        state.List.SimilarTo = NewGameFor(state.List.SimilarTo);
    }
}

CatGamePtr PageSwitch::NewGameFor(const CatGamePtr& game) const
{
    LAST_STEP("PageSwitch.NewGameFor");
    const Catalog* cat = host.ShownCatalog();
    if (!game || !cat)
        return {};
    for (const CatGamePtr& candidate : cat->Games) {
        if (SameTextOfState(candidate->FileName, game->FileName)
            && SameTextOfState(candidate->Folder, game->Folder))
            return candidate;
    }
    return {};
}

const QHash<Page, PageState>& PageSwitch::ModeStates() const
{
    return modeStates;
}

void PageSwitch::SetModeState(Page page, const PageState& state)
{
    modeStates.insert(page, state);
}

void PageSwitch::ForgetModeState(Page page)
{
    modeStates.remove(page);
}

void PageSwitch::ForgetModeStates()
{
    modeStates.clear();
}
