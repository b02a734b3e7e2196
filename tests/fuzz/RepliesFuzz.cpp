// The JSON replies of the maker's service: lobby, play counts, score sync listing, update information
// and the mapping service's answer, and the bounded JSON reader under them.

#include "FuzzTarget.h"

#include "core/JsonRead.h"
#include "fsuae/ScoreSync.h"
#include "fsuae/TextRules.h"
#include "input/MappingShare.h"
#include "mainwindow/lobby/LobbyReply.h"
#include "mainwindow/lobby/LobbyState.h"
#include "mainwindow/lobby/LobbyText.h"
#include "mainwindow/stats/PlayCounts.h"
#include "update/UpdateInfo.h"

namespace {

// Holds raw reply bytes against the limits their readers promise. Each check parses the input with
// one reader, then tests what came back: a refused reading ends the check or must leave its fields
// empty, while an accepted one must keep to its lengths, ranges and text rules. Lobby passes the
// state inside its reply on to LobbyState, and the target at the end lists the checks for
// Fuzz::OneOf. The checks share no state, so each input stands on its own.
bool Bounded(const QString& text, int limit)
{
    return text.size() <= limit && !FSUAE::Rules::BreaksLine(text);
}

// The lobby state's documented bounds; its names and devices go into lines of their own.
void LobbyState(const nlohmann::ordered_json& json)
{
    QString why;
    // Read gives either a state or a reason in why; a refusal without a reason fails the check.
    const auto state = LobbyStateRead::Read(json, why);
    if (!state) {
        FUZZ_CHECK(!why.isEmpty());
        return;
    }
    FUZZ_CHECK(state->players >= 0 && state->players <= LobbyStateRead::kMaxSeat);
    FUZZ_CHECK(state->gameMax >= 0 && state->gameMax <= LobbyStateRead::kMaxSeat);
    FUZZ_CHECK(state->playerSeats >= 0 && state->playerSeats <= LobbyStateRead::kMaxSeat);
    // Only the upper end is held here, so a negative countdown passes, unlike the seat numbers
    // above.
    FUZZ_CHECK(state->countdown <= LobbyStateRead::kMaxCountdown);
    FUZZ_CHECK(state->entries.size() <= LobbyStateRead::kMaxMembers);
    FUZZ_CHECK(state->chat.size() <= LobbyStateRead::kMaxChatLines);
    FUZZ_CHECK(
        Bounded(state->serverName, LobbyText::kNameMax) && Bounded(state->title, LobbyText::kTitleMax));
    for (const LobbyMemberEntry& entry : state->entries) {
        FUZZ_CHECK(entry.slot >= 0 && entry.slot <= LobbyStateRead::kMaxSeat);
        FUZZ_CHECK(Bounded(entry.member, LobbyText::kNameMax) && Bounded(entry.name, LobbyText::kNameMax));
        FUZZ_CHECK(
            Bounded(entry.controller, LobbyText::kNameMax) && Bounded(entry.owner, LobbyText::kNameMax));
    }
    // Chat text is held to its length alone and may contain line breaks; the speaker's name may
    // not.
    for (const LobbyChatLine& line : state->chat)
        FUZZ_CHECK(Bounded(line.who, LobbyText::kNameMax) && line.text.size() <= LobbyText::kMessageMax);
}

void Lobby(const QByteArray& input)
{
    const LobbyReply reply = LobbyReplyRead::Read(input);
    if (!reply.answer) {
        FUZZ_CHECK(!reply.refused && !reply.hasKey && !reply.hasState);
    } else {
        // An input over the byte limit must come back with answer unset, or this fails.
        FUZZ_CHECK(input.size() <= LobbyReplyRead::kMaxReplyBytes);
        FUZZ_CHECK(reply.error.size() <= LobbyText::kMessageMax);
        FUZZ_CHECK(reply.key.size() <= LobbyText::kTitleMax);
        FUZZ_CHECK(reply.member.size() <= LobbyText::kNameMax);
        FUZZ_CHECK(reply.id.size() <= LobbyText::kNameMax);
        FUZZ_CHECK(!Fuzz::HasLineBreak(reply.member) && !Fuzz::HasLineBreak(reply.id)
            && !Fuzz::HasLineBreak(reply.key));
        if (reply.hasState)
            LobbyState(reply.state);
    }
    // The excerpt is taken from the raw input, so its limits hold even when the bytes were no
    // answer at all.
    const QString excerpt = LobbyReplyRead::LogExcerpt(input);
    FUZZ_CHECK(excerpt.size() <= 300 && !Fuzz::HasLineBreak(excerpt));
}

void Counts(const QByteArray& input)
{
    const auto table = PlayCounts::Parse(input);
    if (!table)
        return;
    for (auto it = table->cbegin(); it != table->cend(); ++it) {
        FUZZ_CHECK(it.value().size() <= PlayCounts::Positions);
        // A row may be shorter than Positions, and Count must then give 0 for what is absent: a
        // row of 5, 2 counts 5 at position 0, 2 at position 1 and 0 at any later one.
        for (int position = 0; position < PlayCounts::Positions; ++position)
            FUZZ_CHECK(PlayCounts::Count(&*table, it.key(), position) == it.value().value(position, 0));
    }
}

void Listing(const QByteArray& input)
{
    const FSUAE::SyncListing listing = FSUAE::ParseListing(input);
    if (!listing.read)
        FUZZ_CHECK(listing.files.isEmpty() && listing.base.isEmpty());
    for (const FSUAE::ListedFile& file : listing.files) {
        for (const QString& part : FSUAE::SafeParts(file.path)) {
            FUZZ_CHECK(!part.isEmpty() && part != QLatin1String(".") && part != QLatin1String(".."));
            FUZZ_CHECK(!part.contains(QLatin1Char(':')) && !part.contains(QLatin1Char('\\')));
            FUZZ_CHECK(!part.contains(QLatin1Char('/')));
        }
        // The base comes from the reply itself, so the scheme is checked on the joined address; an
        // empty address counts as a refusal and passes.
        const QString address = FSUAE::DownloadAddress(listing.base, file.path);
        FUZZ_CHECK(address.isEmpty() || address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
            || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive));
    }
}

