#pragma once

// The record of one response-time check of the game servers: which requests are pending, each
// server's best time, the row texts and the status line. Up to kRounds requests per server, one
// after the other; an error ends a server's requests. Times come from the caller's microsecond
// clock, so that tests drive it. Pure.

#include <QHash>
#include <QString>
#include <QStringList>

class PingBook {
public:
    static constexpr int kRounds = 3;
    static constexpr int kTimeoutSeconds = 6;

    // A new check: nothing pending, no times.
    void Begin();
    // A request with this id was sent for server i as its round, at the clock's reading.
    void Sent(quint64 id, int server, int round, double sentUs);
    // A request that could not be sent.
    void Forget(quint64 id);
    // The request answered at the reading: false for one not held. `server` and `next` (the next
    // round, 0 for none) say what to send now.
    bool Answered(quint64 id, double nowUs, int& server, int& next);
    // The request failed: false for one not held.
    bool Failed(quint64 id);

    bool Running() const { return !pending.isEmpty(); }
    // The server's best time in whole milliseconds; -1 without one.
    qint64 Best(int server) const { return best.value(server, -1); }

    // The row text of every server, and the status line (empty while requests are pending).
    QStringList RowTexts(const QStringList& names) const;
    QString Status(const QStringList& names) const;

    static QString CheckingText();

private:
    struct Record {
        int server = 0;
        int round = 1;
        double sentUs = 0;
    };
    QHash<quint64, Record> pending;
    QHash<int, qint64> best;
};
