#include "app/App.h"
#include "catalogue/CatalogLoader.h"
#include "core/Clock.h"
#include "core/LocalDB.h"
#include "core/WebBase.h"
#include "mainwindow/MainController.h"
#include "mainwindow/splash/SplashScreen.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kCheckEverySeconds = 1800;

qint64 WholeSecondsNow()
{
    return qint64(std::floor(Net::UnixNow()));
}

} // namespace

QString MainController::DatabaseAddress() const
{
    return Net::ServiceUrl(QStringLiteral("/api/?action=database&v=1.0.2"));
}

void MainController::CheckForNewDatabase()
{
    LAST_STEP("MainController.CheckForNewDatabase");
    const QDir data(LocalDB::DataFolder());
    // Each check has a file of its own; older ones go unless an answer in them still waits.
    for (const QString& name : data.entryList({QStringLiteral("download*.tmp")}, QDir::Files)) {
        const QString path = data.filePath(name);
        if (path != PendingDbFile && path != CatalogFile)
            QFile::remove(path);
    }
    if (Downloader)
        Downloader->Owner.clear();
    Downloader = std::make_shared<DbDownloader>();
    Downloader->Owner = this;
    DbAsked += 1;
    DbLastAt = WholeSecondsNow();
    const qint64 check = DbAsked;
    Later(times.dbWatchdog, [this, check] { DbWatchdog(check); });
    Downloader->RequestHeader("Accept-Encoding", "identity");
    const QString md5 = LocalDB::FileMD5(LocalDB::LocalFile());
    if (!md5.isEmpty())
        Downloader->RequestHeader("If-None-Match", '"' + md5.toLatin1() + '"');
    if (Shell.StatusText().isEmpty())
        ShowStatus(QStringLiteral("Checking ") + ServiceName + QStringLiteral(" for new games..."));
    Downloader->Send("GET", DatabaseAddress(), data.filePath(QStringLiteral("download-%1.tmp").arg(check)),
        times.dbDownloadSeconds);
}

void MainController::PeriodicDbCheck()
{
    LAST_STEP("MainController.PeriodicDbCheck");
    const qint64 age = WholeSecondsNow() - DbLastAt;
    if (DbLastAt > 0 && age < kCheckEverySeconds) {
        const qint64 rest = 1'801'000 - 1'000 * age; // a clock gone back makes the wait longer
        Later(int(std::min<qint64>(rest, std::numeric_limits<int>::max())), &MainController::PeriodicDbCheck);
        return;
    }
    Later(DbCheckNow() ? times.periodicCheck : times.refusedCheck, &MainController::PeriodicDbCheck);
}

bool MainController::DbCheckNow()
{
    LAST_STEP("MainController.DbCheckNow");
    if (EmuBusy || InLobby || LobbyLaunching || LobbyPicking || LocalOpen || UpdateBusy || CatalogLoading
        || DbAnswered < DbAsked)
        return false;
    DbQuiet = true;
    CheckForNewDatabase();
    return true;
}

void MainController::DbCheckAfterGame()
{
    LAST_STEP("MainController.DbCheckAfterGame");
    if (DbLastAt > 0 && Net::UnixNow() - double(DbLastAt) >= double(kCheckEverySeconds))
        DbCheckNow();
}

void MainController::DbWatchdog(qint64 check)
{
    LAST_STEP("MainController.DbWatchdog");
    // Each watchdog judges only the check that posted it, and only while that check is the one in flight.
    if (!Downloader || check != DbAsked || DbAnswered >= check)
        return;
    Downloader->Owner.clear();
    Downloader.reset();
    DbAnswered = DbAsked;
    if (DbRetried < 1) {
        DbRetried += 1;
        ShowStatus(ServiceName + QStringLiteral(" did not answer: asking again..."));
        Net::StartForcingCurl();
        CheckForNewDatabase();
        return;
    }
    DatabaseDownloadFailed(QStringLiteral("no answer after 3 minutes; try File > Update game list now"));
}

void MainController::DatabaseDownloaded(int status, const QString& file)
{
    LAST_STEP("MainController.DatabaseDownloaded");
    DbAnswered = DbAsked;
    if (CatalogLoading) {
        PendingDbStatus = status;
        PendingDbFile = file;
        Later(times.pendingAnswer, &MainController::DatabaseDownloadedLater);
        return;
    }
    DatabaseDownloadedNow(status, file);
    if (!CatalogLoading)
        FinishSplash();
}

void MainController::DatabaseDownloadedLater()
{
    LAST_STEP("MainController.DatabaseDownloadedLater");
    const QString file = std::exchange(PendingDbFile, QString());
    DatabaseDownloaded(int(PendingDbStatus), file);
}

void MainController::DatabaseDownloadedNow(int status, const QString& file)
{
    LAST_STEP("MainController.DatabaseDownloadedNow");
    const bool quiet = std::exchange(DbQuiet, false);
    if (status == 304) {
        if (!quiet)
            ShowStatus(QStringLiteral("Game list is up to date."));
        return;
    }
    if (status != 200) {
        if (!quiet)
            OfflineMessage(QStringLiteral("server answered %1").arg(status));
        return;
    }
    // The schema is looked at first: counting the rows of a view might never end.
    if (!CatalogFileProblem(file).isEmpty() || !LocalDB::IsValidDatabase(file)) {
        ShowStatus(QStringLiteral("The downloaded game list was damaged, so the saved one is kept."));
        return;
    }
    Splash().Step(0.75, QStringLiteral("Loading the new game list..."));
    ShowStatus(QStringLiteral("Loading the new game list..."));
    if (Cat && SearchBox)
        SaveModeState(LastCatMode);
    LoadCatalog(2, file);
}

void MainController::DatabaseDownloadFailed(const QString& message)
{
    LAST_STEP("MainController.DatabaseDownloadFailed");
    DbAnswered = DbAsked;
    if (!DbQuiet)
        OfflineMessage(message);
    DbQuiet = false;
    FinishSplash();
}

void MainController::OfflineMessage(const QString& reason)
{
    LAST_STEP("MainController.OfflineMessage");
    if (Cat)
        ShowStatus(QStringLiteral("Offline: showing the saved game list (") + reason + QStringLiteral(")."));
    else
        ShowStatus(QStringLiteral("Can't reach ") + ServiceName + QStringLiteral(" (") + reason
            + QStringLiteral(") and there is no saved game list yet."));
}
