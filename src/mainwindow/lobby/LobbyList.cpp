/*
 * Turns the body of the lobby service's list reply into session rows. Read checks the size and the
 * JSON form, then hands the elements of "lobbies" one by one to Entry, which fills a NetSession
 * through small checked readers and takes the row's wording from Hint. An entry that fails ends
 * the loop, and the rows gathered before it are returned with `whole` still false. No state is
 * kept between calls.
 */
#include "mainwindow/lobby/LobbyList.h"

#include "core/JsonRead.h"
#include "mainwindow/lobby/LobbyText.h"

namespace {

using Json = nlohmann::ordered_json;

bool Same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Writes `out` only on success, so a failed read leaves the old value standing.
bool Text(const Json& entry, const char* key, int limit, QString& out)
{
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string())
        return false;
    out = LobbyText::Clean(QString::fromStdString(it->get<std::string>()), limit);
    return true;
}

// The caller has checked that the value is a number. The limit is applied before the cast, as a
// double beyond the integer range has no defined result: 2.9 gives 2, 1e300 gives 1000000, and
// negatives and NaN give 0.
qint64 Number(const Json& value)
{
    const double n = value.get<double>();
    return n > 0 ? qint64(qMin(n, 1e6)) : 0;
}

// Brings both spellings of a seat to one form: 3 and "3" give "3", " S " gives "s". A fraction
// such as 3.0 is no integer in the JSON and gives an empty text.
QString SeatText(const Json& seat)
{
    if (seat.is_string())
        return QString::fromStdString(seat.get<std::string>()).trimmed().toLower();
    if (seat.is_number_integer())
        return QString::number(seat.get<qint64>());
    return {};
}

// Expects the lower case SeatText produces; "0" and "10" are no seats.
bool IsSeat(const QString& seat)
{
    return seat == QLatin1String("s")
        || (seat.size() == 1 && seat[0] >= QLatin1Char('1') && seat[0] <= QLatin1Char('9'));
}

// One lobby; none when a required member is missing or of the wrong type.
std::optional<NetSession> Entry(const Json& e, const QString& inLobbyId)
{
    if (!e.is_object())
        return std::nullopt;
    NetSession s;
    const auto players = e.find("players");
    const auto taken = e.find("taken");
    // The chain stops at the first bad member, and the half-filled session is dropped. The `end()`
    // tests must stay ahead of the type tests, which dereference the iterators.
    if (!Text(e, "id", LobbyText::kNameMax, s.LobbyId) || !Text(e, "host", LobbyText::kNameMax, s.LobbyHost)
        || !Text(e, "game", LobbyText::kTitleMax, s.GameName)
        || !Text(e, "server_name", LobbyText::kNameMax, s.ServerName)
        || !Text(e, "server", LobbyText::kMessageMax, s.ServerUrl) || players == e.end()
        || !players->is_number() || taken == e.end() || !taken->is_array()
        || !Text(e, "names", LobbyText::kMessageMax, s.Players))
        return std::nullopt;
    s.Needed = Number(*players);
    // Joined counts elements, TakenSlots holds distinct seats: [1, "1", "x"] adds 3 to Joined but
    // marks only seat "1".
    for (const Json& seat : *taken) {
        if (s.Joined >= LobbyList::kMostTaken)
            break;
        ++s.Joined;
        const QString text = SeatText(seat);
        if (IsSeat(text))
            s.TakenSlots.insert(text, true);
    }
    // Optional, so a wrong type is ignored here. The suffix is added after the names were limited
    // and is therefore not cut off; 0.5 counts as 0 and adds nothing.
    const auto spectators = e.find("spectators");
    if (spectators != e.end() && spectators->is_number() && Number(*spectators) > 0)
        s.Players
            += QStringLiteral(" + ") + QString::number(Number(*spectators)) + QStringLiteral(" watching");
    const auto mine = e.find("mine");
    // Only the number 1 counts; JSON true is not a number and leaves this false.
    s.LobbyMine = mine != e.end() && mine->is_number() && mine->get<double>() == 1;
    QString visibility = QStringLiteral("public");
    if (const auto v = e.find("visibility"); v != e.end() && v->is_string())
        visibility = QString::fromStdString(v->get<std::string>());
    // Without the test for an empty id, an entry with an empty id would match a user who is in no
    // lobby.
    const bool inIt = !inLobbyId.isEmpty() && s.LobbyId.compare(inLobbyId, Qt::CaseInsensitive) == 0;
    s.Started = LobbyList::Hint(visibility, s.LobbyMine, inIt);
    return s;
}

} // namespace

namespace LobbyList {

// Ownership is tested before visibility, so the user's own invite-only lobby gets the owner's
// wording. An unknown visibility reads like a public one.
QString Hint(const QString& visibility, bool mine, bool inIt)
{
    if (mine && inIt)
        return QStringLiteral("Your lobby: double-click to go back to it");
    if (mine)
        return QStringLiteral("Your lobby, left open: right-click > Close this lobby");
    if (Same(visibility, "invite"))
        return QStringLiteral("Invite-only lobby: press Join game");
    if (Same(visibility, "friends"))
        return QStringLiteral("Friends lobby: press Join game");
    return QStringLiteral("Lobby: press Join game");
}

LobbyListReply Read(const QByteArray& body, const QString& inLobbyId)
{
    LobbyListReply reply;
    // Tested before the body is copied and parsed.
    if (body.size() > kMaxReplyBytes)
        return reply;
    const Json json = JsonRead::Parse(body.toStdString());
    if (json.is_discarded() || !json.is_object())
        return reply;
    // Read before "lobbies", so the status survives a missing or broken list.
    if (const auto streamer = json.find("streamer"); streamer != json.end() && streamer->is_object())
        reply.streamer = *streamer;
    const auto lobbies = json.find("lobbies");
    if (lobbies == json.end() || !lobbies->is_array())
        return reply;
    for (const Json& e : *lobbies) {
        // The test comes before the next entry is read: exactly 200 entries still end as whole, a
        // 201st returns 200 rows with `whole` false.
        if (reply.lobbies.size() >= kMostLobbies)
            return reply;
        std::optional<NetSession> session = Entry(e, inLobbyId);
        if (!session)
            return reply;
        reply.lobbies.append(NetSessionPtr::create(std::move(*session)));
    }
    // Reached only when the loop ran to its end; an empty array is whole too.
    reply.whole = true;
    return reply;
}

} // namespace LobbyList
