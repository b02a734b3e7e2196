/*
 * Binds the menu bar's interface to one main controller, so the menus depend on MenuHost alone and
 * need not know the controller's parts.
 */
#pragma once

// The menu bar's questions answered from the main controller.

#include "mainwindow/menus/MenuHost.h"

class MainController;

class ControllerMenuHost : public MenuHost {
public:
    explicit ControllerMenuHost(MainController& controller);

    void AddAppearanceEntries(QMenu* appearance) override;
    void ShowStatus(const QString& text) override;
    void ShowGameStatus(const QString& text) override;
    void Tell(const QString& message) override;
    bool OpenAddress(const QString& address) override;
    // Can be null when no game is chosen, so test it before use.
    CatGamePtr CurrentGame() const override;
    QString ShowName(const QString& name) override;
    QString ConfigUrl(const CatGame& game) override;
    QString TwitchLogin() override;
    bool ScriptOptionsOn() override;
    void CheckForNewDatabase() override;
    void StopPrograms(bool server) override;
    void OpenImport() override;
    void OpenPadMapper() override;
    void ShareControllerMappings() override;
    void CheckForUpdates(bool asked) override;
    void EditGameSettings(const QString& baseName, const QString& shownName, const QString& source) override;

private:
    // Held by reference and not owned: the controller must outlive this host, and the host cannot
    // be moved to another controller later.
    MainController& c;
};
