#pragma once

// What the controller menus and tools ask of the rest of the main window: the game shown, the running
// games, the lobby and the local players' setup, and the tools' windows. The controller answers in the
// program; tests answer with a fake.

#include "mainwindow/shell/Page.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QSharedPointer>

#include <nlohmann/json_fwd.hpp>

#include <utility>

class Catalog;
class QWidget;
struct CatGame;

class PadHost {
public:
    virtual ~PadHost() = default;

    // The configuration text fetched for the shown game's notes; empty until it has arrived.
    virtual QString CurrentConfigText() const = 0;
    // FS-UAE runs a game started here, or a start is under way.
    virtual bool EmuBusy() const = 0;
    // An information message over the window.
    virtual void Tell(const QString& message) = 0;

    // The lobby: whether the window is in one, the page that shows it, its last state (null outside
    // one) and a request to it.
    virtual bool InLobby() const = 0;
    virtual Page LobbyTab() const = 0;
    virtual const nlohmann::json* LobbyState() const = 0;
    virtual void LobbyPost(const QString& action, const QList<std::pair<QString, QString>>& pairs) = 0;

    // The local players' setup of the Play page.
    virtual bool LocalOpen() const = 0;
    virtual void OpenLocalSetup() = 0;
    virtual void CloseLocalSetup() = 0;

    // The loaded catalogue (null before the first load); a game's configuration text (the status
    // 200 when it came, else the server's or 0); a start of a catalogue game with extra lines, true when
    // FS-UAE was launched or the start waits for scripts.
    virtual QSharedPointer<Catalog> Catalogue() const = 0;
    virtual QString FetchConfig(const CatGame& game, int& status) = 0;
    virtual bool RunGame(const CatGame& game, const QString& config, QStringList& lines) = 0;

    // A question with an action and a cancel button: true when the action was pressed.
    virtual bool Ask(
        const QString& title, const QString& message, const QString& explanation, const QString& action)
        = 0;
    // The progress of long work in the status line and its bar, shown at once; and its end.
    virtual void ShowProgress(const QString& text, int done, int total) = 0;
    virtual void HideProgress() = 0;
    // The player's name tag, and the signed-in Twitch account's name (empty when not signed in).
    virtual QString NameTag() const = 0;
    virtual QString TwitchLogin() const = 0;

    // Marks a first-run to-do word done.
    virtual void SetupDone(const QString& word) = 0;

    // The tools' windows, modal over the main window: the button mapping window (true when a mapping
    // was saved), the pad keys window and the keyboard layout window (the saved choice, or empty).
    virtual bool EditPadMapping(const QString& pad) = 0;
    virtual QString EditPadKeys(const QStringList& pads, const QString& pad, const QString& version) = 0;
    virtual QString EditKeyLayout(const QString& layout) = 0;
};
