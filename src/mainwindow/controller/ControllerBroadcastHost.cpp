/*
 * Answers broadcasting's questions and carries out its requests by passing them to the
 * controller's subsystems: lobby, game servers, running games, catalogue and card grid. Each call
 * looks its subsystem up afresh through the controller, and no answer is kept here, so results
 * reflect the state at the time of the call. Where the catalogue, the window, the lobby's data or
 * the folder picker may be absent, the method returns a stand-by value instead of passing the call
 * on.
 */
#include "mainwindow/controller/ControllerBroadcastHost.h"

#include "catalogue/Catalog.h"
#include "fsuae/Folders.h"
#include "mainwindow/controller/ControllerServersHost.h"
#include "mainwindow/controller/GridParts.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/pictures/PictureSet.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/states/SavedStates.h"

#include <QMainWindow>
#include <QPushButton>

WindowShell& ControllerBroadcastHost::Shell()
{
    return c.Shell();
}

void ControllerBroadcastHost::SetMode(Page page)
{
    c.SetMode(page);
}

void ControllerBroadcastHost::Tell(const QString& message)
{
    // Messages, questions and the name tag go through the servers' host, so both hosts give the
    // same result. The object is made for this one call and holds nothing afterwards.
    ControllerServersHost(c).Tell(message);
}

int ControllerBroadcastHost::Choose(
    const QString& title, const QString& heading, const QString& detail, const QStringList& answers)
{
    return ControllerServersHost(c).Choose(title, heading, detail, answers);
}

QString ControllerBroadcastHost::CatSetting(const QString& key, const QString& fallback)
{
    // Without a catalogue the caller gets its own fallback, the same value it passes for a key
    // that is not set.
    return c.Cat() ? c.Cat()->Setting(key, fallback) : fallback;
}

bool ControllerBroadcastHost::CatalogueLoaded()
{
    return !c.Cat().isNull();
}

QPushButton* ControllerBroadcastHost::OptTwitchButton()
{
    QMainWindow* window = c.Shell().Win();
    // The button is searched by object name through all the window's descendants, so renaming it
    // breaks this without a compile error. Null comes back when there is no window or no such
    // button, and callers must test for it.
    return window ? window->findChild<QPushButton*>(QStringLiteral("OptTwitchButton")) : nullptr;
}

bool ControllerBroadcastHost::InLobby()
{
    return c.Lobby().InLobby();
}

bool ControllerBroadcastHost::LobbyIsHost()
{
    return c.Lobby().IsHost();
}

bool ControllerBroadcastHost::LobbyLaunching()
{
    return c.Lobby().Launching();
}

double ControllerBroadcastHost::LobbyCountdown()
{
    const auto& data = c.Lobby().StateData();
    // Without lobby data the result is -1, which keeps "no countdown known" apart from a countdown
    // that has reached 0.
    return data ? data->countdown : -1;
}

CatGamePtr ControllerBroadcastHost::LobbyGame()
{
    return c.Lobby().Game();
}

void ControllerBroadcastHost::SetLobbyBroadcast(bool on)
{
    c.Lobby().SetLobbyBroadcast(on);
}

void ControllerBroadcastHost::LobbyPost(const QString& action, const QStringList& pairs)
{
    c.Lobby().LobbyPost(action, pairs);
}

QString ControllerBroadcastHost::NameTag()
{
    return ControllerServersHost(c).NameTag();
}

bool ControllerBroadcastHost::BlockAdultBroadcast(const CatGamePtr& game)
{
    // The running part takes a plain pointer; the caller's shared pointer keeps the game alive
    // during the call.
    return c.Running().BlockAdultBroadcast(game.get());
}

bool ControllerBroadcastHost::IsAdultGame(const CatGamePtr& game)
{
    return c.Running().IsAdultGame(game.get());
}

bool ControllerBroadcastHost::EmuBusy()
{
    return c.Running().EmuBusy();
}

bool ControllerBroadcastHost::HooksBusy()
{
    return c.Running().HooksBusy();
}

bool ControllerBroadcastHost::UpdateBusy()
{
    return c.UpdateBusy();
}

QStringList ControllerBroadcastHost::ServerUrls()
{
    return c.Servers().ServerUrls();
}

QStringList ControllerBroadcastHost::ServerNames()
{
    return c.Servers().ServerNames();
}

void ControllerBroadcastHost::JoinSessionWith(
    const NetSessionPtr& session, const QString& slot, const QString& controller, const QStringList& extra)
{
    c.Servers().JoinSessionWith(session, slot, controller, extra);
}

bool ControllerBroadcastHost::SetUnattendedJoin(bool on)
{
    // Returns the setting as it was before, so that a caller can put it back. If it was off, a
    // call with true returns false, and passing that false in afterwards restores it.
    SavedStates& states = c.Servers().States();
    const bool was = states.UnattendedJoin();
    states.SetUnattendedJoin(on);
    return was;
}

CatGamePtr ControllerBroadcastHost::GameForSession(const QString& gameName)
{
    return c.Servers().GameNamed(gameName);
}

QStringList ControllerBroadcastHost::PictureUrls(const CatGamePtr& game, int number)
{
    // The game is dereferenced below and the catalogue builds the addresses, so either one missing
    // gives an empty list.
    if (!c.Cat() || !game)
        return {};
    return c.Cat()->ImageUrls(*game, Pictures::Suffix(number), c.GamePageView().ResolvedBase());
}

void ControllerBroadcastHost::RefreshThumb(const CatGamePtr& game)
{
    c.Cards().thumbs.RefreshThumb(game);
}

bool ControllerBroadcastHost::PrefetchRunning()
{
    // The prefetch counts as running for as long as its total is above zero.
    return c.Cards().prefetch.Total() > 0;
}

void ControllerBroadcastHost::StartThumbUpdate(int maxAgeDays, bool quiet)
{
    c.Cards().prefetch.StartThumbUpdate(maxAgeDays, quiet);
}

QString ControllerBroadcastHost::PickFolder(const QString& initial, const QString& title)
{
    // The picker is a replaceable function that may not be set; the empty string then means that
    // no folder was chosen.
    return OptionPanel::pickFolder ? OptionPanel::pickFolder(c.Shell().Win(), initial, title) : QString();
}

QString ControllerBroadcastHost::ProgramFolder()
{
    return FSUAE::Home();
}
