#pragma once

// What a double press on a game in a result list or the card grid does: the first rule that holds
// decides. The lobby's host picking the lobby's game on the lobby's page takes the game; a running
// game or a lobby silences it, as does `play_setup` "2"; on the Host page the action button hosts;
// on the Play page "1" (the default) opens the player setup and any other value starts the game.

#include "mainwindow/shell/Page.h"

#include <QString>

enum class DoublePressAction { Nothing, LobbyUseGame, PressAction, LocalSetup };

struct DoublePressFacts {
    bool inLobby = false;
    bool lobbyPicking = false;
    bool lobbyIsHost = false;
    bool onLobbyTab = false; // the page shown is the lobby's
    bool emuBusy = false;
    Page page = Page::Play;
    QString playSetup = QStringLiteral("1");
    bool actionEnabled = false;
};

DoublePressAction DoublePressFor(const DoublePressFacts& facts);
