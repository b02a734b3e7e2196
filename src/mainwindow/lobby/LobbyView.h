#pragma once

// What the lobby room shows, made from the last lobby state: the player list's rows, the texts, the
// banner and the seat pop-up's items. The room draws it; nothing here knows a widget.

#include <QColor>
#include <QList>
#include <QString>

#include <array>

struct LobbyRow {
    enum class Kind { Member, KeptFree, Open };
    Kind kind = Kind::Open;
    std::array<QString, 5> cells; // Slot, Player, Location, Controller, Ready
    QString member; // the member identity of a member row
    int entry = -1; // index of the member entry in the state's "slots"
    QColor seatColour; // invalid when the seat has none
};

struct LobbySeatItem {
    QString text;
    QString tag; // "1" to "9", or "s" for a spectator
    bool selected = false;
};

struct LobbyView {
    QList<LobbyRow> rows;
    QString title;
    QString info;
    QString leaveCaption;
    QString bannerText;
    bool bannerHot = false;
    bool cancelVisible = false;
    bool goVisible = false;
    QString cancelCaption = QStringLiteral("Cancel");
    bool cancelEnabled = false;
    bool goEnabled = false;
    // Only while the room is on show: the action button's caption and the seat pop-up.
    bool roomShown = false;
    QString actionCaption;
    QList<LobbySeatItem> seats;
};
