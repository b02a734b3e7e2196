#include "app/App.h"
#include "core/LocalDB.h"
#include "mainwindow/MainController.h"
#include "mainwindow/cardgrid/GridParts.h"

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
        return std::make_unique<SQLite::Database>(
            QFile::encodeName(LocalDB::LocalFile()).toStdString(), SQLite::OPEN_READONLY);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Sets aside a local catalogue that cannot be loaded, so that the starter takes its place; not the
// starter's own copy, which would only come back. The text that tells so; empty when it stays.
QString SetAsideLocal(const QString& failure)
{
    const QString local = LocalDB::LocalFile();
    const QString starter = LocalDB::FindStarter();
    if (!starter.isEmpty() && LocalDB::FileMD5(local) == LocalDB::FileMD5(starter))
        return {};
    const QString aside = SetAsideCatalogue(local);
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

void MainController::LoadCatalog(int mode, const QString& file)
{
    LAST_STEP("MainController.LoadCatalog");
    CatalogNext = mode;
    DirtyLists.reset();
    NameCache.reset();
    CatalogFile = file;
    SQLite::Database* db = nullptr;
    if (file.isEmpty()) {
        DB.reset();
        if (const QString told = SetAsideRefusedLocal(); !told.isEmpty())
            ShowStatus(told);
        DB = LocalDB::Open();
        if (!DB) {
            Cat.reset();
            ShowStatus(
                QStringLiteral("No game list yet. Connecting to ") + ServiceName + QStringLiteral("..."));
            CatalogContinue();
            return;
        }
        db = DB.get();
    }
    StartMark(QStringLiteral("database opened"));
    CatalogNew = {};
    CatalogError.clear();
    CatalogLoading = true;
    if (!CatalogThread) {
        CatalogThread = new QFutureWatcher<CatalogLoadResult>(this);
        connect(CatalogThread, &QFutureWatcher<CatalogLoadResult>::finished, this,
            &MainController::CatalogLoaded);
        // A quit never waits on a load: the load stops at its next step.
        connect(
            qApp, &QCoreApplication::aboutToQuit, CatalogThread, &QFutureWatcher<CatalogLoadResult>::cancel);
    }
    // The worker reads only what is handed to it here and hands back a finished catalogue.
    CatalogThread->setFuture(QtConcurrent::run([db, file](QPromise<CatalogLoadResult>& promise) {
        LAST_STEP("MainController.CatalogRun");
        const CatalogLoadStop stop{[&promise] { return promise.isCanceled(); }};
        promise.addResult(db ? LoadCatalogFrom(*db, stop) : LoadCatalogFile(file, stop));
    }));
}

void MainController::CatalogLoaded()
{
    LAST_STEP("MainController.CatalogLoaded");
    if (!CatalogLoading)
        return;
    CatalogLoading = false;
    if (CatalogThread->isCanceled() || CatalogThread->future().resultCount() == 0)
        return; // stopped for the quit
    CatalogNew = CatalogThread->result();
    CatalogError = CatalogNew.Error;
    for (qsizetype i = 0; i < CatalogNew.Timings.size() && i < CatalogNew.TimingAt.size(); ++i)
        StartMarkAt(CatalogNew.Timings[i], CatalogNew.TimingAt[i]);

    const bool reload = CatalogNext == 2;
    if (!CatalogFile.isEmpty()) {
        // A downloaded catalogue replaces the local one only once it has loaded whole.
        const QString download = std::exchange(CatalogFile, QString());
        QString problem;
        if (!CatalogError.isEmpty()) {
            ShowStatus(QStringLiteral("The downloaded game list was damaged, so the saved one is kept."));
            problem = CatalogError;
        } else {
            DB.reset();
            problem = ReplaceLocalCatalogue(download);
            if (!problem.isEmpty())
                ShowStatus(QStringLiteral("Could not save the new game list: ") + problem);
            // Whatever its build time, the file on disk is the one just loaded (or, when the move
            // failed, the one still shown): the starter is not copied over it.
            DB = OpenLocalAsItIs();
        }
        if (!problem.isEmpty()) {
            QFile::remove(download);
            CatalogNew = {};
            CatalogNext = 0;
            FinishSplash();
            return;
        }
    }

    if (!CatalogError.isEmpty()) {
        // The local catalogue failed: the starter takes its place and is loaded in its stead.
        DB.reset();
        if (const QString told = SetAsideLocal(CatalogError); !told.isEmpty()) {
            ShowStatus(told);
            CatalogNew = {};
            LoadCatalog(int(CatalogNext));
            return;
        }
        DB = OpenLocalAsItIs();
        ShowStatus(QStringLiteral("The saved game list could not be read: ") + CatalogError);
        Cat.reset();
    } else {
        Cat = CatalogNew.Cat;
        StartMark(QStringLiteral("games loaded"));
        FillServers();
        FillLinks();
        FillPresets();
        FillFilters();
        StartMark(QStringLiteral("menus and filters"));
        RefreshResults();
        StartMark(QStringLiteral("list filled"));
        if (reload) {
            Cards->thumbs.State().CatalogReloaded();
            if (Cards->prefetch.Total() == 0)
                Later(times.newThumbs, &MainController::UpdateNewThumbs);
            RemapModeStates();
            if (ModeStates.contains(LastCatMode))
                RestoreModeState(LastCatMode);
        }
    }
    CatalogNew = {};
    CatalogContinue();
}

void MainController::CatalogContinue()
{
    LAST_STEP("MainController.CatalogContinue");
    const qint64 next = std::exchange(CatalogNext, 0);
    if (next == 1) {
        Later(times.chainStep, &MainController::StartUp2b);
    } else if (next == 2) {
        if (Cat)
            ShowStatus(QStringLiteral("Game list updated from ") + ServiceName + QStringLiteral("."));
        FinishSplash();
    }
}
