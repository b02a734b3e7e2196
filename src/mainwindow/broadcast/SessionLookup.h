#pragma once

// The open game on one port of a game server, looked up without blocking: the port folder's listing,
// then its session files one after another until one answers. The answer (the session, or null) comes
// once, on the user-interface thread, unless the owner is gone first.

#include "mainwindow/sessions/NetSession.h"

#include <QObject>

#include <functional>
#include <memory>

class HttpJob;

class SessionLookup : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const NetSessionPtr& session)>;

    // `server` ends in "/"; `port` is a checked port. The lookup belongs to the owner.
    static void Ask(QObject* owner, const QString& server, const QString& serverName, const QString& port,
        int timeoutSeconds, Done done);

private:
    SessionLookup(QObject* owner, Done done);
    void Get(const QString& url);
    void OnAnswer(int status, const QByteArray& body);
    void Finish(const NetSessionPtr& session);

    QString server;
    QString serverName;
    QString port;
    int timeout = 15;
    QStringList files;
    qsizetype next = -1; // -1 while the listing is asked
    std::shared_ptr<HttpJob> job;
    Done done;
};
