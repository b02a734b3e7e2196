// What the result list uses of subsystems not built yet.

#include "app/App.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "mainwindow/MainController.h"

#include <QDir>

// Completed with the play statistics.
qint64 MainController::PlaysFor(const CatGame&)
{
    LAST_STEP("MainController.PlaysFor");
    return 0;
}

// Completed with the play statistics.
QString MainController::PlaysHeader() const
{
    LAST_STEP("MainController.PlaysHeader");
    if (HotMode == 1)
        return QStringLiteral("24h");
    return HotMode == 2 ? QStringLiteral("7 days") : QStringLiteral("Plays");
}

// Completed with the own configurations.
QString MainController::LocalConfigFolder() const
{
    LAST_STEP("MainController.LocalConfigFolder");
    const QString folder = FSUAE::Folder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Configurations"));
}

// Completed with the saved states.
QStringList MainController::DiskChangeFiles(const CatGamePtr&)
{
    LAST_STEP("MainController.DiskChangeFiles");
    return {};
}

// Completed with the saved states.
void MainController::DeleteDiskChanges(const CatGamePtr&)
{
    LAST_STEP("MainController.DeleteDiskChanges");
}

// Completed with the suggestion window.
void MainController::SuggestChanges(const CatGamePtr&)
{
    LAST_STEP("MainController.SuggestChanges");
}

// Completed with the per-game settings window.
void MainController::EditGameSettings()
{
    LAST_STEP("MainController.EditGameSettings");
}

// Completed with the menus.
void MainController::ReportProblem(bool)
{
    LAST_STEP("MainController.ReportProblem");
}

// Completed with hosting.
void MainController::HostSession()
{
    LAST_STEP("MainController.HostSession");
}

// Completed with the lobby room.
void MainController::LobbyUseGame()
{
    LAST_STEP("MainController.LobbyUseGame");
}

// Completed with the card grid.
void MainController::GridMetrics(
    int width, int& columns, int& cardWidth, int& cardHeight, int& imageHeight) const
{
    LAST_STEP("MainController.GridMetrics");
    const QString size = Prefs::Read(QStringLiteral("thumb_size"), QStringLiteral("m"));
    const int base = size == QLatin1String("s") ? 120
        : size == QLatin1String("l")            ? 200
        : size == QLatin1String("xl")           ? 260
                                                : 150;
    columns = std::max(1, (width - 10) / (base + 10));
    cardWidth = (width - 10 * columns - 10) / columns;
    imageHeight = cardWidth * 3 / 4;
    cardHeight = imageHeight + 46;
}

// Completed with the import window.
void MainController::EditImportWindow()
{
    LAST_STEP("MainController.EditImportWindow");
}

// Completed with the self-updater.
void MainController::RestartProgram()
{
    LAST_STEP("MainController.RestartProgram");
}
