#pragma once

// What the self-updater asks of the main window, answered by the controller.

#include "mainwindow/updates/UpdateHost.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class MainController;

class ControllerUpdateHost : public UpdateHost {
public:
    explicit ControllerUpdateHost(MainController& controller);

    void ShowStatus(const QString& text) override;
    void Tell(const QString& message) override;
    Answer Ask(const Updater::UpdateDialog& dialog) override;
    void Quit() override;
    void SplashStep(double fraction, const QString& caption) override;
    void StartTips() override;
    void CoverWithSplash() override;
    void UncoverSplash() override;
    void HideSplash() override;
    void UntickBetaBox() override;
    void Restart() override;

private:
    void LeaveLobby();

    MainController& c;
    // The controls the cover hid, in the order they were hidden.
    QList<QPointer<QWidget>> covered;
};
