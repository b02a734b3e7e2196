/*
 * Stands in for the main window behind the Friends page. Questions from the page are answered from
 * public fields that a test sets beforehand, and requests are appended to lists or counted, so a
 * test can compare them afterwards. Four optional functions let a test supply an answer or react
 * to a call. Records are never cleared here; a test that needs a fresh start does it itself.
 */
#pragma once

// A Friends page host for tests: a window of its own, a sign-in switch and a record of what the page asked.

#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/social/FriendsHost.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QRect>
#include <QStringList>

#include <functional>

// The fields are public so that tests can change an answer between two calls; the page sees the
// new value at its next question.
class FriendsFakeHost : public FriendsHost {
public:
    FriendsFakeHost()
    {
        window.resize(1000, 700);
        // The shell gets the addresses of members of this object. Window and label are declared
        // before the shell and so outlive it.
        shell.SetWin(&window);
        shell.SetStatusLabel(&status);
    }

    WindowShell& Shell() override { return shell; }
    bool SignedIn() override { return signedIn; }
    // Shares its switch with SignedIn, so a sign-in without a valid ticket cannot be set up.
    // Ticket returns its text in either state.
    bool HasValidTicket() override { return signedIn; }
    QString Ticket() override { return ticket; }
    void CheckAccount() override { }
    void TicketRefused() override { }
    bool GameRunning() override { return gameRunning; }
    QString SocialGame() override { return {}; }
    bool InLobby() override { return inLobby; }
    QString LobbyId() override { return {}; }
    std::optional<QString> LobbyTitle() override { return std::nullopt; }
    // An empty std::function throws when called, so the function is tested first; without one the
    // person counts as not available.
    QString AvailText() override { return avail ? avail() : QString(); }
    qint64 ChatSince() override { return since ? since() : 0; }
    void InviteFriend(const QString& login) override
    {
        // Recorded before the function runs, so the function already finds this login in the list.
        invited.append(login);
        if (invite)
            invite(login);
    }
    void ApplySocial(const nlohmann::ordered_json& reply) override
    {
        // Without a function the reply is dropped: it is not passed to a page by itself.
        if (apply)
            apply(reply);
    }

    QWidget* Content() override { return &window; }
    void Role(QWidget*, const QString& role) override { roles.append(role); }
    void DeepPainters(ListBox*) override { ++deepLists; }
    void LayoutArea(int left, int top, int right, int bottom, const QRect&) override
    {
        // A QRect made from two points includes both corners, so left 0 and right 99 give a width
        // of 100.
        areas.append(QRect(QPoint(left, top), QPoint(right, bottom)));
    }
    int NoticeLeft() override { return 0; }
    bool KeepScrollBar(const QWidget*) override { return keepScrollBars; }
    void ApplyBoxHiding() override { ++boxHidings; }
    void PageBuilt() override { ++builds; }
    QString TwitchName() override { return name; }
    QString TwitchLogin() override { return login; }
    void ListFill(QPainter& g, const QWidget*, const QRect& cell, const QColor& colour) override
    {
        g.fillRect(cell, colour);
    }
    void PendingChanged() override { ++pendingChanges; }
    void SignIn() override { ++signIns; }
    void AlertUser() override { ++alerts; }
    QComboBox* HostVisPop() override { return &hostVis; }
    void Tell(const QString& message) override { told.append(message); }
    void PostLobbyVisibility(const QString& visibility) override { lobbyVisibility.append(visibility); }
    bool Confirm(const QString& message, const QString& action) override
    {
        // Stored as "message|action", one entry for each question, whatever the answer.
        confirms.append(message + QLatin1Char('|') + action);
        return confirmYes;
    }
    Social::WishedGame CurrentWish() override { return wish; }
    QString TwitchWebBase() override { return webBase; }
    void OpenLink(const QString& address) override { opened.append(address); }
    int Choose(
        const QString& title, const QString& heading, const QString&, const QStringList& choices) override
    {
        // Titles pile up over several calls, while only the choices of the latest call are kept.
        // The third text is not recorded.
        chooseTitles.append(title + QLatin1Char('|') + heading);
        lastChoices = choices;
        return chosen;
    }
    bool JoinFriendLobby(const QString& lobbyId) override
    {
        // The attempt is recorded even when it is refused, as it is while the host is in a lobby.
        joins.append(lobbyId);
        return !inLobby;
    }
    void HostForAvailable(const QString& login, const QString& name, const QString& file) override
    {
        hosted.append(login + QLatin1Char('|') + name + QLatin1Char('|') + file);
    }

    QMainWindow window;
    QLabel status;
    WindowShell shell;
    bool signedIn = false;
    bool keepScrollBars = true;
    bool inLobby = false;
    bool gameRunning = false;
    bool confirmYes = true;
    QStringList invited;
    QStringList confirms;
    QStringList joins;
    QStringList hosted;
    QString ticket = QStringLiteral("T1");
    QString name = QStringLiteral("Me");
    QString login = QStringLiteral("me");
    // These four may stay empty; the methods that use them then fall back to 0, an empty text or
    // doing nothing.
    std::function<qint64()> since;
    std::function<void(const nlohmann::ordered_json&)> apply;
    std::function<QString()> avail;
    std::function<void(const QString&)> invite;
    Social::WishedGame wish;
    QString webBase = QStringLiteral("https://www.twitch.tv");
    QStringList opened;
    QStringList chooseTitles;
    QStringList lastChoices;
    // An index into the choices offered; -1 stands for a dialog closed without a choice.
    int chosen = -1;
    QStringList roles;
    QList<QRect> areas;
    int deepLists = 0;
    int boxHidings = 0;
    int builds = 0;
    int pendingChanges = 0;
    int signIns = 0;
    int alerts = 0;
    // Handed out by address, so it must live as long as a page may use it.
    QComboBox hostVis;
    QStringList told;
    QStringList lobbyVisibility;
};
