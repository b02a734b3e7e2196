/*
 * Asks the service for a newer game list at start, at intervals and after a game, and decides what
 * to do with the answer. Each check raises `asked`; an answer, a failure or the watchdog sets
 * `answered` to the same number, so `answered < asked` means that a check is in flight. A good
 * download goes on to Load, while other outcomes end in a status message, or in silence for a
 * quiet check. Answers that arrive during a load are parked and tried again later.
 */
#include "app/App.h"
#include "catalogue/CatalogLoader.h"
#include "core/Clock.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "core/WebBase.h"
#include "mainwindow/catalogue/CatalogueHost.h"
#include "mainwindow/catalogue/CatalogueUpdates.h"
#include "mainwindow/shell/WindowShell.h"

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

qint64 CatalogueUpdates::Asked() const
{
    return asked;
}

qint64 CatalogueUpdates::Answered() const
{
    return answered;
}

qint64 CatalogueUpdates::Retried() const
{
    return retried;
}

bool CatalogueUpdates::Asking() const
{
    return bool(downloader);
}

// Meant to be called once: PeriodicDbCheck posts itself again each time, so a second call would
// start a second chain.
void CatalogueUpdates::StartChecks()
{
    CheckForNewDatabase();
    shell.Later(times.periodicCheck, this, &CatalogueUpdates::PeriodicDbCheck);
}

QString CatalogueUpdates::DatabaseAddress()
{
    return Net::ServiceUrl(QStringLiteral("/api/?action=database&v=1.0.2"));
}

void CatalogueUpdates::CheckForNewDatabase()
{
    LAST_STEP("MainController.CheckForNewDatabase");
    const QDir data(LocalDB::DataFolder());
    // Each check has a file of its own; older ones go unless an answer in them still waits.
    for (const QString& name : data.entryList({QStringLiteral("download*.tmp")}, QDir::Files)) {
        const QString path = data.filePath(name);
        if (path != pendingFile && path != downloadFile)
            QFile::remove(path);
    }
    // Cuts the earlier downloader's link to this object before the pointer is replaced, as a
    // shared downloader can live on elsewhere.
    if (downloader)
        downloader->Owner.clear();
    downloader = std::make_shared<DbDownloader>();
    downloader->Owner = this;
    asked += 1;
    lastAt = WholeSecondsNow();
    // The number taken here names the download file and tells the watchdog which check it guards,
    // so it is read after `asked` is raised.
    const qint64 check = asked;
    shell.Later(times.dbWatchdog, this, [this, check] { DbWatchdog(check); });
    downloader->RequestHeader("Accept-Encoding", "identity");
    // Sends the saved list's MD5 as its entity tag, so the server can answer 304 instead of
    // sending the same list again. Without an MD5 the header is left out and the request is
    // unconditional.
    const QString md5 = LocalDB::FileMD5(LocalDB::LocalFile(), LocalDB::kCatalogueMost);
    if (!md5.isEmpty())
        downloader->RequestHeader("If-None-Match", '"' + md5.toLatin1() + '"');
    // Leaves a message that is already on show in place.
    if (shell.StatusText().isEmpty())
        shell.ShowStatus(
            QStringLiteral("Checking ") + WindowShell::ServiceName() + QStringLiteral(" for new games..."));
    downloader->Send("GET", DatabaseAddress(), data.filePath(QStringLiteral("download-%1.tmp").arg(check)),
        times.dbDownloadSeconds);
}

void CatalogueUpdates::PeriodicDbCheck()
{
    LAST_STEP("MainController.PeriodicDbCheck");
    const qint64 age = WholeSecondsNow() - lastAt;
    // Another check ran less than half an hour ago, so this only waits out the rest: after 600
    // seconds, 1,801,000 - 600,000 = 1,201,000 ms. The extra second makes up for times cut to
    // whole seconds, and the cap keeps the wait within int.
    if (lastAt > 0 && age < kCheckEverySeconds) {
        const qint64 rest = 1'801'000 - 1'000 * age; // a clock gone back makes the wait longer
        shell.Later(int(std::min<qint64>(rest, std::numeric_limits<int>::max())), this,
            &CatalogueUpdates::PeriodicDbCheck);
        return;
    }
    // A refused check is tried again after `refusedCheck` rather than after a full period.
    shell.Later(
        DbCheckNow() ? times.periodicCheck : times.refusedCheck, this, &CatalogueUpdates::PeriodicDbCheck);
}

bool CatalogueUpdates::DbCheckNow()
{
    LAST_STEP("MainController.DbCheckNow");
    // Refuses while the host asks for a wait, a list is loading or an earlier check is unanswered.
    if (host.CheckMustWait() || loading || answered < asked)
        return false;
    // Set only after the refusals, so that a refused call cannot silence a check the user is
    // waiting for.
    quiet = true;
    CheckForNewDatabase();
    return true;
}

void CatalogueUpdates::DbCheckAfterGame()
{
    LAST_STEP("MainController.DbCheckAfterGame");
    if (lastAt > 0 && Net::UnixNow() - double(lastAt) >= double(kCheckEverySeconds))
        DbCheckNow();
}