void Update(const QByteArray& input, const QString& prefix)
{
    const auto info = Updater::ReadUpdateInfo(input, prefix);
    if (!info || !info->package)
        return;
    const Updater::Package& package = *info->package;
    FUZZ_CHECK(info->refused.isEmpty());
    FUZZ_CHECK(package.size >= 1);
    // The MD5 digest is required, the SHA-256 one may be empty.
    FUZZ_CHECK(Updater::IsHexDigest(package.md5, 32));
    FUZZ_CHECK(package.sha256.isEmpty() || Updater::IsHexDigest(package.sha256, 64));
    FUZZ_CHECK(package.file.startsWith(prefix));
    // The file rule judges the name without its prefix: "_beta/a/b.zip" is tested as "a/b.zip". An
    // empty prefix leaves the name whole.
    const QString file = package.file.mid(prefix.size());
    FUZZ_CHECK(Updater::FileRuleOk(file));
    FUZZ_CHECK(!file.contains(QLatin1Char('\\')) && !file.contains(QLatin1Char(':')));
    // Splitting keeps empty parts, so "a//b", a leading slash and a trailing slash all fail here.
    for (const QString& part : file.split(QLatin1Char('/')))
        FUZZ_CHECK(!part.isEmpty() && part != QLatin1String(".."));
}

void Mapping(const QByteArray& input)
{
    // The first byte picks the HTTP status and the rest is the body. An odd byte gives 200, an
    // even one 400 plus its value, so 4 gives 404.
    const int status
        = input.isEmpty() ? 200 : (input[0] & 1 ? 200 : 400 + static_cast<unsigned char>(input[0]));
    const MappingShare::Answer answer
        = MappingShare::ReadReply(status, input.mid(1), QStringLiteral("example.test"));
    if (answer.kind == MappingShare::Reply::Sent || answer.kind == MappingShare::Reply::Known)
        FUZZ_CHECK(answer.reason.isEmpty());
    else
        FUZZ_CHECK(!answer.reason.isNull());
}

// The bounded reader: a text that nests too deep is refused, any other JSON reads back as itself.
void Json(const QByteArray& input)
{
    const std::string text = input.toStdString();
    const auto value = JsonRead::Parse(text);
    // This holds one way only: shallow text may still be discarded for being malformed.
    if (!JsonRead::NestsWithin(text))
        FUZZ_CHECK(value.is_discarded());
    if (value.is_discarded())
        return;
    const std::string compact = value.dump();
    FUZZ_CHECK(JsonRead::NestsWithin(compact));
    FUZZ_CHECK(JsonRead::Parse(compact) == value);
}

} // namespace

PELLOQUIN_FUZZ_TARGET(replies)
{
    Fuzz::OneOf(data,
        {Lobby, Counts, Listing, [](const QByteArray& input) { Update(input, QString()); },
            [](const QByteArray& input) { Update(input, QStringLiteral("_beta/")); }, Mapping, Json});
}
