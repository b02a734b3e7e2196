// The lists of the preset menu as the controller hands them out, and the opening of the lists editor.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "catalogue/ListSettings.h"
#include "core/Prefs.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/filters/FilterHost.h"
#include "mainwindow/filters/ListDescription.h"
#include "mainwindow/filters/Lists.h"
#include "mainwindow/shell/WindowShell.h"
#include "windows/ListsWindow.h"

#include <QMainWindow>

namespace {

// The texts keep the order of the definitions, so an index means the same list here as in the
// names and summaries handed to the window beside them.
QStringList CompactTexts(const QList<nlohmann::ordered_json>& defs)
{
    QStringList texts;
    texts.reserve(defs.size());
    for (const nlohmann::ordered_json& definition : defs)
        texts.append(ListDefinition::Compact(definition));
    return texts;
}

} // namespace

// Without a catalogue there are no filter states to take, so Make gets a null pointer and only the
// page's list settings.
nlohmann::ordered_json FilterBox::CurrentListDef() const
{
    LAST_STEP("MainController.CurrentListDef");
    return ListDefinition::Make(Cat() ? Cat()->States.get() : nullptr, host.PageList());
}

QString FilterBox::DescribeDef(const nlohmann::ordered_json& definition) const
{
    LAST_STEP("MainController.DescribeDef");
    return Cat() ? ListDefinition::DescribeDef(*Cat(), definition) : QString();
}

void FilterBox::ReadyLists(
    QStringList& names, QList<nlohmann::ordered_json>& defs, QStringList& sums, bool noPresets)
{
    LAST_STEP("MainController.ReadyLists");
    // The outputs are emptied before the catalogue is tested, so a caller without one gets three
    // empty lists and not its old contents.
    names.clear();
    defs.clear();
    sums.clear();
    if (Cat())
        ListDefinition::ReadyLists(*Cat(), names, defs, sums, noPresets);
}

// Own lists are available without a catalogue too: they are then read straight from the "my_lists"
// preference. That lets FillPresets offer them in either case.
void FilterBox::MyLists(QStringList& names, QList<nlohmann::ordered_json>& defs)
{
    LAST_STEP("MainController.MyLists");
    if (Cat())
        ListDefinition::MyLists(*Cat(), names, defs);
    else
        ListDefinition::ReadMyLists(Prefs::Read(QStringLiteral("my_lists"), QString()), names, defs);
}

void FilterBox::OpenListsEditor()
{
    LAST_STEP("MainController.OpenListsEditor");
    if (!Cat())
        return;
    QStringList names, sums;
    QList<nlohmann::ordered_json> defs;
    MyLists(names, defs);
    // One summary is added per definition in the same order, so names, definitions and summaries
    // stay parallel.
    for (const nlohmann::ordered_json& definition : std::as_const(defs))
        sums.append(DescribeDef(definition));
    QStringList readyNames, readySums;
    QList<nlohmann::ordered_json> readyDefs;
    ReadyLists(readyNames, readyDefs, readySums, false);
    const nlohmann::ordered_json current = CurrentListDef();

    ListsWindow window;
    // When Edit returns false, nothing is written and the menu and its tag stay as they were.
    if (!window.Edit(shell.Win(), names, CompactTexts(defs), sums, readyNames, CompactTexts(readyDefs),
            readySums, ListDefinition::Compact(current), DescribeDef(current)))
        return;
    const bool saved = Prefs::Write(
        QStringLiteral("my_lists"), ListDefinition::MyListsText(window.ResultNames(), window.ResultDefs()));
    // A "my:" tag holds only a position, which an edit can shift. With lists A, B and C, "my:1" is
    // B; once A is deleted it would mean C. The tag is therefore replaced by one that describes
    // the filters now in force, and this must happen before FillPresets reads it.
    if (presetTag.startsWith(QLatin1StringView("my:"), Qt::CaseInsensitive))
        presetTag = AnyFilterOn() ? QStringLiteral("own") : QStringLiteral("all");
    FillPresets();
    // The lists stay in use for this run either way; only a written file keeps them for the next.
    shell.ShowStatus(saved
            ? QStringLiteral("Your lists are saved: choose them from the menu above the games.")
            : Prefs::SaveFailure(
                QStringLiteral("Your lists are in the menu for now, but could not be saved")));
}
