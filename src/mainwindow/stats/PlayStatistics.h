#pragma once

// How often each catalogue title was played: the counts fetched once from the maker's service,
// raised here at every start this computer makes, and the report of each start to the service.
// User-interface thread only. Nothing is stored on disk: local counts last for the run.
//
// The run road calls one of the Report… operations once FS-UAE was actually launched, never for a
// start that only waits or fails.

#include "mainwindow/menus/PlayStats.h"
#include "mainwindow/stats/PlayCounts.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class CatGame;
class HttpJob;

class PlayStatistics : public QObject {
    Q_OBJECT
public:
    PlayStatistics();
    ~PlayStatistics() override;

    // The report requests held alive, oldest first.
    static constexpr int kHeldReports = 6;
    static constexpr int kTimeoutSeconds = 20;
    // The longest reply taken: the counts of every title fit many times over; a longer one is refused.
    static constexpr qint64 kReplyLimit = qint64(4) << 20;

    // The counts have come from the service in this run.
    bool Loaded() const { return counts.has_value(); }
    // Starts fetching the counts unless a fetch runs; a failure is dropped silently.
    void Fetch();
    bool Fetching() const { return getter != nullptr; }

    qint64 Count(qint64 titleId, int position) const;
    // The plays column's value for the list's "hot" mode.
    qint64 PlaysFor(const CatGame& game, int hotMode) const;
    // The same as the counts stand now, unchanged by later counts: rows worked out later show it.
    std::function<qint64(const CatGame&)> PlaysAsNow(int hotMode) const;
    // The facts line ("Played: ...") with its line end; empty until the counts are loaded.
    QString FactsLine(const CatGame& game) const;

    // Where the reports take the ticket of the maker's service from; without one none is sent.
    void SetTicketSource(std::function<QString()> source);

    // A catalogue game started on this computer alone: reported and counted. An own configuration is
    // neither.
    void ReportPlay(const CatGame& game);
    // A network game hosted for `players` on the named server.
    void ReportHostedPlay(const CatGame& game, int players, const QString& server, bool broadcast);
    // A network game joined: the session's game name, reported only.
    void ReportJoinedPlay(const QString& sessionGame, int players, const QString& server);

    qsizetype ReportsHeld() const { return senders.size(); }

    // The statistics of the window that runs; null without one.
    static PlayStatistics* Current();

signals:
    // New counts came from the service.
    void countsChanged();
    // A start made here was counted for the title.
    void playCounted(qint64 titleId);

private:
    void Answered(int status, const QByteArray& content);
    void Send(const PlayCounts::Report& report);
    void CountHere(qint64 titleId, bool online, bool broadcast);

    std::optional<PlayCounts::Table> counts;
    std::shared_ptr<HttpJob> getter;
    QList<std::shared_ptr<HttpJob>> senders;
    std::function<QString()> ticket;
};
