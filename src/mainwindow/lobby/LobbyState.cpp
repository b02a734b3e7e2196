/*
 * Checks the raw lobby state and copies it into LobbyStateData, or returns nothing and a reason in
 * `why`. Read goes through the top-level fields and "launched" first, then the member entries,
 * then the chat. All reads go through Fields objects that share the caller's `why`: a non-empty
 * text there is the failure signal, so it has to be empty at the start. Optional fields fall back
 * to defaults, and numbers are brought into range instead of refused.
 */
#include "mainwindow/lobby/LobbyState.h"

#include "mainwindow/lobby/LobbyText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace LobbyStateRead {

namespace {

using Json = nlohmann::ordered_json;

// A field that may be missing; `Required` fails the read when it is missing or of the wrong type.
class Fields {
public:
    // Keeps references only: the JSON object and `why` must outlive this reader.
    Fields(const Json& object, QString& why)
        : object(object)
        , why(why)
    {
    }

    bool Failed() const { return !why.isEmpty(); }

    const Json* Find(const char* key) const
    {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    // A missing value or wrong type gives `fallback`; a number out of range gives the nearest
    // limit instead. Fractions are cut, so 3.9 reads as 3.
    qint64 Int(const char* key, qint64 fallback, qint64 low, qint64 high, bool required = false)
    {
        const Json* value = Find(key);
        if (!value || !value->is_number()) {
            Need(required, key);
            return fallback;
        }
        // Compared while still unsigned, as a value above the signed range could turn negative in
        // the cast. `low` is not applied, which holds because callers pass a `low` of at most 0.
        // This branch must come first, since is_number_integer() is true for unsigned values too.
        if (value->is_number_unsigned())
            return std::min<qint64>(high, qint64(std::min<quint64>(value->get<quint64>(), quint64(high))));
        if (value->is_number_integer())
            return std::clamp<qint64>(value->get<qint64>(), low, high);
        // Clamped as a double before the cast, which is undefined for values that do not fit.
        const double real = value->get<double>();
        return std::isfinite(real) ? qint64(std::clamp<double>(std::trunc(real), double(low), double(high)))
                                   : fallback;
    }

    // The upper limit of 2 keeps larger numbers from being clamped to 1: 7 becomes 2 and reads as
    // false. JSON true is not a number, so it reads as false or, when required, fails the read.
    bool Flag(const char* key, bool required = false) { return Int(key, 0, -1, 2, required) == 1; }

    QString Text(const char* key, int limit, const QString& fallback = {}, bool required = false)
    {
        const Json* value = Find(key);
        if (!value || !value->is_string()) {
            Need(required, key);
            return fallback;
        }
        return LobbyText::Clean(QString::fromStdString(value->get<std::string>()), limit);
    }

    // Keeps the first problem only; later ones do not overwrite it.
    void Need(bool required, const char* key)
    {
        if (required && why.isEmpty())
            why = QStringLiteral("\"%1\" missing or of the wrong type").arg(QLatin1String(key));
    }

private:
    const Json& object;
    QString& why;
};

// Limits the values that are cast to int afterwards.
constexpr qint64 kIntMax = std::numeric_limits<int>::max();
// Small enough for a double to hold it exactly, so clamping real numbers loses nothing.
constexpr qint64 kBig = qint64(1) << 50;

// Returns an entry even after a failure; ReadArray tests the reader afterwards. The order matters:
// `spectator`, `local` and `you` decide whether `controller` and `owner` are required, so they are
// read before them.
LobbyMemberEntry ReadMember(Fields& f)
{
    LobbyMemberEntry e;
    // The range is one wider at both ends, so that a bad slot stays recognisable: -5 becomes -1
    // and is refused, where a lower limit of 0 would turn it into a spectator.
    const qint64 slot = f.Int("slot", 0, -1, kMaxSeat + 1, true);
    if (slot < 0 || slot > kMaxSeat)
        f.Need(true, "slot");
    e.slot = int(slot);
    e.member = f.Text("member", LobbyText::kNameMax, {}, true);
    e.local = f.Flag("local", true);
    e.name = f.Text("name", LobbyText::kNameMax, {}, true);
    e.ready = f.Flag("ready", true);
    e.confirmed = f.Flag("confirmed", true);
    e.spectator = f.Flag("spectator");
    e.controller = f.Text("controller", LobbyText::kNameMax, {}, !e.spectator);
    e.you = f.Flag("you");
    e.host = f.Flag("host", true);
    e.twitch = f.Text("twitch", LobbyText::kNameMax);
    e.full = f.Text("full", LobbyText::kNameMax);
    e.owner = f.Text("owner", LobbyText::kNameMax, {}, e.local && !e.you);
    e.geo = f.Text("geo", LobbyText::kNameMax);
    e.build = int(f.Int("build", 0, -kIntMax, kIntMax, true));
    e.quiet = int(f.Int("quiet", 0, -kIntMax, kIntMax));
    return e;
}

LobbyChatLine ReadChat(Fields& f)
{
    LobbyChatLine line;
    line.seq = f.Int("seq", 0, -kBig, kBig);
    line.who = f.Text("who", LobbyText::kNameMax, {}, true);
    line.inGame = f.Flag("game");
    line.text = f.Text("text", LobbyText::kMessageMax, {}, true);
    line.sys = f.Flag("sys", true);
    line.t = f.Int("t", 0, -kBig, kBig, true);
    return line;
}

// `first` must not exceed the array's size, and `why` must be empty on entry, or the first element
// would count as failed. A bad element has already been appended when this returns false, so `out`
// is of use only on success.
template <typename Entry, typename Reader>
bool ReadArray(const Json& array, qsizetype first, QList<Entry>& out, Reader read, QString& why)
{
    out.reserve(array.size() - first);
    for (auto it = array.begin() + first; it != array.end(); ++it) {
        if (!it->is_object()) {
            why = QStringLiteral("an entry is not an object");
            return false;
        }
        Fields f(*it, why);
        out.append(read(f));
        if (f.Failed())
            return false;
    }
    return true;
}

// No "launched" object is no error: it returns true and `launched` stays unset. Once the object is
// there, a port is required.
bool ReadLaunched(Fields& f, LobbyStateData& s, QString& why)
{
    const Json* launched = f.Find("launched");
    if (!launched || !launched->is_object())
        return true;
    Fields l(*launched, why);
    s.launched = true;
    s.launchedRound = int(l.Int("round", 0, 0, kIntMax));
    const Json* port = l.Find("port");
    // The port may come as text or number; 6100 and "6100" give the same text.
    if (port && port->is_string())
        s.launchedPort = l.Text("port", LobbyText::kNameMax);
    else if (port && port->is_number())
        s.launchedPort = QString::number(l.Int("port", 0, 0, kIntMax));
    else
        l.Need(true, "launched.port");
    return !l.Failed();
}

} // namespace

std::optional<LobbyStateData> Read(const Json& state, QString& why)
{
    why.clear();
    if (!state.is_object()) {
        why = QStringLiteral("the state is not an object");
        return std::nullopt;
    }
    Fields f(state, why);
    LobbyStateData s;
    s.serverName = f.Text("server_name", LobbyText::kNameMax);
    s.server = f.Text("server", LobbyText::kTitleMax);
    s.autostart = f.Text("autostart", LobbyText::kNameMax, s.autostart);
    // Tells a broadcast sent as 0 from one not sent; the flag below is false for both.
    s.hasBroadcast = f.Find("broadcast") && f.Find("broadcast")->is_number();
    s.broadcast = f.Flag("broadcast");
    s.stay = f.Flag("stay");
    if (const Json* host = f.Find("host"); host && host->is_number())
        s.host = f.Flag("host");
    s.connections = int(f.Int("connections", 1, 0, kMaxSeat));
    if (!ReadLaunched(f, s, why))
        return std::nullopt;
    if (const Json* seq = f.Find("seq"); seq && seq->is_number())
        s.seq = f.Int("seq", 0, -kBig, kBig);
    // -1 stands for no countdown and also replaces a value that is not finite. Only the upper end
    // is limited.
    s.countdown = -1;
    if (const Json* countdown = f.Find("countdown"); countdown && countdown->is_number()) {
        const double value = countdown->get<double>();
        s.countdown = std::isfinite(value) ? std::min(value, kMaxCountdown) : -1;
    }
    // Unlike Flag, any whole number other than 0 means closed: 5 is clamped to 1, -3 to -1.
    s.closed = f.Int("closed", 0, -1, 1) != 0;
    s.closedWhy = f.Text("closed_why", LobbyText::kMessageMax);
    s.game = f.Text("game", LobbyText::kTitleMax);
    s.title = f.Text("title", LobbyText::kTitleMax, {}, true);
    // Remembered because `players` falls back to 2, which must not pass for a sent value. With 4
    // players sent and no "player_seats", `playerSeats` and `filled` become 4; with neither sent,
    // both become 0.
    const bool hasPlayers = f.Find("players") && f.Find("players")->is_number();
    s.players = int(f.Int("players", 2, 0, kMaxSeat));
    s.gameMax = int(f.Int("game_max", 0, 0, kMaxSeat));
    s.maxSpectators = int(f.Int("max_spectators", 2, 0, kMaxMembers));
    s.visibility = f.Text("visibility", LobbyText::kNameMax, s.visibility);
    s.locked = f.Flag("locked");
    s.playerSeats = int(f.Int("player_seats", hasPlayers ? s.players : 0, 0, kMaxSeat));
    s.filled = int(f.Int("filled", s.playerSeats, 0, kMaxMembers));
    s.round = int(f.Int("round", 1, 0, kIntMax));
    s.idleLeft = int(f.Int("idle_left", -1, -1, kIntMax));
    s.idleWarn = int(f.Int("idle_warn", 300, 0, kIntMax));
    if (const Json* queue = f.Find("queue"); queue && queue->is_object()) {
        Fields q(*queue, why);
        s.queue.pos = int(q.Int("pos", 0, 0, kIntMax));
        s.queue.onairTitle = q.Text("onair_title", LobbyText::kTitleMax);
        s.queue.onairWho = q.Text("onair_who", LobbyText::kNameMax);
        s.queue.onairMin = int(q.Int("onair_min", 0, 0, kIntMax));
    }
    if (const Json* reserved = f.Find("reserved"); reserved && reserved->is_array()) {
        // Unusable or repeated seats are skipped without failing the read: [2, 2, "3"] gives only
        // seat 2.
        for (const Json& seat : *reserved) {
            if (seat.is_number_integer() && seat.get<qint64>() >= 1 && seat.get<qint64>() <= kMaxSeat
                && !s.reserved.contains(int(seat.get<qint64>())))
                s.reserved.append(int(seat.get<qint64>()));
        }
    }
    // Catches a missing title before the arrays are read, which need an empty `why`.
    if (f.Failed())
        return std::nullopt;
    const Json* seats = f.Find("slots");
    if (!seats || !seats->is_array()) {
        why = QStringLiteral("\"slots\" missing or of the wrong type");
        return std::nullopt;
    }
    // Too many members refuse the whole state, whereas a long chat is only shortened.
    if (seats->size() > size_t(kMaxMembers)) {
        why = QStringLiteral("more than %1 member entries").arg(kMaxMembers);
        return std::nullopt;
    }
    if (!ReadArray(*seats, 0, s.entries, ReadMember, why))
        return std::nullopt;
    if (const Json* chat = f.Find("chat"); chat && chat->is_array()) {
        // Set for an empty array too, which tells an empty chat from one not sent.
        s.hasChat = true;
        // Keeps the newest lines: with 5 over the limit, reading starts at index 5. The skipped
        // lines are not checked, so a malformed one among them does no harm.
        const qsizetype first = std::max<qsizetype>(0, qsizetype(chat->size()) - kMaxChatLines);
        if (!ReadArray(*chat, first, s.chat, ReadChat, why))
            return std::nullopt;
    }
    return s;
}

} // namespace LobbyStateRead
