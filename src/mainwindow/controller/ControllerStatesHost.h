/*
 * Declares the adapter that gives the saved states their access to the window, without a copy of
 * any game or setting.
 */
#pragma once

// The saved states' view of the main window in the program: answered from the controller.

#include "mainwindow/states/StatesHost.h"

class MainController;

class ControllerStatesHost : public StatesHost {
public:
    explicit ControllerStatesHost(MainController& controller)
        : c(controller)
    {
    }

    WindowShell& Shell() override;
    CatGamePtr CurrentGame() const override;
    QSharedPointer<Catalog> Catalogue() const override;
    // Fills text only when it returns true.
    bool KnownConfig(const CatGamePtr& game, QString& text) const override;
    QString ShowName(const QString& name) override;
    void Tell(const QString& message) override;
    // An empty title is allowed and selects the run host's way of asking.
    bool Ask(const QString& title, const QString& message, const QString& explanation, const QString& action,
        const QString& cancel) override;
    int Choose(const QString& title, const QString& heading, const QString& detail,
        const QStringList& answers) override;
    void OpenFolder(const QString& folder) override;

private:
    // Borrowed from the owner, and must stay alive as long as this host.
    MainController& c;
};
