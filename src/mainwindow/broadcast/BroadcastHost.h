#pragma once

// What Twitch and broadcasting ask of the rest of the main window: messages, the catalogue's settings,
// the lobby, the running games, the game servers and the pictures. The controller answers in the
// program; tests may answer with a fake.

#include "catalogue/CatGame.h"
#include "mainwindow/sessions/NetSession.h"
#include "mainwindow/shell/Page.h"

#include <QString>
#include <QStringList>

class QPushButton;
class WindowShell;

class BroadcastHost {
public:
    virtual ~BroadcastHost() = default;

    // The page, the busy mark, the status line and delayed calls.
    virtual WindowShell& Shell() = 0;
    // Shows the page again and brings its controls in line.
    virtual void SetMode(Page page) = 0;
    virtual void Tell(const QString& message) = 0;
    // A dialog with a title, a heading, an explanation and its buttons: the chosen one's index, -1 when
    // closed.
    virtual int Choose(
        const QString& title, const QString& heading, const QString& detail, const QStringList& answers)
        = 0;
    // A catalogue setting (the fallback for an empty or missing one); whether a catalogue is loaded.
    virtual QString CatSetting(const QString& key, const QString& fallback) = 0;
    virtual bool CatalogueLoaded() = 0;
    // The Options page's Twitch button; null until that page is built.
    virtual QPushButton* OptTwitchButton() = 0;

    // The lobby: inside one, as its host; the countdown's value (-1 without one); its game; its broadcast
    // flag; an action.
    virtual bool InLobby() = 0;
    virtual bool LobbyIsHost() = 0;
    virtual bool LobbyLaunching() = 0;
    virtual double LobbyCountdown() = 0;
    virtual CatGamePtr LobbyGame() = 0;
    virtual void SetLobbyBroadcast(bool on) = 0;
    virtual void LobbyPost(const QString& action, const QStringList& pairs) = 0;
    virtual QString NameTag() = 0;

    // The running games and the updater.
    virtual bool BlockAdultBroadcast(const CatGamePtr& game) = 0;
    virtual bool IsAdultGame(const CatGamePtr& game) = 0;
    virtual bool EmuBusy() = 0;
    virtual bool HooksBusy() = 0;
    virtual bool UpdateBusy() = 0;

    // The game servers and the join road.
    virtual QStringList ServerUrls() = 0;
    virtual QStringList ServerNames() = 0;
    virtual void JoinSessionWith(const NetSessionPtr& session, const QString& slot, const QString& controller,
        const QStringList& extra)
        = 0;
    // While on, the join's saved-state steps ask nothing: the streamer client joins by itself. Returns
    // the setting it replaced.
    virtual bool SetUnattendedJoin(bool on) = 0;

    // The catalogue's game of a session's configuration name (by file name or name); null without one.
    virtual CatGamePtr GameForSession(const QString& gameName) = 0;
    // The candidate addresses of the game's picture number (1 to 12), in the order to try.
    virtual QStringList PictureUrls(const CatGamePtr& game, int number) = 0;
    virtual void RefreshThumb(const CatGamePtr& game) = 0;
    virtual bool PrefetchRunning() = 0;
    virtual void StartThumbUpdate(int maxAgeDays, bool quiet) = 0;
    // The folder chooser (empty when cancelled) and the program's own folder.
    virtual QString PickFolder(const QString& initial, const QString& title) = 0;
    virtual QString ProgramFolder() = 0;
};
