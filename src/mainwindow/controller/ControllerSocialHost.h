/*
 * Declares the adapter through which the Friends page and the social client see the main window.
 * The interface mixes three kinds of call: questions about the account, lobby and game, requests
 * to act on them, and help with building and painting the page. The object keeps no state besides
 * its reference to the controller, so answers are fetched at the time of the call.
 */
#pragma once

// The main window's answers to the Friends page and the social client.

#include "mainwindow/social/FriendsHost.h"

class MainController;

class ControllerSocialHost : public FriendsHost {
public:
    explicit ControllerSocialHost(MainController& controller);

    WindowShell& Shell() override;
    bool SignedIn() override;
    bool HasValidTicket() override;
    QString Ticket() override;
    void CheckAccount() override;
    void TicketRefused() override;
    bool GameRunning() override;
    QString SocialGame() override;
    bool InLobby() override;
    QString LobbyId() override;
    // Has no value until the lobby room is built, so callers must be ready for that.
    std::optional<QString> LobbyTitle() override;
    QString AvailText() override;
    qint64 ChatSince() override;
    void InviteFriend(const QString& login) override;
    void ApplySocial(const nlohmann::ordered_json& reply) override;

    QWidget* Content() override;
    void Role(QWidget* control, const QString& role) override;
    void DeepPainters(ListBox* list) override;
    void LayoutArea(int left, int top, int right, int bottom, const QRect& notice) override;
    int NoticeLeft() override;
    bool KeepScrollBar(const QWidget* list) override;
    void ApplyBoxHiding() override;
    void PageBuilt() override;
    QString TwitchName() override;
    QString TwitchLogin() override;
    void ListFill(QPainter& g, const QWidget* list, const QRect& cell, const QColor& colour) override;
    void PendingChanged() override;
    void SignIn() override;
    void AlertUser() override;
    QComboBox* HostVisPop() override;
    void Tell(const QString& message) override;
    void PostLobbyVisibility(const QString& visibility) override;
    bool Confirm(const QString& message, const QString& action) override;
    // Returns whether the search was started; the join itself comes later.
    bool JoinFriendLobby(const QString& lobbyId) override;
    // An empty file means that no game is suggested, and the user is asked to pick one.
    void HostForAvailable(const QString& login, const QString& name, const QString& file) override;
    Social::WishedGame CurrentWish() override;
    QString TwitchWebBase() override;
    void OpenLink(const QString& address) override;
    int Choose(const QString& title, const QString& heading, const QString& detail,
        const QStringList& choices) override;

private:
    // Not owned: the controller must outlive this host.
    MainController& c;
};
