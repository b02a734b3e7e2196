/*
 * Answers small questions for the main window from the saved preferences and from labels that
 * already exist. Nothing is cached here, so a changed preference takes effect on the next call.
 */
#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"

#include <QLabel>

// Completed with the option controls.
void MainController::SyncOptions()
{
    LAST_STEP("MainController.SyncOptions");
}

// Completed with the option controls.
void MainController::UpdateTagLock()
{
    LAST_STEP("MainController.UpdateTagLock");
}

QString MainController::CaptionAlign()
{
    LAST_STEP("MainController.CaptionAlign");
    // A missing or unexpected stored value gives "L", so callers have two cases to handle.
    return Prefs::Read(QStringLiteral("caption_align"), QStringLiteral("L")) == QLatin1String("R")
        ? QStringLiteral("R")
        : QStringLiteral("L");
}

QList<QLabel*> MainController::OtherCaptions() const
{
    LAST_STEP("MainController.OtherCaptions");
    QList<QLabel*> captions;
    for (QLabel* label : {VersionLabel.data(), StateLabel.data(), ControllerLabel.data(), SlotLabel.data(),
             HostServerLabel.data()}) {
        // Labels that are null are left out, so callers can use the list without testing its
        // entries.
        if (label)
            captions.append(label);
    }
    return captions;
}

int MainController::SetupTodoCount()
{
    LAST_STEP("MainController.SetupTodoCount");
    const QStringList words
        = Prefs::Read(QStringLiteral("setup_todo"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Repeats count and other words do not: "tag map tag" gives 3, "tag other" gives 1.
    return static_cast<int>(words.count(QStringLiteral("tag")) + words.count(QStringLiteral("map")));
}
