/*
 * Lets the game page work with the main window through the abstract GameViewHost, so that it needs
 * no knowledge of the controller's type. The object holds only a reference to the controller,
 * which therefore has to outlive it.
 */
#pragma once

// The game page's view of the main window, answered from the controller.

#include "mainwindow/gamepage/GameViewHost.h"

class MainController;

class ControllerGameViewHost : public GameViewHost {
public:
    explicit ControllerGameViewHost(MainController& controller)
        : c(controller)
    {
    }

    QSharedPointer<Catalog> Catalogue() const override;
    CatGamePtr CurrentGame() const override;
    void SetCurrentGame(const CatGamePtr& game) override;
    QWidget* WindowContent() const override;
    QString ShowName(const QString& name) override;
    QString FactsFor(const CatGamePtr& game) override;
    bool SeeFill(QPainter& g, const QWidget* control) override;
    void GameChosen(const CatGamePtr& game) override;
    void FillVersions(const CatGamePtr& game) override;
    void RefreshControllerMenu() override;
    void GameShown() override;

private:
    MainController& c;
};
