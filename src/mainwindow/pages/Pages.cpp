#include "app/App.h"
#include "core/Build.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"

#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

void MainController::BuildUI()
{
    LAST_STEP("MainController.BuildUI");
    Win->setWindowTitle(QStringLiteral("Pelloquin Meridian Edition 1.0.2 - build %1").arg(Build::Number));
    // Completed with the main window pages.
    auto* central = new QWidget(Win);
    Win->setCentralWidget(central);
    StatusLabel = new QLabel(central);
    Splash = new QWidget(central);
    auto* column = new QVBoxLayout(central);
    column->addWidget(Splash, 1);
    column->addWidget(StatusLabel);
}

void MainController::ShowStatus(const QString& text)
{
    if (StatusLabel)
        StatusLabel->setText(text);
}

QString MainController::StatusText() const
{
    return StatusLabel ? StatusLabel->text() : QString();
}

void MainController::SetMode(int page)
{
    LAST_STEP("MainController.SetMode");
    Mode = page;
    if (page >= 0 && page <= 2)
        Prefs::Write(QStringLiteral("tab"), QString::number(page));
    // Completed with the main window pages.
}

void MainController::SplashStep(double fraction, const QString& caption)
{
    LAST_STEP("MainController.SplashStep");
    SplashFrac = fraction;
    SplashText = caption;
    if (Splash && Splash->isVisible())
        Splash->repaint();
}

// Completed with the main window pages.
void MainController::OnWinClosing()
{
    LAST_STEP("MainController.OnWinClosing");
}

// Completed with the main window pages.
void MainController::ConfigureLists()
{
    LAST_STEP("MainController.ConfigureLists");
}

// Completed with the main window pages.
int MainController::SavedViewIndex()
{
    LAST_STEP("MainController.SavedViewIndex");
    return 3;
}

// Completed with the main window pages.
void MainController::ApplyView()
{
    LAST_STEP("MainController.ApplyView");
}

// Completed with the main window pages.
void MainController::LoadSavedFilters()
{
    LAST_STEP("MainController.LoadSavedFilters");
}

// Completed with the main window pages.
void MainController::SaveModeState(int)
{
    LAST_STEP("MainController.SaveModeState");
}

// Completed with the main window pages.
void MainController::RestoreModeState(int)
{
    LAST_STEP("MainController.RestoreModeState");
}

// Completed with the main window pages.
void MainController::RemapModeStates()
{
    LAST_STEP("MainController.RemapModeStates");
}

// Completed with the main window pages.
void MainController::RefreshListChrome()
{
    LAST_STEP("MainController.RefreshListChrome");
}

// Completed with the main window pages.
void MainController::FreezeDrawing(bool)
{
    LAST_STEP("MainController.FreezeDrawing");
}

// Completed with the main window pages.
void MainController::BuildOptionsIdle()
{
    LAST_STEP("MainController.BuildOptionsIdle");
}
