/*
 * Carries out the menu bar's commands and questions by passing each to the part of the program
 * that does the work, mostly reached through the main controller. Nothing is cached here, so an
 * answer such as the current game or the Twitch login is read afresh at each call. Three methods
 * do more than forward: one fills the appearance menu in a set order, one opens a web address with
 * a fallback when no browser starts, and one runs the settings window for a single game.
 */
#include "mainwindow/controller/ControllerMenuHost.h"

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "catalogue/CatalogAddress.h"
#include "core/Net.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/layoutedit/LayoutEditor.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/shell/Browser.h"
#include "mainwindow/updates/SelfUpdate.h"
#include "windows/gamesettings/GameSettingsWindow.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

ControllerMenuHost::ControllerMenuHost(MainController& controller)
    : c(controller)
{
}

void ControllerMenuHost::AddAppearanceEntries(QMenu* appearance)
{
    c.Look().AddMenus(appearance);
    c.LayoutEdit()->AddLockItem(appearance);
    // addMenu appends the new submenu and leaves it owned by the appearance menu; the layout just
    // receives the pointer. The three submenus made here stand in the order of these calls.
    c.Layout()->SetPanelMenu(appearance->addMenu(QStringLiteral("Panels shown")));
    c.Results().SetVerWhereMenu(appearance->addMenu(QStringLiteral("Game versions")));
    c.Layout()->SetBarMenu(appearance->addMenu(QStringLiteral("Search bar")));
    c.OptionsPanel()->AddMenus(appearance);
    c.LayoutEdit()->AddResetItem(appearance);
}

void ControllerMenuHost::ShowStatus(const QString& text)
{
    c.ShowStatus(text);
}

void ControllerMenuHost::ShowGameStatus(const QString& text)
{
    c.Shell().ShowGameStatus(text);
}

void ControllerMenuHost::Tell(const QString& message)
{
    App::TellUser(message);
}

bool ControllerMenuHost::OpenAddress(const QString& address)
{
    // Text that is not a web address returns false without any message. A browser that fails to
    // open also returns false, but by then the user has been shown the address to open by hand, so
    // the caller need not report that case again.
    if (!Net::IsWebAddress(address))
        return false;
    if (Browser::Open(address))
        return true;
    Browser::ShowUnopened(c.Shell().Win(),
        QStringLiteral("No web browser could be opened. Open this address in a browser:"), address);
    return false;
}

CatGamePtr ControllerMenuHost::CurrentGame() const
{
    return c.CurrentGame();
}

QString ControllerMenuHost::ShowName(const QString& name)
{
    return c.ShowName(name);
}

QString ControllerMenuHost::ConfigUrl(const CatGame& game)
{
    return CatalogAddress::ConfigUrl(c.Cat().data(), game);
}

QString ControllerMenuHost::TwitchLogin()
{
    return c.Twitch().TwitchLogin();
}

bool ControllerMenuHost::ScriptOptionsOn()
{
    return c.Running().ScriptOptionsOn();
}

void ControllerMenuHost::CheckForNewDatabase()
{
    c.CheckForNewDatabase();
}

void ControllerMenuHost::StopPrograms(bool server)
{
    c.Running().StopPrograms(server);
}

void ControllerMenuHost::OpenImport()
{
    c.OpenImport();
}

void ControllerMenuHost::OpenPadMapper()
{
    c.Pad().OpenPadMapper();
}

void ControllerMenuHost::ShareControllerMappings()
{
    c.Pad().ShareControllerMappings();
}

void ControllerMenuHost::CheckForUpdates(bool asked)
{
    c.Updates().CheckForUpdates(asked);
}

void ControllerMenuHost::EditGameSettings(
    const QString& baseName, const QString& shownName, const QString& source)
{
    // The window is a local object, gone when this method returns, so nothing may keep a pointer
    // to it.
    GameSettingsWindow window(c.Shell().Win());
    window.Edit(c.Shell().Win(), baseName, shownName, source);
}
