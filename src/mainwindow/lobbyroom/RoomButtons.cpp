/*
 * Turns one snapshot of role, selection and seat count into button states and keeps nothing
 * between calls. Visibility and pressability are decided apart, so a hidden button can still come
 * out enabled.
 */
#include "mainwindow/lobbyroom/RoomButtons.h"

namespace RoomButtons {

RoomButtonStates Decide(const RoomButtonInput& in)
{
    const RoomSelection& s = in.selection;
    const bool other = s.member && !s.mine;
    RoomButtonStates out;
    out.hostButtonsVisible = in.shown && in.isHost;
    out.kick = other && !s.local;
    out.makeHost = other && !s.local && !s.spectator;
    out.remove = s.member && s.mine && s.local;
    out.reserveCaption = s.row >= 0 && s.keptFree ? QStringLiteral("Open the slot again")
                                                  : QStringLiteral("Keep free: classic client");
    out.reserve = s.row >= 0 && !s.member;
    out.less = in.players > 1;
    // With 0 players both - and + stay off.
    out.more = in.players >= 1 && in.players < kMaxSlots;
    out.addLocal = !in.spectating;
    return out;
}

} // namespace RoomButtons
