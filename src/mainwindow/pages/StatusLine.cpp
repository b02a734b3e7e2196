/*
 * Sets and reads the status label's text; without a label, setting does nothing and reading gives
 * an empty string.
 */
#include "app/App.h"
#include "mainwindow/MainController.h"

#include <QLabel>

void MainController::ShowStatus(const QString& text)
{
    LAST_STEP("MainController.ShowStatus");
    if (StatusLabel)
        StatusLabel->setText(text);
}

QString MainController::StatusText() const
{
    LAST_STEP("MainController.StatusText");
    return StatusLabel ? StatusLabel->text() : QString();
}
