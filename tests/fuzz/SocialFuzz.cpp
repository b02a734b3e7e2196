// The social service's poll reply and the global chat's records it carries: strangers' text that
// reaches the Friends page, which stays plain, one line per row and bounded.

#include "FuzzTarget.h"

#include "core/JsonRead.h"
#include "mainwindow/social/ChatModel.h"
#include "mainwindow/social/SocialReply.h"

namespace {

// The size counts UTF-16 units, so a character outside the basic plane uses up two of the limit.
bool Plain(const QString& text, int limit)
{
    return text.size() <= limit && Fuzz::IsPlain(text);
}

// Room for the fixed words a row adds around a name, a game and a lobby.
constexpr int kRowMax = Social::kNameMax * 2 + Social::kTextMax + 60;

// Feeds the records in two steps, as two polls would: the first half, then the whole list, so the
// second Take meets records it was already given. The checks then cover order, bounds, selection
// and muting on the merged result.
void Chat(const nlohmann::ordered_json& records, const QStringList& muted)
{
    Chat::Model chat;
    // Five records give a first half of two; anything but an array gives zero, so the first Take
    // gets an empty array and the second the odd value itself.
    const qsizetype half = records.is_array() ? qsizetype(records.size() / 2) : 0;
    nlohmann::ordered_json first = nlohmann::ordered_json::array();
    for (qsizetype i = 0; i < half; ++i)
        first.push_back(records[std::size_t(i)]);
    chat.Take(first, muted);
    // With no messages this selects -1, which the check below accepts as no selection.
    chat.Select(int(chat.Messages().size()) - 1);
    const qint64 since = chat.Since();
    chat.Take(records, muted);
    FUZZ_CHECK(chat.Since() >= since);
    FUZZ_CHECK(chat.Messages().size() <= Chat::kKeep);
    FUZZ_CHECK(chat.Selected() >= -1 && chat.Selected() < chat.Messages().size());
    // Starting at 0 makes every id positive, and the strict rise means that a record given twice
    // may be kept only once.
    qint64 last = 0;
    for (const Chat::Message& message : chat.Messages()) {
        FUZZ_CHECK(message.id > last && message.id <= chat.Since());
        last = message.id;
        FUZZ_CHECK(Plain(message.login, Chat::kNameMax) && Plain(message.name, Chat::kNameMax));
        FUZZ_CHECK(Plain(message.text, Chat::kTextMax) && message.time.size() == 5);
        FUZZ_CHECK(!muted.contains(message.login, Qt::CaseInsensitive));
    }
    if (!chat.Messages().isEmpty()) {
        // A copy, since RemoveFrom changes the list that a reference would point into.
        const QString login = chat.Messages().first().login;
        chat.RemoveFrom(login);
        for (const Chat::Message& message : chat.Messages())
            FUZZ_CHECK(message.login.compare(login, Qt::CaseInsensitive) != 0);
    }
}

void Poll(const QByteArray& input)
{
    const auto reply = JsonRead::Parse(input.toStdString());
    // The 7 passed in here must not come back among the new invites, as checked below.
    const auto model = Social::ReadReply(reply, {7});
    if (!model)
        return;
    for (const Social::FriendRow& row : model->friends) {
        FUZZ_CHECK(Plain(row.login, Social::kNameMax) && Plain(row.lobby, Social::kNameMax));
        FUZZ_CHECK(
            Plain(row.name, kRowMax) && Plain(row.text, kRowMax) && Plain(row.availFile, Social::kTextMax));
    }
    for (const Social::AvailableRow& row : model->available)
        FUZZ_CHECK(Plain(row.login, Social::kNameMax) && Plain(row.text, kRowMax));
    for (const Social::RequestRow& row : model->requests) {
        FUZZ_CHECK(Plain(row.login, Social::kNameMax) && Plain(row.name, Social::kNameMax));
        FUZZ_CHECK(Plain(row.game, Social::kTextMax) && Plain(row.text, kRowMax));
    }
    FUZZ_CHECK(
        model->friends.size() <= 2 * Social::kListMax && model->requests.size() <= 3 * Social::kListMax);
    FUZZ_CHECK(model->friendsOnline >= 0 && model->friendsOnline <= model->friendsTotal);
    FUZZ_CHECK(model->pending >= 0 && model->pending <= model->requests.size() && model->online >= 0);
    FUZZ_CHECK(!model->newInvites.contains(7));
    if (model->chat)
        Chat(*model->chat, Chat::MutedLogins(QStringLiteral("muted,,Other")));
}

// Chat records on their own, with the muted setting taken from the input's first line.
void Records(const QByteArray& input)
{
    const qsizetype end = input.indexOf('\n');
    // Without a line break `end` is -1: the muted text is then empty and mid(0) below passes the
    // whole input as records. With a break at 3, the first three bytes are the muted names and the
    // records start at byte 4.
    const QStringList muted = Chat::MutedLogins(QString::fromUtf8(input.left(std::max<qsizetype>(end, 0))));
    for (const QString& login : muted)
        FUZZ_CHECK(!login.isEmpty() && !login.contains(QLatin1Char(',')));
    Chat(JsonRead::Parse(input.mid(end + 1).toStdString()), muted);
}

} // namespace

PELLOQUIN_FUZZ_TARGET(social)
{
    Fuzz::OneOf(data, {Poll, Records});
}
