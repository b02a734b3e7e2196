#pragma once

// The host's watch of who joined: after this computer created a network game, every few seconds it
// asks the game server for the listing of the game's port and then for the game's session file, and
// shows in the status line how many player places are taken and by whom, flashing the window once
// per change. It ends when everyone has joined, when the game has left the listing after it was
// shown, or when its time is over. One request at a time; answers of a request it no longer holds are
// ignored. User-interface thread only.

#include <QObject>
#include <QString>

#include <memory>

class HttpJob;
class WindowShell;

class HostWatch : public QObject {
    Q_OBJECT
public:
    // Tests shorten them and put `Times{}` back.
    struct Times {
        int tickMs = 5'000;
        double lifetimeS = 20 * 60;
        int requestTimeoutS = 15;
    };
    static Times times;

    explicit HostWatch(WindowShell& shell);
    ~HostWatch() override;

    // Starts (or restarts) the watch on the game whose creation reply names its netplay port; a reply
    // without a usable port starts none and leaves a running watch alone.
    void Start(const QString& serverBase, const QString& serverName, const QString& configText,
        const QString& gameName);
    void Stop();
    bool Active() const { return active; }

private:
    void Tick();
    void Ask();
    void OnContent(HttpJob* answered, int status, const QByteArray& body);
    void OnError(HttpJob* failed);
    void Show(const QString& text);

    WindowShell& shell;
    bool active = false;
    bool scheduled = false;
    std::shared_ptr<HttpJob> job;
    QString base;
    QString server;
    QString port;
    QString file;
    QString game;
    QString last;
    double until = 0;
};
