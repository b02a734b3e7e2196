// The thumbnail cache buttons of the Options page.

#include "app/App.h"
#include "mainwindow/controller/GridParts.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/options/OptionPanel.h"

// Clear fills in message with the reason when it fails, and that goes into the status line.
void MainController::OnClearThumbsPressed()
{
    LAST_STEP("MainController.OnClearThumbsPressed");
    QString message;
    if (cards->cache.Clear(message))
        ShowStatus(QStringLiteral("The kept thumbnails were deleted; they are downloaded again when shown."));
    else
        ShowStatus(QStringLiteral("The thumbnails could not be deleted right now: ") + message);
    // Done after success and failure alike, so the Options page is brought up to date even if the
    // deletion stopped partway.
    optionsPanel->UpdateExtraOptionsUI();
}

void MainController::OnAllThumbsPressed()
{
    LAST_STEP("MainController.OnAllThumbsPressed");
    cards->prefetch.OnAllThumbsPressed();
}
