/*
 * Declares the adapter that implements RunHost on top of the controller, so the code that runs
 * games needs no knowledge of the window's classes. It has no state besides the controller
 * reference, which makes it cheap enough to create for a single call, as ControllerServersHost
 * does.
 */
#pragma once

// The running games' view of the main window in the program: answered from the controller's
// controls and choices.

#include "mainwindow/running/RunHost.h"

class MainController;

class ControllerRunHost : public RunHost {
public:
    // Defined here because it only binds the reference; explicit stops a controller from turning
    // into a host silently.
    explicit ControllerRunHost(MainController& controller)
        : c(controller)
    {
    }

    Page Mode() const override;
    CatGamePtr CurrentGame() const override;
    QSharedPointer<Catalog> Catalogue() const override;
    QString ShowName(const QString& name) override;
    QString SelectedController() override;
    QString SelectedMouse() override;
    QString SelectedSlot() override;
    qint64 SelectedState() override;
    QString NameTag() override;
    QString TwitchName() override;
    bool IsStreamerClient() override;
    void ShowStatus(const QString& text) override;
    QString StatusText() const override;
    void Tell(const QString& message) override;
    bool Ask(const QString& message, const QString& explanation, const QString& action,
        const QString& cancel) override;
    void OpenFolder(const QString& folder) override;
    QWidget* StartButton() const override;
    QWidget* StopButton() const override;
    void PlayStarted(const CatGame& game) override;
    void WritePlayerFile(const QString& name) override;
    void DownloadScoreFiles(const QString& name, const QString& config, bool network) override;
    void UploadScoreFiles(const QString& name, const QString& config, bool network) override;
    void EnsureOptions() override;
    // Both parameters are outputs, besides the returned flag.
    bool LocalSetupLines(QStringList& lines, bool& nobody) override;
    void CloseLocalSetup() override;
    void ConfigFetched(const CatGamePtr& game, const QString& text) override;

private:
    // Temporary hosts share the same controller through this reference, so destroying one leaves
    // the controller untouched.
    MainController& c;
};
