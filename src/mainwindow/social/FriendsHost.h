#pragma once

// What the Friends page asks of the rest of the window beyond the social client's needs: where its
// controls live, their colours and painters, the panel layout of its area, the overlays that must stay
// above it, the signed-in name, the sign-in itself and the confirmations.

#include "mainwindow/social/Availability.h"
#include "mainwindow/social/SocialHost.h"

#include <QRect>
#include <QString>
#include <QStringList>

class ListBox;
class QColor;
class QPainter;
class QRect;
class QComboBox;
class QWidget;

class FriendsHost : public SocialHost {
public:
    // The window's content, parent of every control of the page; null before the window is built.
    virtual QWidget* Content() = 0;
    // Records a control's colour role ("accent", "muted", "entry", "hint").
    virtual void Role(QWidget* control, const QString& role) = 0;
    // Gives a list of the page the window's deep cell painters.
    virtual void DeepPainters(ListBox* list) = 0;
    // Lays out the Friends area in this rectangle (left, top, right, bottom), then its grips. The last
    // column's flex box gives up room at its bottom for `notice` (the invitation notice), placed there.
    virtual void LayoutArea(int left, int top, int right, int bottom, const QRect& notice) = 0;
    // The left edge of the last column of the page shown, which the invitation notice stands over;
    // 0 on a page without columns.
    virtual int NoticeLeft() = 0;
    // A list's vertical scroll bar stays on after the page is shown (the scroll-bar mode, the pointer).
    virtual bool KeepScrollBar(const QWidget* list) = 0;
    // Hides again the controls of the boxes the user has hidden.
    virtual void ApplyBoxHiding() = 0;
    // Keeps the big picture and the gamepad menu above the page's controls, and themes the new controls.
    virtual void PageBuilt() = 0;
    // The signed-in Twitch account's name and login.
    virtual QString TwitchName() = 0;
    virtual QString TwitchLogin() = 0;
    // Fills a list's cell with the colour, over the window's background where that shows through.
    virtual void ListFill(QPainter& g, const QWidget* list, const QRect& cell, const QColor& colour) = 0;
    // The count of pending requests changed: the tab bar shows it.
    virtual void PendingChanged() = 0;
    // Asks the user to confirm with the action's own button; true when it was pressed.
    virtual bool Confirm(const QString& message, const QString& action) = 0;
    // Joins a friend's lobby through the list of open games; false when refused (already in a lobby,
    // no lobby id), with the reason shown.
    virtual bool JoinFriendLobby(const QString& lobbyId) = 0;
    // Prepares hosting the game an available player would like (`file`, empty for any game); `name` is
    // the player's shown name.
    virtual void HostForAvailable(const QString& login, const QString& name, const QString& file) = 0;
    // Draws the user's attention to the window (a new invitation).
    virtual void AlertUser() = 0;
    // The Host page's pop-up of who sees a hosted game; null before it is built.
    virtual QComboBox* HostVisPop() = 0;
    virtual void Tell(const QString& message) = 0;
    // Sends the lobby being hosted its new visibility; nothing when the user hosts no lobby.
    virtual void PostLobbyVisibility(const QString& visibility) = 0;
    // Starts the Twitch sign-in; nothing while one is under way.
    virtual void SignIn() = 0;
    // The game chosen on the game pages; no file when none.
    virtual Social::WishedGame CurrentWish() = 0;
    // Twitch's address of channel pages, and an address opened in the browser.
    virtual QString TwitchWebBase() = 0;
    virtual void OpenLink(const QString& address) = 0;
    // The choice window over the main window: the index chosen, -1 when closed without one.
    virtual int Choose(
        const QString& title, const QString& heading, const QString& detail, const QStringList& choices)
        = 0;
};
