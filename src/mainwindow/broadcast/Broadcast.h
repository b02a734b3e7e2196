#pragma once

// Twitch and broadcasting in the main window: the Twitch buttons and the sign-in flow, the broadcast
// check box and the caster check, the cast announcement, the streamer's status on the Host page, and
// the streamer client (its check, its report, the casts poll, the game-server watch and the
// unattended join with the OBS files and the chat line). The account itself is the module Twitch.
//
// User-interface thread only. The sign-in start, each poll, the account checks, the streamer check
// and the chat line block while they wait; none of them starts again inside its own wait (a call
// meanwhile returns at once). twitchChanged is emitted after every change of the sign-in state.

#include "catalogue/CatGame.h"
#include "mainwindow/sessions/NetSession.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <nlohmann/json_fwd.hpp>

class QDialog;

class BroadcastHost;
class HttpJob;
class PageSwitch;
class WindowShell;
struct PageControls;

class Broadcast : public QObject {
    Q_OBJECT
public:
    // Every wait, in milliseconds; tests shorten them and put `Times{}` back.
    struct Times {
        int second = 1'000; // one second of Twitch's polling interval
        int streamerStatus = 15'000;
        int streamerStatusSeconds = 10;
        int castFirst = 1'000;
        int castTick = 2'000;
        int castSeconds = 10;
        int reportEveryMs = 10'000;
        int watchFirst = 500;
        int watchTick = 10'000;
        int autoStartRetry = 30'000;
        int lobbyFollowMs = 4'000; // the lobby's flag is taken only this long after the user's change
    };
    static Times times;

    Broadcast(WindowShell& shell, PageSwitch& pages, PageControls& ui, BroadcastHost& host);
    ~Broadcast() override;

    // The account as the rest of the window asks it.
    bool TwitchSignedIn() const;
    // The ticket when it is valid; the ticket whenever one is held by a signed-in account.
    QString TwitchTicket() const;
    QString HeldTicket() const;
    QString TwitchName() const;
    QString TwitchLogin() const;
    // Why the account's file could not be read, naming it, for the status line; empty when it was read
    // or stands not there.
    QString TwitchUnread() const;

    // The sign-in flow.
    QString TwitchClientID() const;
    QString TwitchScopes() const;
    bool TwitchRequired() const;
    void BeginTwitchSignIn();
    void PollTwitch(int generation);
    void StartupTwitch();
    void RecheckTwitch(bool quiet);

    // The buttons and the broadcast check box.
    void UpdateTwitchUI();
    void RefreshTwitch();
    void OnTwitchPressed();
    void OnStreamChanged();
    void LobbyBroadcastChange(bool on);
    bool EnsureCaster();
    void AnnounceCast(const QString& server, const QString& port, const QString& game);
    bool StreamBlocked() const { return streamBlocked; }
    // The user changed the lobby's broadcast flag here less than lobbyFollowMs ago.
    bool StreamCheckRecent() const;

    // The streamer's status on the Host page.
    void StreamerStatusTick();
    // Takes the "streamer" object of a reply (also the lobby list's) and shows it.
    void ReadStreamerStatus(const nlohmann::ordered_json& reply);
    void ShowStreamerStatus();

    // The streamer client.
    bool IsStreamerClient() const;
    void OnStreamerChanged();
    void StreamerGo(bool on);
    void StreamerAutoStart();
    bool StreamerSignInOK();
    void StreamerReport(const QString& state, const QString& game);
    bool StreamerOn() const { return streamerAuto; }
    void CastTick();
    void StreamerTick();
    void StreamerJoin(
        const NetSessionPtr& session, const QString& joinKey, const QHash<QString, QString>& names);
    void OnObsFolderPressed();
    QString ObsFolder() const;
    const QString& StreamerLastKey() const { return lastKey; }
    // A streamer join runs now.
    bool StreamerJoining() const { return joining; }
    const QStringList& CastsDone() const { return castsDone; }

signals:
    // The sign-in state changed (signed in or out, a sign-in begun or ended, an account checked).
    void twitchChanged();

private:
    struct CastWalk;

    void Status(const QString& text);
    void StatusNow(const QString& text);
    void StreamerSay(const QString& message);
    void OnStreamerStatus(HttpJob* job, int status, const QByteArray& body);
    void OnCasts(HttpJob* job, int status, const QByteArray& body);
    void WalkCasts(std::shared_ptr<CastWalk> walk);
    void JoinAsSpectator(const NetSessionPtr& session);
    void AnnounceOnTwitch(
        const NetSession& session, const QString& title, const QHash<QString, QString>& names);
    // The reason when a file could not be written, else empty.
    QString WriteObsFiles(const NetSession& session, const CatGamePtr& game, const QString& title);
    // Writes picture n and its thumbnail (the title card without a picture); the reason when it could not.
    QString SaveObsPicture(const QString& folder, int n, const QImage& picture, const QString& title);

    WindowShell& shell;
    PageSwitch& pages;
    PageControls& ui;
    BroadcastHost& host;

    int twitchGen = 0;
    int twitchInterval = 5;
    // The window showing the sign-in's address and code where no browser opened; it closes when the
    // sign-in ends.
    QPointer<QDialog> codeWindow;
    bool waiting = false; // a blocking step of the flow waits for its answer
    bool streamBlocked = false;
    QString streamBaseTip;
    QElapsedTimer lobbyBroadcastAt;
    QList<std::shared_ptr<HttpJob>> castJobs;

    QString streamerState;
    QString streamerGame;
    qint64 streamerMinutes = 0;
    qint64 streamerLine = 0;
    std::shared_ptr<HttpJob> statusJob;

    bool streamerAuto = false;
    bool autoStarting = false;
    QElapsedTimer reportedAt;
    std::shared_ptr<HttpJob> reportJob;
    bool castScheduled = false;
    bool castAsking = false;
    std::shared_ptr<HttpJob> castJob;
    QStringList castsDone;
    QString nowGame;
    bool watchScheduled = false;
    int watchServer = -1;
    bool watching = false; // the watch or the casts walk is looking sessions up
    bool joining = false; // StreamerJoin runs
    QString lastKey;
};
