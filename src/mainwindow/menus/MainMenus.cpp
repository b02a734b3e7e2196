/*
 * Builds the window's menus and keeps the Links menu and the script settings up to date. The
 * entries made here are actions with a text tag, and the handler given for each reads what to do
 * from the action it receives. Build must run before links can be filled in, and the caller's rows
 * pass through MenuLinks::Entries on their way into the menu.
 */
#include "mainwindow/menus/MainMenus.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "core/WebBase.h"
#include "mainwindow/menus/AppearanceOrder.h"
#include "mainwindow/menus/MenuHost.h"
#include "mainwindow/shell/SaveNotice.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

MainMenus::Times MainMenus::times;

namespace {

// The hook events whose scripts the user may have waited for, with their numbers.
struct WaitEvent {
    int number;
    const char* name;
    bool waitedByDefault;
};
constexpr WaitEvent kWaitEvents[] = {{1, "game-start", false}, {2, "game-started", true}};

// "game-start" is stored as "script_wait_game_start". The copy is needed because replace() changes
// the string it is called on.
QString WaitKey(const QString& event)
{
    return QStringLiteral("script_wait_") + QString(event).replace(QLatin1Char('-'), QLatin1Char('_'));
}

} // namespace

MainMenus::MainMenus(MenuHost& host, QObject* parent)
    : QObject(parent)
    , host(host)
{
}

// The action belongs to `owner` but is not in any menu yet; the caller adds it. Its tag is stored
// as the action's data, and the handler receives the action itself, so one handler can serve many
// entries.
QAction* MainMenus::Command(
    QObject* owner, const QString& caption, const QString& tag, bool (MainMenus::*handler)(QAction*))
{
    auto* item = new QAction(caption, owner);
    item->setData(tag);
    item->setEnabled(true);
    connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
    return item;
}

void MainMenus::Build(QMenuBar* bar)
{
    LAST_STEP("MainController.BuildMenus");
    // Taken before any menu is added, so that `first` is a menu the bar already had. On an empty
    // bar it stays null and the first menu's entries are not made.
    const QList<QAction*> menus = bar->actions();
    QMenu* first = menus.isEmpty() ? nullptr : menus.first()->menu();

    appearance = bar->addMenu(QStringLiteral("&Appearance"));
    // The host's entries have to be in place before Arrange, which sorts what it finds.
    host.AddAppearanceEntries(appearance);
    AppearanceOrder::Arrange(appearance);
    if (first)
        BuildFirstMenu(first);
    links = bar->addMenu(QStringLiteral("&Links"));
    help = bar->addMenu(QStringLiteral("&Help"));
    BuildHelp();
}

void MainMenus::BuildFirstMenu(QMenu* first)
{
    // All new entries go in front of the menu's present first action. If there is none, `own` is
    // null and Qt adds them at the end, in the same order.
    QAction* own = first->actions().value(0);
    importItem = Command(first, QStringLiteral("Import from an older Pelloquin..."), QStringLiteral("import"),
        &MainMenus::OnImportMenu);
    updateDbItem = Command(first, QStringLiteral("Update game list now"), QStringLiteral("dbupdate"),
        &MainMenus::OnUpdateDbMenu);
    stopEmuItem
        = Command(first, QStringLiteral("Stop FS-UAE"), QStringLiteral("stopemu"), &MainMenus::OnStopMenu);
    stopSrvItem = Command(first, QStringLiteral("Stop the server on this PC"), QStringLiteral("stopserver"),
        &MainMenus::OnStopMenu);
    // A null pointer stands for a separator. As each entry is inserted before `own`, they appear
    // in this order, with the last separator dividing them from the older ones.
    const QList<QAction*> order{
        importItem, nullptr, updateDbItem, nullptr, stopEmuItem, stopSrvItem, nullptr};
    for (QAction* item : order) {
        if (item)
            first->insertAction(own, item);
        else
            first->insertSeparator(own);
    }
}

