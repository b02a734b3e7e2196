// What the pages use of the option controls and the options page until they are built.

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"

#include <QLabel>

// Completed with the option controls.
void MainController::UpdateTagLock()
{
    LAST_STEP("MainController.UpdateTagLock");
}

QString MainController::CaptionAlign()
{
    LAST_STEP("MainController.CaptionAlign");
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
    return static_cast<int>(words.count(QStringLiteral("tag")) + words.count(QStringLiteral("map")));
}

// Completed with the options page.
void MainController::BuildOptionsPage()
{
    LAST_STEP("MainController.BuildOptionsPage");
}

// Completed with the options page.
void MainController::LayoutOptions()
{
    LAST_STEP("MainController.LayoutOptions");
}

// Completed with the options page.
double MainController::OptScale()
{
    LAST_STEP("MainController.OptScale");
    return 1.0;
}
