/*
 * Gives the game servers code access to the window, catalogue, dialogs, devices, Twitch state and
 * play reports. Where ControllerRunHost already has the answer, a temporary one is built around
 * the same controller and asked, so both hosts follow the same rule; the rest goes straight to the
 * controller's parts. The choice dialog is the exception, as it goes through the states member.
 */
#include "mainwindow/controller/ControllerServersHost.h"

#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/catalogue/CatalogueUpdates.h"
#include "mainwindow/controller/ControllerRunHost.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/stats/PlayStatistics.h"

#include <QMainWindow>

WindowShell& ControllerServersHost::Shell()
{
    return c.Shell();
}

void ControllerServersHost::SetMode(Page page)
{
    c.SetMode(page);
}

// The catalogue part hands out a raw pointer; the caller borrows the database and must not delete
// it.
SQLite::Database* ControllerServersHost::Database() const
{
    return c.Catalogue().Database();
}

QSharedPointer<Catalog> ControllerServersHost::Catalogue() const
{
    return c.Cat();
}

CatGamePtr ControllerServersHost::CurrentGame() const
{
    return c.CurrentGame();
}

void ControllerServersHost::ShowGame(const CatGamePtr& game)
{
    c.ShowGame(game);
}

// The game passed in is ignored, which is why it has no name: the facts are redrawn for whatever
// the game page holds. To show another game's facts, call ShowGame first.
void ControllerServersHost::RefreshFacts(const CatGamePtr&)
{
    c.GamePageView().ShowFacts();
}

bool ControllerServersHost::IsBetaBuild() const
{
    return MainController::IsBetaBuild();
}

// The temporary host lives until the end of the statement, which is long enough because it keeps
// nothing but the controller reference.
void ControllerServersHost::Tell(const QString& message)
{
    ControllerRunHost(c).Tell(message);
}

// This interface has no explanation text, so an empty one fills that place in the run host's
// longer parameter list. Mind the order when changing either signature: all four are strings, and
// the compiler won't notice a swap.
bool ControllerServersHost::Ask(const QString& message, const QString& action, const QString& cancel)
{
    return ControllerRunHost(c).Ask(message, QString(), action, cancel);
}

int ControllerServersHost::Choose(
    const QString& title, const QString& heading, const QString& detail, const QStringList& answers)
{
    return states.Choose(title, heading, detail, answers);
}

RunGames& ControllerServersHost::Running()
{
    return c.Running();
}

LobbyClient& ControllerServersHost::Lobby()
{
    return c.Lobby();
}

// Goes through the run host to get the same cleaned tag, read from the preferences, that a started
// game gets.
QString ControllerServersHost::NameTag()
{
    return ControllerRunHost(c).NameTag();
}

QString ControllerServersHost::SelectedController()
{
    return ControllerRunHost(c).SelectedController();
}

QString ControllerServersHost::SelectedMouse()
{
    return ControllerRunHost(c).SelectedMouse();
}

bool ControllerServersHost::MouseMenu()
{
    return c.Pad().MouseMenu();
}

// Ends at the saved states kept by the game servers, by way of the run host, instead of reading
// the menu as the room host does.
qint64 ControllerServersHost::SelectedState()
{
    return ControllerRunHost(c).SelectedState();
}

void ControllerServersHost::SelectSavedController()
{
    c.Pad().SelectSavedController();
}

bool ControllerServersHost::TwitchSignedIn()
{
    return c.Twitch().TwitchSignedIn();
}

bool ControllerServersHost::TwitchRequired()
{
    return c.Twitch().TwitchRequired();
}

void ControllerServersHost::BeginTwitchSignIn()
{
    c.Twitch().BeginTwitchSignIn();
}

bool ControllerServersHost::EnsureCaster()
{
    return c.Twitch().EnsureCaster();
}

QString ControllerServersHost::TwitchLogin()
{
    return c.Twitch().TwitchLogin();
}

QString ControllerServersHost::TwitchTicket()
{
    return c.Twitch().TwitchTicket();
}

bool ControllerServersHost::IsStreamerClient()
{
    return c.Twitch().IsStreamerClient();
}

// Wraps the value in an object under the key "streamer", the shape handed to ReadStreamerStatus. A
// value of {"live": true} is passed on as {"streamer": {"live": true}}.
void ControllerServersHost::ShowStreamerStatus(const nlohmann::ordered_json& streamer)
{
    c.Twitch().ReadStreamerStatus({{"streamer", streamer}});
}

void ControllerServersHost::AnnounceCast(const QString& base, const QString& port, const QString& config)
{
    c.Twitch().AnnounceCast(base, port, config);
}

void ControllerServersHost::ReportHosted(
    const CatGame& game, int players, const QString& server, bool broadcast)
{
    c.Plays().ReportHostedPlay(game, players, server, broadcast);
}

// A joined game is known here by its name only, while ReportHosted takes the catalogue entry.
void ControllerServersHost::ReportJoined(const QString& game, int players, const QString& server)
{
    c.Plays().ReportJoinedPlay(game, players, server);
}
