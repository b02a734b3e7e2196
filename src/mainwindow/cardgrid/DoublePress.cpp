/*
 * Maps a snapshot of the lobby, page and settings to one action through ordered early returns,
 * without side effects.
 */
#include "mainwindow/cardgrid/DoublePress.h"

DoublePressAction DoublePressFor(const DoublePressFacts& facts)
{
    if (facts.inLobby && facts.lobbyPicking && facts.lobbyIsHost && facts.onLobbyTab)
        return DoublePressAction::LobbyUseGame;
    // Must stay below the lobby pick, which would otherwise be silenced by `inLobby` too.
    if (facts.emuBusy || facts.inLobby)
        return DoublePressAction::Nothing;
    if (facts.playSetup.compare(QLatin1String("2"), Qt::CaseInsensitive) == 0)
        return DoublePressAction::Nothing;
    if (facts.page == Page::Host)
        return facts.actionEnabled ? DoublePressAction::PressAction : DoublePressAction::Nothing;
    if (facts.page == Page::Play) {
        // Opens the setup even while the action button is disabled; other values need it enabled.
        if (facts.playSetup.compare(QLatin1String("1"), Qt::CaseInsensitive) == 0)
            return DoublePressAction::LocalSetup;
        return facts.actionEnabled ? DoublePressAction::PressAction : DoublePressAction::Nothing;
    }
    return DoublePressAction::Nothing;
}