// Can be called again with new rows: the old entries are replaced. Before Build has made the menu
// it does nothing.
void MainMenus::FillLinks(const QList<MenuLinks::Row>& rows)
{
    LAST_STEP("MainController.FillLinks");
    if (!links)
        return;
    for (QAction* old : links->actions()) {
        links->removeAction(old);
        // Deleted later rather than at once, so that an action whose handler is still running is
        // not destroyed under it.
        if (old->parent() == links)
            old->deleteLater();
    }
    // The address becomes the tag, so OnLinkMenu can get it from the action. The caption is
    // escaped and the address is not.
    for (const MenuLinks::Entry& entry : MenuLinks::Entries(rows)) {
        if (entry.separator)
            links->addSeparator();
        else
            links->addAction(
                Command(links, MenuLinks::Caption(entry.label), entry.address, &MainMenus::OnLinkMenu));
    }
}

// The Help menu.

void MainMenus::BuildHelp()
{
    AddHelpItem(
        QStringLiteral("Instructions"), QStringLiteral("F1"), Net::SiteUrl(QStringLiteral("instructions")));
    AddHelpItem(QStringLiteral("Enable secondary fire button / Map controller buttons"), {},
        QStringLiteral("options"));
    help->addSeparator();
    AddHelpItem(QStringLiteral("Home Page"), QStringLiteral("F2"), Net::SiteBase() + QLatin1Char('/'));
    help->addSeparator();
    AddHelpItem(QStringLiteral("Check for Pelloquin updates..."), {}, QStringLiteral("update"));
    help->addSeparator();
    AddHelpItem(
        QStringLiteral("Report a problem with the selected game..."), {}, QStringLiteral("report_game"));
    AddHelpItem(QStringLiteral("Report a problem with the emulator or Pelloquin..."), {},
        QStringLiteral("report_app"));
    AddHelpItem(
        QStringLiteral("Share my controller mappings with Pelloquin..."), {}, QStringLiteral("share_pads"));
    if (host.ScriptOptionsOn())
        AddScriptWaits();
}

void MainMenus::AddHelpItem(const QString& caption, const QString& shortcut, const QString& tag)
{
    QAction* item = Command(help, caption, tag, &MainMenus::OnHelpMenu);
    if (!shortcut.isEmpty())
        item->setShortcut(QKeySequence(shortcut));
    help->addAction(item);
}

void MainMenus::AddScriptWaits()
{
    help->addSeparator();
    QMenu* waits = help->addMenu(QStringLiteral("Scripts: wait for (testing)"));
    waits->setEnabled(true);
    for (const WaitEvent& event : kWaitEvents) {
        const QString name = QLatin1String(event.name);
        // For the first event this gives the caption "1-game-start" and the tag "wait:game-start".
        QAction* item = Command(waits, QStringLiteral("%1-%2").arg(event.number).arg(name),
            QStringLiteral("wait:") + name, &MainMenus::OnHelpMenu);
        item->setCheckable(true);
        item->setChecked(StoredWait(name));
        waits->addAction(item);
    }
}

// Reads the preference each time and keeps no copy. An event missing from kWaitEvents counts as
// not waited for until a value is stored.
bool MainMenus::StoredWait(const QString& event)
{
    bool byDefault = false;
    for (const WaitEvent& known : kWaitEvents) {
        if (event.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            byDefault = known.waitedByDefault;
    }
    return Prefs::IsOn(WaitKey(event), byDefault);
}

// The toggle shows what it stored, so that the check mark and the status line never disagree with
// the setting.
void MainMenus::ToggleWait(QAction* item, const QString& event)
{
    // The new value is the opposite of the stored one, not of the check mark, which Qt has already
    // flipped on the click. With nothing stored, "game-started" counts as on, so its first toggle
    // writes "0".
    const bool saved
        = Prefs::Write(WaitKey(event), StoredWait(event) ? QStringLiteral("0") : QStringLiteral("1"));
    // Read back after writing, so if the write failed the old state is shown.
    const bool waited = StoredWait(event);
    item->setCheckable(true);
    item->setChecked(waited);
    host.ShowStatus(QStringLiteral("Scripts/") + event + QStringLiteral(": ")
        + (waited ? QStringLiteral("waited for (synchronous).")
                  : QStringLiteral("not waited for (asynchronous).")));
    SayIfNotSaved(host, saved, QStringLiteral("The script setting could not be saved"));
}
