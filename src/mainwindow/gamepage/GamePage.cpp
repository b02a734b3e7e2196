#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"

#include <QLabel>
#include <QPushButton>

// Completed with the game page.
void MainController::UpdateNewThumbs()
{
    LAST_STEP("MainController.UpdateNewThumbs");
}

// Completed with the game page.
void MainController::OnGameDoublePressed(ListBox*)
{
    LAST_STEP("MainController.OnGameDoublePressed");
}

// Completed with the game page.
void MainController::OnGridPaint(Canvas*, QPainter&)
{
    LAST_STEP("MainController.OnGridPaint");
}

// Completed with the game page.
bool MainController::OnGridMouseDown(Canvas*, int, int)
{
    LAST_STEP("MainController.OnGridMouseDown");
    return false;
}

// Completed with the game page.
void MainController::OnGridDoublePressed(Canvas*, int, int)
{
    LAST_STEP("MainController.OnGridDoublePressed");
}

// Completed with the game page.
bool MainController::OnGridMouseWheel(Canvas*, int, int, int, int)
{
    LAST_STEP("MainController.OnGridMouseWheel");
    return true;
}

// Completed with the game page.
void MainController::OnGridScrolled()
{
    LAST_STEP("MainController.OnGridScrolled");
}

// Completed with the game page.
void MainController::UpdateGridScroll()
{
    LAST_STEP("MainController.UpdateGridScroll");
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