void CatalogueUpdates::DbWatchdog(qint64 check)
{
    LAST_STEP("MainController.DbWatchdog");
    // Each watchdog judges only the check that posted it, and only while that check is the one in flight.
    if (!downloader || check != asked || answered >= check)
        return;
    // The check is closed before anything else: the downloader is unlinked and the counters are
    // made equal. Only then may the retry start a new check with its own number and watchdog.
    downloader->Owner.clear();
    downloader.reset();
    answered = asked;
    // The first silence is asked again, with curl forced, and does not emit checkEnded because the
    // check goes on. A later one is reported as a failure.
    if (retried < 1) {
        retried += 1;
        shell.ShowStatus(WindowShell::ServiceName() + QStringLiteral(" did not answer: asking again..."));
        Net::StartForcingCurl();
        CheckForNewDatabase();
        return;
    }
    DatabaseDownloadFailed(QStringLiteral("no answer after 3 minutes; try File > Update game list now"));
}

void CatalogueUpdates::DatabaseDownloaded(int status, const QString& file)
{
    LAST_STEP("MainController.DatabaseDownloaded");
    answered = asked;
    // Installing a list during a load would collide with it, so the answer is parked. Each later
    // attempt comes through here again and is parked anew while the load lasts.
    if (loading) {
        pendingStatus = status;
        pendingFile = file;
        shell.Later(times.pendingAnswer, this, &CatalogueUpdates::DatabaseDownloadedLater);
        return;
    }
    DatabaseDownloadedNow(status, file);
    // If the answer started a load, the check is not over yet and no signal goes out here.
    if (!loading)
        emit checkEnded();
}

void CatalogueUpdates::DatabaseDownloadedLater()
{
    LAST_STEP("MainController.DatabaseDownloadedLater");
    // Emptied before the call, since DatabaseDownloaded may park the same file again and clearing
    // it afterwards would lose that.
    const QString file = std::exchange(pendingFile, QString());
    DatabaseDownloaded(int(pendingStatus), file);
}

void CatalogueUpdates::DatabaseDownloadedNow(int status, const QString& file)
{
    LAST_STEP("MainController.DatabaseDownloadedNow");
    // Cleared at once so that the next check speaks unless it is made quiet itself; the old value
    // still governs this answer.
    const bool wasQuiet = std::exchange(quiet, false);
    // Only a catalogue is worth keeping: an answer without one leaves no file behind.
    if (status != 200)
        QFile::remove(file);
    if (status == 304) {
        // Up to date, but not shown: what keeps it from opening is what the person needs to hear.
        if (!wasQuiet)
            shell.ShowStatus(host.HasCatalogue() || unopened.isEmpty()
                    ? QStringLiteral("Game list is up to date.")
                    : QStringLiteral("The saved game list cannot be opened: ") + unopened + QLatin1Char('.'));
        return;
    }
    // Any status but 200 and 304 is treated like being offline, and the saved list stays in use.
    if (status != 200) {
        if (!wasQuiet)
            OfflineMessage(QStringLiteral("server answered %1").arg(status));
        return;
    }
    // The schema is looked at first: counting the rows of a view might never end.
    if (!CatalogFileProblem(file).isEmpty() || !LocalDB::IsValidDatabase(file)) {
        shell.ShowStatus(QStringLiteral("The downloaded game list was damaged, so the saved one is kept."));
        return;
    }
    host.SplashStep(0.75, QStringLiteral("Loading the new game list..."));
    shell.ShowStatus(QStringLiteral("Loading the new game list..."));
    host.KeepViewState();
    Load(Then::Reload, file);
}

void CatalogueUpdates::DatabaseDownloadFailed(const QString& message)
{
    LAST_STEP("MainController.DatabaseDownloadFailed");
    // Also disarms the watchdog of this check, which returns once `answered` has reached its
    // number.
    answered = asked;
    // A full disk is no matter of being offline, and a quiet check says it too.
    if (message == Net::NoDiskSpaceMessage())
        shell.ShowStatus(QStringLiteral(
            "There is not enough disk space for the new game list, so the saved one is kept."));
    else if (!quiet)
        OfflineMessage(message);
    // Reset only after the message was chosen, because the branch above still reads it.
    quiet = false;
    emit checkEnded();
}

void CatalogueUpdates::OfflineMessage(const QString& reason)
{
    LAST_STEP("MainController.OfflineMessage");
    // Goes from the best case to the worst: a list on show, a saved one that would not open, one
    // that was not copied, none at all. `unopened` and `notCopied` are set into sentences that add
    // the full stop, so they should not end with one.
    if (host.HasCatalogue())
        shell.ShowStatus(
            QStringLiteral("Offline: showing the saved game list (") + reason + QStringLiteral(")."));
    else if (!unopened.isEmpty())
        shell.ShowStatus(QStringLiteral("Can't reach ") + WindowShell::ServiceName() + QStringLiteral(" (")
            + reason + QStringLiteral(") and the saved game list cannot be opened: ") + unopened
            + QLatin1Char('.'));
    else if (!notCopied.isEmpty())
        shell.ShowStatus(QStringLiteral("Can't reach ") + WindowShell::ServiceName() + QStringLiteral(" (")
            + reason + QStringLiteral("). ") + notCopied + QLatin1Char('.'));
    else
        shell.ShowStatus(QStringLiteral("Can't reach ") + WindowShell::ServiceName() + QStringLiteral(" (")
            + reason + QStringLiteral(") and there is no saved game list yet."));
}
