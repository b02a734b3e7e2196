#pragma once

// The user's favourite games as the window uses them: read from "favorites.txt" on first need, toggled
// by the star and the game menu, written whole after each toggle. A toggle is announced by `changed`.
// User-interface thread only.

#include "mainwindow/results/Favourites.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

class WindowShell;

class FavouriteGames : public QObject {
    Q_OBJECT
public:
    explicit FavouriteGames(WindowShell& shell);

    bool IsFav(const CatGame* game);
    const QSet<QString>& Keys();
    // The set has been read.
    bool Loaded() const;
    // Adds the game when it is no favourite, else removes it; tells the user and saves.
    void Toggle(const CatGame& game);

signals:
    void changed();

private:
    void LoadFavs();
    void SaveFavs();
    FavouriteSet& Set();

    WindowShell& shell;
    std::optional<FavouriteSet> favs; // none until first needed
};
