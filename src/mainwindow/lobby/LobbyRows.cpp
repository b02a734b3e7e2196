/*
 * Builds the texts and rows of a lobby's player list from the state and seat facts passed in,
 * keeping nothing between calls. Rows sorts the entries into seats and spectators, labels each
 * seat through SeatText and lets MemberRow put a member's cells together. SeatItems and PortLine
 * stand apart: they make the seat choices and the joystick lines, with SlotText as the label
 * shared by list and choices.
 */
#include "mainwindow/lobby/LobbyRows.h"

#include "fsuae/TextRules.h"

#include <QMap>

namespace LobbyRows {

namespace {

const QString kSeatDot = QStringLiteral(" \u00b7 ");
constexpr int kOldBuild = 108;
constexpr int kQuietShown = 10;

// `index` is the entry's position in the state's `entries`, which leads from the row back to its
// member.
LobbyRow MemberRow(const QString& slotText, const LobbyMemberEntry& e, int index, bool showGeo)
{
    LobbyRow row;
    row.kind = LobbyRow::Kind::Member;
    row.cells = {slotText, PlayerCell(e), LocationCell(e, showGeo), ControllerCell(e), ReadyCell(e)};
    row.member = e.member;
    row.entry = index;
    return row;
}

QString SeatText(const LobbySeatFacts& facts, int n, int gameMax)
{
    // A maximum of 0 means none is known. With a maximum of 2, seat 3 reads "Spectator", and Rows
    // looks for exactly this word.
    if (gameMax > 0 && gameMax < n)
        return QStringLiteral("Spectator");
    QString text = QStringLiteral("Player ") + QString::number(n);
    const int hotseat = facts.hotseat;
    // With a hotseat of 3, seat 2 reads "Player 1 · turn 2", while seat 4 stays "Player 4".
    if (hotseat > 1 && hotseat >= n)
        text = QStringLiteral("Player 1") + kSeatDot + QStringLiteral("turn ") + QString::number(n);
    const QString& name = facts.seatName[n];
    // With a hotseat the name is appended, so the turn stays visible even when only names are
    // shown; SlotText would drop it.
    if (!name.isEmpty())
        text = hotseat > 1 ? text + kSeatDot + name : SlotText(facts, n);
    if (facts.seatColour[n].isValid())
        text = QStringLiteral("     ") + text;
    return text;
}

} // namespace

// The Twitch name wins over the full name when both are set. Local entries get neither the host
// nor the "you" mark.
QString PlayerCell(const LobbyMemberEntry& e)
{
    QString text = e.name;
    if (!e.twitch.isEmpty())
        text += QStringLiteral(" (") + e.twitch + QLatin1Char(')');
    else if (!e.full.isEmpty())
        text += QStringLiteral(" (") + e.full + QLatin1Char(')');
    if (e.host && !e.local)
        text += QStringLiteral(" (host)");
    if (e.you && !e.local)
        text += QStringLiteral(" (you)");
    return text;
}

QString LocationCell(const LobbyMemberEntry& e, bool showGeo)
{
    // `you` is tested before `local`, so an entry with both flags reads "this PC" and needs no
    // owner.
    QString text = e.you ? QStringLiteral("this PC")
        : !e.local       ? QStringLiteral("online")
                         : QStringLiteral("with ") + e.owner;
    if (showGeo && !e.geo.isEmpty() && !e.local)
        text += QStringLiteral("  \u00b7  ") + e.geo;
    return text;
}

QString ControllerCell(const LobbyMemberEntry& e)
{
    if (e.spectator)
        return QStringLiteral("none");
    return e.controller.compare(QLatin1String("mouse"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("Mouse (any mouse)")
        : e.controller;
}

QString ReadyCell(const LobbyMemberEntry& e)
{
    // The first match wins: a spectator is "watching" even when confirmed, and "Go!" hides
    // "Ready".
    QString text = e.spectator ? QStringLiteral("watching")
        : e.confirmed          ? QStringLiteral("Go!")
        : e.ready              ? QStringLiteral("Ready")
                               : QStringLiteral("not yet");
    // A build of 0 or less gets no mark; 107 is marked, 108 is not.
    if (e.build > 0 && e.build < kOldBuild)
        text += QStringLiteral(" (old)");
    if (e.quiet >= kQuietShown && !e.you)
        text += QStringLiteral(" (no answer ") + QString::number(e.quiet) + QStringLiteral(" s)");
    return text;
}

QString SlotText(const LobbySeatFacts& facts, int seat)
{
    const QString number = QStringLiteral("Player ") + QString::number(seat);
    // A seat outside the array counts as unnamed. The conditional yields a temporary, which the
    // reference keeps alive to the end of the function.
    const QString& name = seat >= 0 && seat < int(facts.seatName.size()) ? facts.seatName[seat] : QString();
    if (name.isEmpty())
        return number;
    return facts.namesOnly ? name : number + kSeatDot + name;
}

QList<LobbyRow> Rows(const LobbyStateData& s, const LobbySeatFacts& facts)
{
    // Slot 0 means spectator. When two entries name the same slot the later one is kept, and a
    // slot above `players` gets no row.
    QMap<int, int> seatMap;
    QList<int> spectators;
    for (int i = 0; i < s.entries.size(); ++i) {
        if (s.entries[i].slot != 0)
            seatMap[s.entries[i].slot] = i;
        else
            spectators.append(i);
    }
    QList<LobbyRow> rows;
    rows.reserve(s.players + spectators.size());
    for (int n = 1; n <= s.players; ++n) {
        const QString text = SeatText(facts, n, s.gameMax);
        LobbyRow row;
        // A member comes before the reservation: a kept seat that somebody sits in shows the
        // member.
        if (const auto it = seatMap.constFind(n); it != seatMap.cend()) {
            row = MemberRow(text, s.entries[*it], *it, facts.showGeo);
        } else if (s.reserved.contains(n)) {
            row.kind = LobbyRow::Kind::KeptFree;
            row.cells = {text, QStringLiteral("kept free"), QStringLiteral("classic Pelloquin"), {}, {}};
        } else {
            row.cells = {text, QStringLiteral("open"), {}, {}, {}};
        }
        if (text != QLatin1String("Spectator"))
            row.seatColour = facts.seatColour[n];
        rows.append(row);
    }
    for (int i : spectators)
        rows.append(MemberRow(QStringLiteral("Spectator"), s.entries[i], i, facts.showGeo));
    return rows;
}

// Example: 4 players, a maximum of 3, seats 1 and 2 taken and own seat "2" give seat 2 as the
// current one and seat 3.
QList<LobbySeatItem> SeatItems(int players, int gameMax, const QHash<int, bool>& taken, const QString& mySlot,
    bool specRoom, const LobbySeatFacts& facts)
{
    QList<LobbySeatItem> items;
    for (int n = 1; n <= players; ++n) {
        if (gameMax > 0 && n > gameMax)
            break;
        const QString tag = QString::number(n);
        if (tag == mySlot || !taken.contains(n))
            items.append({SlotText(facts, n), tag, tag == mySlot});
    }
    // A spectator keeps this item even without room, so the present choice stays in the list.
    const bool spectating = mySlot.compare(QLatin1String("s"), Qt::CaseInsensitive) == 0;
    if (specRoom || spectating)
        items.append({QStringLiteral("Spectator"), QStringLiteral("s"), spectating});
    return items;
}

// Seats 1 and 2 swap ports 1 and 0, later seats count on from there: 3 gives 2, 4 gives 3. Zero
// and negative seats are treated as seat 1.
int PortOfSeat(int seat)
{
    if (seat <= 0 || seat == 1)
        return 1;
    return seat == 2 ? 0 : seat - 1;
}

QString PortLine(const LobbyMemberEntry& e)
{
    // The text after a line break would be read as a further option of the configuration.
    if (FSUAE::Rules::BreaksLine(e.controller))
        return {};
    return QStringLiteral("joystick_port_") + QString::number(PortOfSeat(e.slot)) + QStringLiteral(" = ")
        + e.controller;
}

} // namespace LobbyRows
