#pragma once

// The social service's client: the poll chain (every 4 s while the Friends page shows, 20 s
// elsewhere, one poll in flight at most), the ticket gate every request passes, and the actions with
// the service's answers on the status line.

#include "mainwindow/shell/Page.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class HttpJob;
class SocialHost;

class SocialClient : public QObject {
    Q_OBJECT
public:
    struct Times {
        int soonMs = 50;
        int friendsPageMs = 4000;
        int elsewhereMs = 20000;
        int ticketRetrySeconds = 300;
        int requestSeconds = 15;
        int pendingInviteSeconds = 30 * 60;
    };
    static Times times;

    explicit SocialClient(SocialHost& host);
    ~SocialClient() override;

    // The social service's address.
    static QString Url();
    // What friends see the person doing: "Playing <game>", or "In a lobby[: <title>]|<lobby id>".
    static QString StatusText(bool gameRunning, const QString& game, bool inLobby, const QString& lobbyId,
        const std::optional<QString>& lobbyTitle);

    // Starts the poll chain soon, unless it runs or a poll is in flight.
    void Soon();
    // One run of the chain.
    void Tick();
    // A game started or ended, a lobby was entered or left: while the chain runs, a poll tells friends
    // at once when what they see of the person changed.
    void StatusMayHaveChanged();
    // The ticket gate: signed in with a valid ticket, checking the account at most once per 300 s.
    bool TicketOK();
    // Sends one action: its name, then its fields' names and values in turn.
    void Act(const QString& action, const QStringList& pairs);

    // A player to invite as soon as the person's lobby is open; dropped after 30 minutes.
    void SetPendingInvite(const QString& login);
    QString PendingInvite() const { return pendingInvite; }
    bool Running() const { return scheduled; }
    bool Polling() const { return pollJob != nullptr; }

private:
    std::shared_ptr<HttpJob> NewJob();
    QString StatusNow() const;
    void Poll();
    void SendPendingInvite();
    void OnPoll(HttpJob* job, int status, const QByteArray& content);
    void OnPollError(HttpJob* job);
    void OnAct(HttpJob* job, int status, const QByteArray& content);
    void OnActError(HttpJob* job);
    void Show(Page page, const QString& outsideText);

    SocialHost& host;
    bool scheduled = false;
    std::shared_ptr<HttpJob> pollJob;
    QString statusSent; // the status the last poll carried
    bool statusAgain = false; // the status changed while a poll was in flight
    // An action waiting for its answer, and the page it was made on, which shows the answer.
    struct Pending {
        QString action;
        std::shared_ptr<HttpJob> job;
        Page page = Page::Friends;
    };
    QHash<HttpJob*, Pending> acts;
    QElapsedTimer ticketTry;
    QString pendingInvite;
    QElapsedTimer pendingSince;
};
