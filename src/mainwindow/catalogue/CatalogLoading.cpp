#include "app/App.h"
#include "core/LocalDB.h"
#include "mainwindow/catalogue/CatalogueHost.h"
#include "mainwindow/catalogue/CatalogueUpdates.h"
#include "mainwindow/shell/WindowShell.h"

#include <SQLiteCpp/Database.h>

#include <QFileInfo>
#include <QtConcurrent>

#include <filesystem>

namespace {

// Puts a checked download in the local catalogue's place in one step; the error text on failure.
QString ReplaceLocalCatalogue(const QString& download)
{
    std::error_code failure;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(download).toStdString()),
        std::filesystem::path(QFile::encodeName(LocalDB::LocalFile()).toStdString()), failure);
    return failure ? QString::fromLocal8Bit(failure.message().c_str()) : QString();
}

// The local catalogue as it is on disk, with no starter copied over it; null when it cannot be opened.
std::unique_ptr<SQLite::Database> OpenLocalAsItIs()
{
    try {
        return LocalDB::OpenDatabase(LocalDB::LocalFile(), SQLite::OPEN_READONLY);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Sets aside a local catalogue that cannot be loaded, so that the starter takes its place; not the
// starter's own copy, which would only come back, nor one kept from opening by a file beside it, which
// says nothing against it. The text that tells so; empty when it stays.
QString SetAsideLocal(const QString& failure)
{
    const QString local = LocalDB::LocalFile();
    if (!LocalDB::SideFileProblem(local).isEmpty())
        return {};
    const QString starter = LocalDB::FindStarter();
    const QString md5 = LocalDB::FileMD5(local, LocalDB::kCatalogueMost);
    if (!starter.isEmpty() && !md5.isEmpty() && md5 == LocalDB::FileMD5(starter, LocalDB::kCatalogueMost))
        return {};
    const QString aside = LocalDB::SetAside(local);
    if (aside.isEmpty())
        return {};
    return QStringLiteral("The saved game list could not be read (") + failure
        + QStringLiteral("), so it was set aside as ") + QFileInfo(aside).fileName() + QLatin1Char('.');
}

// A local catalogue that is no plain catalogue is set aside before anything reads it: a read of it
// might never end. The text that tells so; empty when there is nothing to set aside.
QString SetAsideRefusedLocal()
{
    const QString local = LocalDB::LocalFile();
    if (!QFileInfo::exists(local))
        return {};
    const QString problem = CatalogFileProblem(local);
    return problem.isEmpty() ? QString() : SetAsideLocal(problem);
}

} // namespace

CatalogueUpdates::Times CatalogueUpdates::times;

CatalogueUpdates::CatalogueUpdates(WindowShell& shell, CatalogueHost& host)
    : shell(shell)
    , host(host)
{
}

CatalogueUpdates::~CatalogueUpdates()
{
    if (downloader)
        downloader->Owner.clear();
    if (loadThread)
        loadThread->waitForFinished();
}

bool CatalogueUpdates::Loading() const
{
    return loading;
}

QFuture<CatalogLoadResult> CatalogueUpdates::LoadFuture() const
{
    return loadThread ? loadThread->future() : QFuture<CatalogLoadResult>();
}

void CatalogueUpdates::Load(Then then, const QString& file)
{
    LAST_STEP("MainController.LoadCatalog");
    next = then;
    emit loadStarting();
    downloadFile = file;
    SQLite::Database* source = nullptr;
    if (file.isEmpty()) {
        db.reset();
        if (const QString told = SetAsideRefusedLocal(); !told.isEmpty())
            shell.ShowStatus(told);
        notCopied.clear();
        db = LocalDB::Open(&unopened, &notCopied);
        if (!notCopied.isEmpty())
            shell.ShowStatus(notCopied + QLatin1Char('.'));
        if (!db) {
            emit catalogueLoaded({}, false);
            const QString why = !notCopied.isEmpty() ? notCopied
                : unopened.isEmpty()                 ? QStringLiteral("No game list yet")
                                     : QStringLiteral("The saved game list cannot be opened: ") + unopened;
            shell.ShowStatus(why + QStringLiteral(". Connecting to ") + WindowShell::ServiceName()
                + QStringLiteral("..."));
            Continue();
            return;
        }
        unopened.clear();
        source = db.get();
    }
    host.StartMark(QStringLiteral("database opened"));
    loaded = {};
    loadError.clear();
    loading = true;
    if (!loadThread) {
        loadThread = new QFutureWatcher<CatalogLoadResult>(this);
        connect(loadThread, &QFutureWatcher<CatalogLoadResult>::finished, this, &CatalogueUpdates::LoadEnded);
        // A quit never waits on a load: the load stops at its next step.
        connect(qApp, &QCoreApplication::aboutToQuit, loadThread, &QFutureWatcher<CatalogLoadResult>::cancel);
    }
    // The worker reads only what is handed to it here and hands back a finished catalogue.
    loadThread->setFuture(QtConcurrent::run([source, file](QPromise<CatalogLoadResult>& promise) {
        LAST_STEP("MainController.CatalogRun");
        const CatalogLoadStop stop{[&promise] { return promise.isCanceled(); }};
        promise.addResult(source ? LoadCatalogFrom(*source, stop) : LoadCatalogFile(file, stop));
    }));
}

void CatalogueUpdates::LoadEnded()
{
    LAST_STEP("MainController.CatalogLoaded");
    if (!loading)
        return;
    loading = false;
    if (loadThread->isCanceled() || loadThread->future().resultCount() == 0)
        return; // stopped for the quit
    loaded = loadThread->result();
    loadError = loaded.Error;
    for (qsizetype i = 0; i < loaded.Timings.size() && i < loaded.TimingAt.size(); ++i)
        host.StartMarkAt(loaded.Timings[i], loaded.TimingAt[i]);

    const bool reload = next == Then::Reload;
    if (!downloadFile.isEmpty()) {
        // A downloaded catalogue replaces the local one only once it has loaded whole.
        const QString download = std::exchange(downloadFile, QString());
        QString problem;
        if (!loadError.isEmpty()) {
            shell.ShowStatus(
                QStringLiteral("The downloaded game list was damaged, so the saved one is kept."));
            problem = loadError;
        } else {
            db.reset();
            problem = ReplaceLocalCatalogue(download);
            if (!problem.isEmpty())
                shell.ShowStatus(QStringLiteral("Could not save the new game list: ") + problem);
            // Whatever its build time, the file on disk is the one just loaded (or, when the move
            // failed, the one still shown): the starter is not copied over it.
            db = OpenLocalAsItIs();
        }
        if (!problem.isEmpty()) {
            QFile::remove(download);
            loaded = {};
            next = Then::Nothing;
            emit checkEnded();
            return;
        }
    }

    if (!loadError.isEmpty()) {
        // The local catalogue failed: the starter takes its place and is loaded in its stead.
        db.reset();
        if (const QString told = SetAsideLocal(loadError); !told.isEmpty()) {
            shell.ShowStatus(told);
            loaded = {};
            Load(next);
            return;
        }
        db = OpenLocalAsItIs();
        shell.ShowStatus(QStringLiteral("The saved game list could not be read: ") + loadError);
        emit catalogueLoaded({}, reload);
    } else {
        emit catalogueLoaded(loaded.Cat, reload);
    }
    loaded = {};
    Continue();
}

void CatalogueUpdates::Continue()
{
    LAST_STEP("MainController.CatalogContinue");
    const Then then = std::exchange(next, Then::Nothing);
    if (then == Then::StartUp) {
        emit startUpLoadEnded();
    } else if (then == Then::Reload) {
        if (host.HasCatalogue())
            shell.ShowStatus(
                QStringLiteral("Game list updated from ") + WindowShell::ServiceName() + QStringLiteral("."));
        emit checkEnded();
    }
}
