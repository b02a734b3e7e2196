#pragma once

// Twitch and broadcasting as far as the rest of the window reaches them. Completed with Twitch and
// broadcasting: until then nobody is signed in and nothing is broadcast.

#include <QObject>
#include <QString>

class PageSwitch;
class WindowShell;

class Broadcast : public QObject {
    Q_OBJECT
public:
    Broadcast(WindowShell& shell, PageSwitch& pages);

    void StartupTwitch();
    bool TwitchSignedIn() const;
    // The maker's ticket for the signed-in user; empty without one.
    QString TwitchTicket() const;
    void StreamerAutoStart();
    // This computer is set up as the streamer's client.
    bool IsStreamerClient() const;
    void UpdateTwitchUI();
    // Asks the streamer status again while the Host page is shown.
    void StreamerStatusTick();
    void OnTwitchPressed();
    void OnStreamChanged();
    void OnStreamerChanged();
    void OnObsFolderPressed();

private:
    WindowShell& shell;
    PageSwitch& pages;
};
