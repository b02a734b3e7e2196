#pragma once

// What the game servers, the open games, hosting and joining ask of the rest of the main window. The
// controller answers in the program; tests may answer with a fake.

#include "catalogue/CatGame.h"
#include "mainwindow/shell/Page.h"

#include <QSharedPointer>
#include <QString>

#include <nlohmann/json.hpp>

class Catalog;
class LobbyClient;
class RunGames;
class StatesHost;
class WindowShell;

namespace SQLite {
class Database;
}

class ServersHost {
public:
    virtual ~ServersHost() = default;

    // The page, the busy mark, the status line and delayed calls.
    virtual WindowShell& Shell() = 0;
    // Shows the page and brings its controls in line; the page shown again re-applies it.
    virtual void SetMode(Page page) = 0;
    // The open catalogue database and the loaded catalogue; null before they are there.
    virtual SQLite::Database* Database() const = 0;
    virtual QSharedPointer<Catalog> Catalogue() const = 0;
    virtual CatGamePtr CurrentGame() const = 0;
    // Shows the game on the game page; the facts text of a game after its play was counted.
    virtual void ShowGame(const CatGamePtr& game) = 0;
    virtual void RefreshFacts(const CatGamePtr& game) = 0;
    virtual bool IsBetaBuild() const = 0;
    // An information box over the window; a dialog with an action and a cancel button (true for the
    // action); a choice among the answers (their index, -1 when closed).
    virtual void Tell(const QString& message) = 0;
    virtual bool Ask(const QString& message, const QString& action, const QString& cancel) = 0;
    virtual int Choose(
        const QString& title, const QString& heading, const QString& detail, const QStringList& answers)
        = 0;
    // The running games: the start road, its outcome and its guards.
    virtual RunGames& Running() = 0;
    virtual LobbyClient& Lobby() = 0;
    // What the saved states ask of the window.
    virtual StatesHost& States() = 0;
    // The player's name tag, controller, mouse and saved state; whether the controller menu lists mice.
    virtual QString NameTag() = 0;
    virtual QString SelectedController() = 0;
    virtual QString SelectedMouse() = 0;
    virtual bool MouseMenu() = 0;
    virtual qint64 SelectedState() = 0;
    // Picks the saved controller again, and "None" for a spectator.
    virtual void SelectSavedController() = 0;
    // Twitch: signed in, the sign-in, the caster check, the ticket and the announcement of a
    // broadcast game.
    virtual bool TwitchSignedIn() = 0;
    virtual bool TwitchRequired() = 0;
    virtual void BeginTwitchSignIn() = 0;
    virtual bool EnsureCaster() = 0;
    virtual QString TwitchLogin() = 0;
    virtual QString TwitchTicket() = 0;
    virtual bool IsStreamerClient() = 0;
    virtual void AnnounceCast(const QString& base, const QString& port, const QString& config) = 0;
    // The streamer client's status that a lobby list reply brought.
    virtual void ShowStreamerStatus(const nlohmann::ordered_json& streamer) = 0;
    // The statistics of a network start.
    virtual void ReportHosted(const CatGame& game, int players, const QString& server, bool broadcast) = 0;
    virtual void ReportJoined(const QString& game, int players, const QString& server) = 0;
};
