/*
 * Turns a poll's JSON into the model that fills the Friends page, or into nothing when a part it
 * checks has the wrong shape. ReadReply runs the section readers on a fresh Model; they fetch
 * values through small typed readers that throw Damaged, which ends the whole read. Available
 * players are read before friends, because the set of their logins keeps them from getting a
 * second row from the friends list. The friend counts come from a separate, lenient walk over the
 * same lists that skips odd entries instead of throwing.
 */
#include "mainwindow/social/SocialReply.h"

#include "core/HiddenChars.h"

#include <algorithm>
#include <limits>

namespace Social {

namespace {

using Json = nlohmann::ordered_json;

// Thrown by the readers below when the reply is damaged; caught once, by ReadReply.
struct Damaged { };

// A null value counts as absent, so the readers built on this treat both alike. The pointer leads
// into `object` and is good only while that lives.
const Json* Field(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

QString Line(const std::string& text, int limit)
{
    return PlainLine(QString::fromStdString(text), limit);
}

// A missing value gives an empty string unless it is required, but a value of another type is
// damage either way. A required string may still be empty.
QString Text(const Json& object, const char* key, int limit, bool required = false)
{
    const Json* value = Field(object, key);
    if (!value) {
        if (required)
            throw Damaged{};
        return {};
    }
    if (!value->is_string())
        throw Damaged{};
    return Line(value->get<std::string>(), limit);
}

QString Required(const Json& object, const char* key, int limit = kNameMax)
{
    return Text(object, key, limit, true);
}

// Only JSON true and false are accepted: a 1 or "true" here damages the reply, whereas ReadMe
// reads its flags as numbers.
bool Flag(const Json& object, const char* key, bool otherwise)
{
    const Json* value = Field(object, key);
    if (!value)
        return otherwise;
    if (!value->is_boolean())
        throw Damaged{};
    return value->get<bool>();
}

qint64 Number(const Json& object, const char* key, qint64 otherwise, bool required = false)
{
    const Json* value = Field(object, key);
    if (!value) {
        if (required)
            throw Damaged{};
        return otherwise;
    }
    // A value past the signed range is capped instead of wrapping to a negative:
    // 9223372036854775808 becomes 9223372036854775807.
    if (value->is_number_unsigned()) {
        const auto big = value->get<std::uint64_t>();
        return big > std::uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                       : qint64(big);
    }
    // Negative integers pass here. Fractions, and whole values written as 5.0, are damage, since
    // the parser holds them as floating point.
    if (!value->is_number_integer())
        throw Damaged{};
    return value->get<qint64>();
}

// The elements of an array of objects, at most kListMax of them; none when the key is absent.
QList<const Json*> Objects(const Json& reply, const char* key)
{
    QList<const Json*> objects;
    const Json* section = Field(reply, key);
    if (!section)
        return objects;
    if (!section->is_array())
        throw Damaged{};
    for (const Json& element : *section) {
        // Elements past the limit are not looked at, so a malformed one there doesn't damage the
        // reply.
        if (objects.size() == kListMax)
            break;
        if (!element.is_object())
            throw Damaged{};
        // The list holds pointers into the reply, not copies, so the reply has to outlive it.
        objects.append(&element);
    }
    return objects;
}

std::optional<OwnSettings> ReadMe(const Json& reply)
{
    const Json* me = Field(reply, "me");
    if (!me)
        return std::nullopt;
    if (!me->is_object())
        throw Damaged{};
    OwnSettings settings;
    // An absent or unknown word leaves the visibility that OwnSettings starts with; it is not
    // damage.
    const QString visibility = Text(*me, "visibility", kNameMax);
    if (visibility.compare(QLatin1String("everyone"), Qt::CaseInsensitive) == 0)
        settings.visibility = Visibility::Everyone;
    else if (visibility.compare(QLatin1String("nobody"), Qt::CaseInsensitive) == 0)
        settings.visibility = Visibility::Nobody;
    // The service gives these as numbers. An absent one counts as 1, so it is on; any number but 1
    // is off.
    settings.showGame = Number(*me, "show_game", 1) == 1;
    settings.allowInvites = Number(*me, "allow_invites", 1) == 1;
    return settings;
}

QString GameText(const QString& game)
{
    return game.isEmpty() || game == QLatin1String("*") ? QStringLiteral("any game") : game;
}

QString InALobby(const QString& lobby)
{
    return lobby.isEmpty() ? QString() : QStringLiteral(" (in a lobby)");
}

// Each player gives two rows: one for the available list and one in model.friends, even when not a
// friend. As this runs before ReadFriends, these rows stand at the top of the friends list.
void ReadAvailable(const Json& reply, Model& model, QSet<QString>& logins)
{
    for (const Json* player : Objects(reply, "available")) {
        const QString game = GameText(Text(*player, "game", kTextMax));
        AvailableRow row;
        row.login = Required(*player, "login");
        row.name = Required(*player, "name");
        row.lobby = Text(*player, "lobby", kNameMax);
        row.text = row.name + QStringLiteral("  \u00B7  ") + game + InALobby(row.lobby);
        FriendRow line;
        line.login = row.login;
        line.isFriend = Flag(*player, "friend", false);
        line.name = QStringLiteral("\u2605 ") + row.name
            + (line.isFriend ? QString() : QStringLiteral("  (not a friend)"));
        line.online = true;
        line.lobby = row.lobby;
        line.text = QStringLiteral("Available: ") + game + InALobby(row.lobby);
        line.available = true;
        line.availFile = Text(*player, "file", kTextMax);
        model.available.append(row);
        model.friends.append(line);
        // ReadFriends leaves out the logins collected here, since those people already have a row.
        logins.insert(row.login);
    }
}

// A friend's row; `online` has been read by the caller.
FriendRow FriendLine(const Json& friendEntry, bool online)
{
    FriendRow row;
    row.login = Required(friendEntry, "login");
    row.name = Required(friendEntry, "name");
    row.online = online;
    row.canInvite = Flag(friendEntry, "invites", true);
    // The status is the friend's own line, then after the first bar the lobby the friend is in.
    const Json* status = Field(friendEntry, "status");
    if (status && !status->is_string())
        throw Damaged{};
    const std::string whole = status ? status->get<std::string>() : std::string();
    // "In a lobby: Fun|42" gives the line "In a lobby: Fun" and the lobby "42". Without a bar the
    // whole text is the line and the lobby stays empty. The split comes before the length limits,
    // so a long line doesn't cost the lobby.
    const std::size_t bar = whole.find('|');
    const QString line = Line(whole.substr(0, bar), kTextMax);
    row.lobby = bar == std::string::npos ? QString() : Line(whole.substr(bar + 1), kNameMax);
    if (online) {
        row.text = line.isEmpty() ? QStringLiteral("Online") : line;
    } else {
        // Read only for a friend who is offline. A missing value becomes -1 and shows plain
        // "Offline"; 7200 shows "Last online 2 h ago".
        const qint64 seen = Number(friendEntry, "seen", -1);
        row.text = seen < 0 ? QStringLiteral("Offline") : QStringLiteral("Last online ") + AgoText(seen);
    }
    return row;
}

void ReadFriends(const Json& reply, Model& model, const QSet<QString>& availableLogins)
{
    const QList<const Json*> friends = Objects(reply, "friends");
    // Two passes over the same list put friends who are online above those who aren't, each group
    // in the reply's order. An entry matches exactly one pass, so it is added at most once.
    for (const bool onlinePass : {true, false}) {
        for (const Json* entry : friends) {
            if (Flag(*entry, "online", false) == onlinePass
                && !availableLogins.contains(Required(*entry, "login")))
                model.friends.append(FriendLine(*entry, onlinePass));
        }
    }
}

// Each entry of a list, also past the rows a list takes; entries that name nobody are passed over.
template <typename Take> void EachEntry(const Json& reply, const char* key, Take take)
{
    const Json* section = Field(reply, key);
    // A section that isn't a list is passed over here, not treated as damage; the strict readers
    // have already run on the same keys.
    if (!section || !section->is_array())
        return;
    for (const Json& entry : *section) {
        if (!entry.is_object())
            continue;
        const auto login = entry.find("login");
        if (login != entry.end() && login->is_string())
            take(QString::fromStdString(login->get<std::string>()), entry);
    }
}

// Unlike Flag this never throws: a missing value or one of another type is simply not true, as
// entries past the row limit have not been checked before.
bool IsTrue(const Json& entry, const char* key)
{
    const auto value = entry.find(key);
    return value != entry.end() && value->is_boolean() && value->get<bool>();
}

// The counts come from the whole reply: a list cut to its most rows still counts everyone. A friend
// who is available to play is online whatever the friends list says.
void CountFriends(const Json& reply, Model& model)
{
    // Sets count a person once however often the lists name them. If A is an available friend and
    // the friends list has A offline, B online and C offline, the total is 3 and 2 are online.
    QSet<QString> available;
    QSet<QString> friends;
    QSet<QString> online;
    EachEntry(reply, "available", [&](const QString& login, const Json& player) {
        available.insert(login);
        if (IsTrue(player, "friend")) {
            friends.insert(login);
            online.insert(login);
        }
    });
    EachEntry(reply, "friends", [&](const QString& login, const Json& entry) {
        friends.insert(login);
        // Covers a person in the friends list whose available entry lacks the friend mark. It
        // needs the available list to have been walked first.
        if (IsTrue(entry, "online") || available.contains(login))
            online.insert(login);
    });
    model.friendsTotal = int(friends.size());
    model.friendsOnline = int(online.size());
}

void ReadRequests(const Json& reply, const QSet<qint64>& seen, Model& model)
{
    // Keeps a reply without the invites key apart from one with an empty list, as both give no
    // rows.
    model.hasInvites = Field(reply, "invites") != nullptr;
    for (const Json* invite : Objects(reply, "invites")) {
        RequestRow row;
        row.kind = QStringLiteral("invite");
        row.id = Number(*invite, "id", 0, true);
        row.login = Required(*invite, "login");
        row.name = Required(*invite, "name");
        row.lobby = Required(*invite, "lobby");
        row.game = Required(*invite, "game", kTextMax);
        row.text = row.name + QStringLiteral(" invite for ") + row.game;
        model.requests.append(row);
        // `seen` holds the ids from earlier replies; the second test keeps an id that this reply
        // repeats from being announced twice.
        if (!seen.contains(row.id) && !model.newInvites.contains(row.id))
            model.newInvites.append(row.id);
    }
    for (const Json* request : Objects(reply, "requests")) {
        RequestRow row;
        row.kind = QStringLiteral("request");
        row.login = Required(*request, "login");
        row.name = Required(*request, "name");
        row.text = QStringLiteral("Friend request from ") + row.name;
        model.requests.append(row);
    }
    for (const Json* sent : Objects(reply, "sent")) {
        RequestRow row;
        row.kind = QStringLiteral("sent");
        row.login = Required(*sent, "login");
        row.name = Required(*sent, "name");
        row.text = QStringLiteral("Waiting for ") + row.name + QStringLiteral(" to accept");
        model.requests.append(row);
    }
    // Requests the person has sent wait on someone else and don't count: 2 invites, 1 request and
    // 3 sent give 3. The count is of rows, so it stops where the lists are cut.
    model.pending = int(std::count_if(model.requests.cbegin(), model.requests.cend(),
        [](const RequestRow& row) { return row.kind != QLatin1String("sent"); }));
}

// The chat's records are checked one by one where they are taken; here only that they are a list.
std::optional<Json> ChatRecords(const Json& reply)
{
    const Json* chat = Field(reply, "chat");
    // No chat key is different from an empty list: ApplySocial calls AddChat only when there is a
    // value.
    if (!chat)
        return std::nullopt;
    if (!chat->is_array())
        throw Damaged{};
    return *chat;
}

std::optional<Json> BlockedUsers(const Json& reply)
{
    // Absent means that the reply says nothing about blocking, while an empty list means that
    // nobody is blocked.
    if (!Field(reply, "blocked"))
        return std::nullopt;
    Json users = Json::array();
    // The list is rebuilt with just the cleaned login and name, so other fields of the reply don't
    // travel on.
    for (const Json* user : Objects(reply, "blocked")) {
        users.push_back({{"login", Required(*user, "login").toStdString()},
            {"name", Required(*user, "name").toStdString()}});
    }
    return users;
}

} // namespace

std::optional<Model> ReadReply(const nlohmann::ordered_json& reply, const QSet<qint64>& seen)
{
    if (!reply.is_object())
        return std::nullopt;
    try {
        // Filled locally and returned only when complete. When damage ends the read, ApplySocial
        // returns early and the page keeps its previous model.
        Model model;
        model.me = ReadMe(reply);
        QSet<QString> availableLogins;
        ReadAvailable(reply, model, availableLogins);
        ReadFriends(reply, model, availableLogins);
        CountFriends(reply, model);
        ReadRequests(reply, seen, model);
        // The count is clamped before it is narrowed to int: -5 becomes 0 and 3000000000 becomes
        // 2147483647.
        model.online
            = int(std::clamp<qint64>(Number(reply, "online", 0), 0, std::numeric_limits<int>::max()));
        model.chat = ChatRecords(reply);
        model.blocked = BlockedUsers(reply);
        return model;
    } catch (const Damaged&) {
        return std::nullopt;
    }
}

// Whole-number division rounds down, so 7199 seconds is "1 h ago". From 172800 seconds on it
// counts days, starting at "2 days ago". A negative value would read "just now", so FriendLine
// sorts those out first.
QString AgoText(qint64 seconds)
{
    if (seconds < 120)
        return QStringLiteral("just now");
    if (seconds < 3600)
        return QString::number(seconds / 60) + QStringLiteral(" min ago");
    if (seconds < 86400)
        return QString::number(seconds / 3600) + QStringLiteral(" h ago");
    if (seconds < 172800)
        return QStringLiteral("yesterday");
    return QString::number(seconds / 86400) + QStringLiteral(" days ago");
}

QString ChatTitle(int online)
{
    return QStringLiteral("GLOBAL CHAT  \u00B7  ") + QString::number(online) + QStringLiteral(" online");
}

} // namespace Social
