#pragma once

// Finds the open game on one port of a game server: the port folder's listing, then its session files
// in page order until the first that answers 200, read with Net::ParseSession. A chain of jobs, one at
// a time; the answer comes by callback, null when the listing fails, names no file or no file answers.
// Bounded: a listing over 1 MiB or a session file over 256 KiB counts as not found, and at most
// kMostNames names of a listing are tried. User-interface thread only; a new search, Stop or the
// object going drops the running one without its callback.

#include "mainwindow/sessions/NetSession.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class HttpJob;

class SessionSeek : public QObject {
    Q_OBJECT
public:
    using Found = std::function<void(NetSessionPtr)>;

    static constexpr int kMostNames = 20;
    static constexpr int kRequestSeconds = 15;

    ~SessionSeek() override;

    // `server`: the game server's base address, with or without its closing "/".
    void SessionAt(const QString& server, const QString& serverName, const QString& port, Found found);
    void Stop();
    bool Running() const { return bool(job); }

private:
    void Get(const QString& url, qint64 limit);
    void Answered(HttpJob* from, int status, const QByteArray& body);
    void Failed(HttpJob* from);
    void TryNext();
    void Finish(NetSessionPtr session);

    std::shared_ptr<HttpJob> job;
    QString base; // with its "/"
    QString name;
    QString port;
    QStringList files; // from the listing; empty while it is asked for
    int at = -1; // the file asked for; -1 while the listing is
    Found found;
};
