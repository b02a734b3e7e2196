#pragma once

// What the game page asks of the rest of the main window: the catalogue, the game chosen, and the
// neighbours that fill their own parts of the page when a game is shown.

#include "catalogue/CatGame.h"

#include <QSharedPointer>
#include <QString>

class Catalog;
class QPainter;
class QWidget;

class GameViewHost {
public:
    virtual ~GameViewHost() = default;

    virtual QSharedPointer<Catalog> Catalogue() const = 0;
    virtual CatGamePtr CurrentGame() const = 0;
    virtual void SetCurrentGame(const CatGamePtr& game) = 0;
    // The area the big picture covers.
    virtual QWidget* WindowContent() const = 0;
    // The display form of a game name.
    virtual QString ShowName(const QString& name) = 0;
    virtual QString FactsFor(const CatGamePtr& game) = 0;
    // Paints the window background behind the control see-through; false when it paints nothing.
    virtual bool SeeFill(QPainter& g, const QWidget* control) = 0;

    // The neighbours' parts of showing a game, in the order the page calls them: the thumbnail's retry,
    // the players and the grid's selection mark; the version chooser and title; the controller menu;
    // the favourite star and the saved-state menu.
    virtual void GameChosen(const CatGamePtr& game) = 0;
    virtual void FillVersions(const CatGamePtr& game) = 0;
    virtual void RefreshControllerMenu() = 0;
    virtual void GameShown() = 0;
};
