#pragma once

// The card grid's window for tests: the shown games and nothing selected; a card's name is the game's
// name, or its title's when it has none.

#include "mainwindow/cardgrid/CardGridHost.h"

class GridFakeHost : public CardGridHost {
public:
    const QList<CatGamePtr>& Shown() const override { return shown; }
    CatGamePtr CurrentGame() const override { return {}; }
    bool Grouped() const override { return false; }
    void PadFollowMouse() override { }
    void SelectShown(qsizetype) override { }
    void GameMenu(QMenu&, const CatGamePtr&) override { }
    void GameMenuPicked(const QString&) override { }
    void GameDoublePressed() override { }
    QString ListName(const CatGamePtr& game) override
    {
        return game->Name.isEmpty() ? game->TitleName : game->Name;
    }
    QString ShortFacts(const CatGame&) override { return QStringLiteral("1990"); }
    bool SeeFill(QPainter&, QWidget*, const QRect&, const QColor&) override { return false; }
    int SeeAlpha() override { return 0; }
    QColor SeeColor(const QColor& colour, int) override { return colour; }

    QList<CatGamePtr> shown;
};
