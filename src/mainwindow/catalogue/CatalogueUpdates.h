#pragma once

// The catalogue: its load from the local file or a download off the user-interface thread, the check
// of the maker's service for a newer one (at start-up, every half hour and on request) with its
// watchdog and one retry, and the replacement of the local file by a checked download. A loaded
// catalogue is announced by catalogueLoaded; the shown one is never replaced by a partial load.
// User-interface thread only; the load's worker reads only what it is handed.

#include "catalogue/CatalogLoader.h"
#include "catalogue/DbDownloader.h"

#include <QFutureWatcher>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>

class CatalogueHost;
class Catalog;
class WindowShell;

namespace SQLite {
class Database;
}

class CatalogueUpdates : public QObject, public DbDownloadOwner {
    Q_OBJECT
public:
    // Delays in milliseconds and the download's time-out in seconds; tests shorten them.
    struct Times {
        int periodicCheck = 1'800'000;
        int refusedCheck = 180'000;
        // Longer than the download's own time-out, so that a slow download can finish.
        int dbWatchdog = 185'000;
        int dbDownloadSeconds = 180;
        int pendingAnswer = 300;
    };
    static Times times;

    // What follows a load.
    enum class Then { Nothing, StartUp, Reload };

    CatalogueUpdates(WindowShell& shell, CatalogueHost& host);
    ~CatalogueUpdates() override;

    // Loads the local catalogue, or with `file` a downloaded one that replaces the local file once it
    // has loaded whole.
    void Load(Then then, const QString& file = {});
    bool Loading() const;
    // The catalogue file the shown catalogue was read from; null before the first load.
    SQLite::Database* Database() const { return db.get(); }

    // The first check and the periodic ones after it.
    void StartChecks();
    void CheckForNewDatabase();
    // A check unless something is under way; false when refused.
    bool DbCheckNow();
    // A check when the last one is half an hour old.
    void DbCheckAfterGame();
    // Gives up a check that has not answered in time, and asks once more.
    void DbWatchdog(qint64 check);

    // What tests look at.
    qint64 Asked() const;
    qint64 Answered() const;
    qint64 Retried() const;
    bool Asking() const;
    QFuture<CatalogLoadResult> LoadFuture() const;

    void DatabaseDownloaded(int status, const QString& file) override;
    void DatabaseDownloadFailed(const QString& message) override;

signals:
    // A load starts: whatever was worked out from the shown catalogue is stale.
    void loadStarting();
    // The catalogue to show now; null when there is none. `reload`: it replaced one shown before.
    void catalogueLoaded(QSharedPointer<Catalog> catalogue, bool reload);
    // The start-up's load is over.
    void startUpLoadEnded();
    // A check, or the load of its download, is over.
    void checkEnded();

private:
    void LoadEnded();
    void Continue();
    void PeriodicDbCheck();
    void DatabaseDownloadedLater();
    void DatabaseDownloadedNow(int status, const QString& file);
    void OfflineMessage(const QString& reason);
    static QString DatabaseAddress();

    WindowShell& shell;
    CatalogueHost& host;
    std::unique_ptr<SQLite::Database> db;
    CatalogLoadResult loaded;
    QString loadError;
    // Why the saved catalogue could not be opened at the last load of it; empty when it was, or when
    // there is none.
    QString unopened;
    QString notCopied; // why the starter game list could not be copied; empty when it was or need not be
    bool loading = false;
    Then next = Then::Nothing;
    QString downloadFile; // a downloaded catalogue being loaded before it replaces the local one
    QFutureWatcher<CatalogLoadResult>* loadThread = nullptr;
    std::shared_ptr<DbDownloader> downloader;
    qint64 lastAt = 0;
    qint64 asked = 0;
    qint64 answered = 0;
    qint64 retried = 0;
    bool quiet = false;
    qint64 pendingStatus = 0;
    QString pendingFile;
};
