/*
 * Connects the controller menus to the rest of the program: the game page's configurations,
 * running games, the lobby, local setup, progress display and the mapping windows. The methods
 * keep no state between calls and ask the controller's parts each time. Some adapt the data on the
 * way, such as flattening named values for a lobby post or turning a finished run into a yes or
 * no.
 */
#include "mainwindow/controller/ControllerPadHost.h"

#include "app/App.h"
#include "app/AskUser.h"
#include "catalogue/CatGame.h"
#include "core/Prefs.h"
#include "fsuae/ConfigText.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/savesync/SaveSync.h"
#include "options/NameTags.h"
#include "windows/KeyLayoutWindow.h"
#include "windows/PadKeysWindow.h"
#include "windows/PadMapWindow.h"

#include <QMainWindow>

QString ControllerPadHost::CurrentConfigText() const
{
    const CatGamePtr& game = c.CurrentGame();
    // The text is found by the game's ConfigID. No current game and a game whose text is not held
    // both give an empty string, so the caller cannot tell them apart.
    return game ? c.GamePageView().ConfigTexts().value(game->ConfigID) : QString();
}

bool ControllerPadHost::EmuBusy() const
{
    return c.Running().EmuBusy();
}

void ControllerPadHost::Tell(const QString& message)
{
    App::TellUser(message);
}

bool ControllerPadHost::InLobby() const
{
    return c.Lobby().InLobby();
}

Page ControllerPadHost::LobbyTab() const
{
    return c.Lobby().Tab();
}

const nlohmann::json* ControllerPadHost::LobbyState() const
{
    return c.Lobby().State();
}

void ControllerPadHost::LobbyPost(const QString& action, const QList<std::pair<QString, QString>>& pairs)
{
    // The lobby client takes one flat list in which names and values alternate. The pairs (a, 1)
    // and (b, 2) become a, 1, b, 2, so a name is always at an even index with its value right
    // after it.
    QStringList fields;
    for (const auto& [name, value] : pairs)
        fields << name << value;
    c.Lobby().LobbyPost(action, fields);
}

bool ControllerPadHost::LocalOpen() const
{
    return c.Room().LocalOpen();
}

void ControllerPadHost::OpenLocalSetup()
{
    c.Room().OpenLocalSetup();
}

void ControllerPadHost::CloseLocalSetup()
{
    c.Room().CloseLocalSetup();
}

QSharedPointer<Catalog> ControllerPadHost::Catalogue() const
{
    return c.Cat();
}

QString ControllerPadHost::FetchConfig(const CatGame& game, int& status)
{
    return c.Running().FetchConfig(game, status);
}

bool ControllerPadHost::RunGame(const CatGame& game, const QString& config, QStringList& lines)
{
    c.Running().RunGame(FSUAE::ConfigBase(game.FileName, game.Name), config, lines, c.ShowName(game.Name));
    // LastRunOK speaks of the latest run, so it must be read straight after RunGame, before
    // another run can replace the result.
    return c.Running().LastRunOK();
}

bool ControllerPadHost::Ask(
    const QString& title, const QString& message, const QString& explanation, const QString& action)
{
    return AskUser(c.Shell().Win(), title, message, explanation, action, QString());
}

void ControllerPadHost::ShowProgress(const QString& text, int done, int total)
{
    // A temporary object serves each call. Showing and hiding still act on the same bar, since
    // both are given the window's ProgBar and not one of their own.
    WindowSyncProgress(c.Ui().ProgBar, c.Shell()).Show(text, done, total);
}

void ControllerPadHost::HideProgress()
{
    WindowSyncProgress(c.Ui().ProgBar, c.Shell()).Hide();
}

QString ControllerPadHost::NameTag() const
{
    // The stored tag is cleaned on every read, so callers get the cleaned form whatever the
    // preference holds.
    return Options::CleanTag(Prefs::Read(QStringLiteral("nametag"), QString()));
}

QString ControllerPadHost::TwitchLogin() const
{
    return c.Twitch().TwitchLogin();
}

void ControllerPadHost::SetupDone(const QString& word)
{
    // The panel can be absent. The word then goes to the plain options function, so the setup is
    // still recorded as done instead of being dropped.
    if (OptionPanel* panel = c.OptionsPanel())
        panel->SetupDone(word);
    else
        Options::SetupDone(word);
}

bool ControllerPadHost::EditPadMapping(const QString& pad)
{
    // The callback holds a reference to the controller's own PadInput, so a test started in the
    // window runs on the live input object and returns its result to the window.
    PadInput& input = c.Pad();
    return PadMapWindow::Edit(
        c.Shell().Win(), pad, [&input](const QString& tested) { return input.TestControllerGame(tested); },
        TwitchLogin());
}

QString ControllerPadHost::EditPadKeys(const QStringList& pads, const QString& pad, const QString& version)
{
    return PadKeysWindow::Edit(c.Shell().Win(), pads, pad, version);
}

QString ControllerPadHost::EditKeyLayout(const QString& layout)
{
    return KeyLayoutWindow::Edit(c.Shell().Win(), layout);
}
