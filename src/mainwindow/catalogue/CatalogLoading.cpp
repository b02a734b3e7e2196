#include "app/App.h"
#include "core/LocalDB.h"
#include "mainwindow/MainController.h"

#include <SQLiteCpp/Database.h>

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
    }
    // The worker reads only what is handed to it here and hands back a finished catalogue.
    CatalogThread->setFuture(QtConcurrent::run([db, file] {
        LAST_STEP("MainController.CatalogRun");
        return db ? LoadCatalogFrom(*db) : LoadCatalogFile(file);
    }));
}

void MainController::CatalogLoaded()
{
    LAST_STEP("MainController.CatalogLoaded");
    if (!CatalogLoading)
        return;
    CatalogLoading = false;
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
            DB = LocalDB::Open();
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
            Thumbnails.CatalogReloaded();
            if (PrefetchTotal == 0)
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
