#pragma once

// What the lobby room and the local players setup ask of the rest of the window: where to put their
// controls, the page's own controls of the list area, the theme, the person's answers, the games and
// their configurations, and the controllers. The controller answers through a bridge; tests answer
// with a fake.

#include "catalogue/CatGame.h"
#include "mainwindow/shell/Page.h"

#include <QColor>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class QPushButton;
class QWidget;

class RoomHost {
public:
    virtual ~RoomHost() = default;

    // The window's content, the parent of the screens' controls; null before the window is built.
    virtual QWidget* Content() = 0;
    // The open-games list's place, which both screens cover; an empty rectangle without the list.
    virtual QRect SessionListRect() = 0;
    virtual Page Mode() = 0;
    // Shows the page's own controls of the list area unless a screen covers it.
    virtual void CoverListArea(bool covered) = 0;
    // The filter box counts as away while the area is covered: lays the page out again when that changed.
    virtual void CheckFAway() = 0;
    // New controls were made: the overlays go above them and the theme colours them.
    virtual void ThemeNewControls() = 0;
    virtual void SetRole(QWidget* control, const QString& role) = 0;
    // The "Back to lobby" button goes beside the start button, anchored right and bottom.
    virtual void PlaceBackButton(QPushButton* button) = 0;
    virtual QPushButton* ActionButton() = 0;
    virtual void ShowStatus(const QString& text) = 0;
    // The broadcast check box: disabled for a lobby member who is not the host.
    virtual void SyncStreamCheck(bool memberNotHost) = 0;
    // A splash covers the window.
    virtual bool WindowCovered() = 0;
    // What the last request to a game server (base address) gave; nothing while nothing is recorded.
    virtual std::optional<bool> ServerAnswered(const QString& base) = 0;
    // The page shown is applied again (its start button's caption among others).
    virtual void ApplyPage() = 0;
    virtual void RefreshControllerMenu() = 0;

    virtual QString Pref(const QString& key, const QString& fallback) = 0;
    virtual void SetPref(const QString& key, const QString& value) = 0;

    // The person.
    virtual void Tell(const QString& message) = 0;
    virtual bool Ask(const QString& message, const QString& explanation, const QString& action) = 0;
    // The choice window: the index chosen, -1 when closed without one.
    virtual int Choose(const QString& title, const QString& heading, const QString& detail,
        const QStringList& choices, int preselected, const QSet<int>& disabled)
        = 0;
    // Invites one online friend, chosen by the person, into the lobby.
    virtual void InviteOnlineFriend() = 0;
    virtual bool AskText(const QString& title, const QString& heading, const QString& detail,
        const QString& initial, int maxLength, QString& text)
        = 0;

    // The games.
    virtual CatGamePtr CurrentGame() = 0;
    // Makes the game the current one and shows it on the game page.
    virtual void ShowGame(const CatGamePtr& game) = 0;
    // Shows a game this catalogue does not have by its name alone, without facts or notes.
    virtual void ShowUnlistedGame(const QString& name) = 0;
    // The start checks; each tells the person why it refused.
    virtual bool LocalOnlyRefused(const CatGamePtr& game) = 0;
    virtual bool BlockAdultBroadcast(const CatGamePtr& game) = 0;
    virtual bool BlockMissingGame(const CatGamePtr& game) = 0;
    virtual QString ConfigBase(const CatGamePtr& game) = 0;
    virtual QString ShowName(const QString& name) = 0;
    virtual int LobbySeatsFor(const CatGamePtr& game) = 0;
    virtual qint64 SelectedState() = 0;
    // The game's configuration text: the game page's copy, else fetched (waiting); empty unless 200.
    virtual QString GameConfig(const CatGamePtr& game) = 0;
    // The catalogue's "players_max" and "hotseat"; 0 without a catalogue or for an own configuration.
    virtual bool CatalogueLoaded() = 0;
    virtual qint64 PlayersMax(const CatGamePtr& game) = 0;
    virtual qint64 HotseatOf(const CatGamePtr& game) = 0;
    // A seat's text ("Player 2", with its seat name) and colour (invalid when it has none).
    virtual QString SlotText(const CatGamePtr& game, int seat) = 0;
    virtual QColor SeatColour(const CatGamePtr& game, int seat) = 0;

    // The controllers.
    virtual QString NameTag() = 0;
    virtual bool MouseMenu() = 0;
    virtual QString SelectedController() = 0;
    virtual QString SelectedMouse() = 0;
    // The connected controllers with their keyboard versions, "Keyboard" and the keyboard layouts; and
    // "mouse" with the mice of the last listing.
    virtual QStringList LocalPads() = 0;
    virtual QStringList LocalMice() = 0;
};
