#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include <QPainter>

// Completed with the main window theme pass.
void MainController::LoadBgPicture()
{
    LAST_STEP("MainController.LoadBgPicture");
    HasBgPicture = false;
}

// Completed with the main window theme pass.
void MainController::ApplyTheme()
{
    LAST_STEP("MainController.ApplyTheme");
}

// Completed with the main window theme pass.
bool MainController::BgBehind(QPainter&, const QWidget*)
{
    LAST_STEP("MainController.BgBehind");
    return false;
}

// Completed with the main window theme pass.
QColor MainController::SeeColor(const QColor& colour, int)
{
    LAST_STEP("MainController.SeeColor");
    return colour;
}

// Completed with the main window theme pass.
void MainController::ListFill(QPainter& g, ListBox*, const QRect& cell, int, int, const QColor& colour)
{
    LAST_STEP("MainController.ListFill");
    g.fillRect(cell, colour);
}

// Completed with the main window theme pass.
void MainController::SetBar(QWidget* bar, bool wanted)
{
    LAST_STEP("MainController.SetBar");
    const QString mode = ScrollShowMode();
    const bool shown = wanted
        && (mode == QLatin1String("always") || (mode == QLatin1String("autohide") && bar == HoverBar));
    SetVis(bar, shown);
}

QString MainController::ScrollShowMode()
{
    LAST_STEP("MainController.ScrollShowMode");
    const QString mode = Prefs::Read(QStringLiteral("scrollbars_show"), QStringLiteral("always")).toLower();
    if (mode == QLatin1String("autohide") || mode == QLatin1String("none"))
        return mode;
    return QStringLiteral("always");
}
