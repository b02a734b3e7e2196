// The streamer client's reading of announced casts and found games, its chat line, its title line
// and its thumbnails.

#include "mainwindow/broadcast/CastsWalk.h"
#include "mainwindow/broadcast/StreamerTexts.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// Feeds hand-made replies, sessions and pictures to CastsWalk and StreamerTexts and compares what
// comes back; no network or window is involved. Read sorts announced casts into ones to look up
// and keys to record, Judge decides whether a found game can be joined, and NamesFor with FullName
// supplies the names that ChatForm would put in a chat line. The last test covers how pictures are
// scaled and placed. One known address below ends in a slash and the other does not, so matching
// has to cope with both.
const QStringList kUrls{QStringLiteral("http://a.example/"), QStringLiteral("http://b.example")};
const QStringList kNames{QStringLiteral("Alpha"), QStringLiteral("Beta")};

Json Cast(const char* server, const Json& port, const char* at)
{
    return {{"server", server}, {"port", port}, {"at", at}};
}

TEST(CastsWalk, CastsAreReadFromTheLastAndOnlyKnownServersWithGoodPortsAreLookedUp)
{
    // Ports come as text or as a number (25002), and both must be understood. The sixth entry has
    // no "at", so no key can be built for it and it shows up in neither list.
    Json reply{{"casts",
        {Cast("http://a.example/", "25001", "1"), Cast("http://b.example/", 25002, "2"),
            Cast("http://elsewhere.example/", "25003", "3"), Cast("http://a.example/", "25004/../../x", "4"),
            Cast("http://a.example/", "99999", "5"), Json{{"server", "http://a.example/"}, {"port", "25005"}},
            Cast("HTTP://A.EXAMPLE/", "25006", "6"), Cast("http://b.example", "25007", "7"),
            Cast("http://a.example/", "25008", "8")}}};
    // The second argument holds keys already recorded, in the form server, port, "|", at. It makes
    // the last cast, 25008 at 8, known beforehand, so it is neither looked up nor recorded again.
    const CastsWalk::Plan plan
        = CastsWalk::Read(reply, {QStringLiteral("http://a.example/25008|8")}, kUrls, kNames);
    QStringList looked;
    for (const auto& c : plan.look)
        looked << c.server + c.port + QLatin1Char(' ') + c.serverName;
    // The newest cast comes first because the reply is walked from its end. The server keeps the
    // spelling it was announced with, while its name is found regardless of case.
    EXPECT_EQ(looked,
        (QStringList{QStringLiteral("HTTP://A.EXAMPLE/25006 Alpha"),
            QStringLiteral("http://b.example/25002 Beta"), QStringLiteral("http://a.example/25001 Alpha")}));
    EXPECT_EQ(plan.record,
        (QStringList{QStringLiteral("http://b.example25007|7"), QStringLiteral("http://a.example/99999|5"),
            QStringLiteral("http://a.example/25004/../../x|4"),
            QStringLiteral("http://elsewhere.example/25003|3")}));
    // A reply of the wrong shape, with "casts" as text or an array at the top, must give an empty
    // plan and not throw.
    EXPECT_TRUE(CastsWalk::Read(Json::parse(R"({"casts":"no"})"), {}, kUrls, kNames).look.isEmpty());
    EXPECT_TRUE(CastsWalk::Read(Json::parse("[]"), {}, kUrls, kNames).look.isEmpty());
}

TEST(CastsWalk, PortsThatMayGoIntoAnAddress)
{
    // Leading zeros are accepted, and 65535 is the highest port.
    for (const char* good : {"1", "25001", "65535", "00080"})
        EXPECT_TRUE(CastsWalk::IsPort(QString::fromUtf8(good))) << good;
    // One past the range, a sign, a space or a trailing letter is enough to refuse the text, since
    // it is pasted into an address as it stands.
    for (const char* bad : {"", "65536", "123456", "80/../x", "-1", " 80", "8a"})
        EXPECT_FALSE(CastsWalk::IsPort(QString::fromUtf8(bad))) << bad;
}

TEST(CastsWalk, AFoundGameIsReadyOnlyWithAllPlayersInAndTheSpectatorsPlaceFree)
{
    // The spectator's place counts as taken once TakenSlots has the key "s".
    const auto session = [](bool allow, qint64 needed, qint64 joined, bool spectator) {
        NetSession s;
        s.StreamerAllow = allow;
        s.Needed = needed;
        s.PlayersJoined = joined;
        if (spectator)
            s.TakenSlots.insert(QStringLiteral("s"), true);
        return s;
    };
    // With three needed, two joined means the players are complete, because the last place is the
    // spectator's. One joined is still too early, and a taken "s" turns the otherwise ready
    // session into Taken.
    const struct {
        NetSession s;
        CastsWalk::Verdict verdict;
    } cases[] = {
        {session(false, 3, 2, false), CastsWalk::Verdict::Later},
        {session(true, 3, 1, false), CastsWalk::Verdict::Later},
        {session(true, 3, 2, false), CastsWalk::Verdict::Ready},
        {session(true, 3, 2, true), CastsWalk::Verdict::Taken},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CastsWalk::Judge(&c.s), c.verdict) << c.s.PlayersJoined;
    EXPECT_EQ(CastsWalk::Judge(nullptr), CastsWalk::Verdict::Later);

    NetSession started;
    started.Started = QStringLiteral("2026-12-15 12:00");
    // The key has the same form as those Read records, with the start time in the place of "at".
    EXPECT_EQ(CastsWalk::JoinKey(QStringLiteral("http://a.example/"), QStringLiteral("25001"), started),
        QStringLiteral("http://a.example/25001|2026-12-15 12:00"));
}

TEST(CastsWalk, NamesAreTakenOnlyForConnectedPlayers)
{
    NetSession s;
    s.PlayerTags = {QStringLiteral("ABC"), QStringLiteral("XY_")};
    // The keys are lower case and without the trailing underscore, so the tag "XY_" has to find
    // "xy". "zzz" has no connected player and must drop out.
    const QHash<QString, QString> cast{
        {QStringLiteral("abc"), QStringLiteral("Ann\nAnd A Very Long Name Beyond Forty Chars")},
        {QStringLiteral("xy"), QStringLiteral("Xavier")},
        {QStringLiteral("zzz"), QStringLiteral("Not Here")}};
    const QHash<QString, QString> names = CastsWalk::NamesFor(cast, s);
    EXPECT_EQ(names.size(), 2);
    // The line break becomes a space and the name is cut after 40 characters, which here ends
    // inside "Chars".
    EXPECT_EQ(names.value(QStringLiteral("abc")), QStringLiteral("Ann And A Very Long Name Beyond Forty Ch"));
    EXPECT_EQ(CastsWalk::FullName(names, QStringLiteral("XY_")), QStringLiteral("Xavier"));
    // A tag without a known name is given back unchanged.
    EXPECT_EQ(CastsWalk::FullName(names, QStringLiteral("ZZZ")), QStringLiteral("ZZZ"));
}

TEST(StreamerTexts, TheTitleLineAndTheChatLine)
{
    EXPECT_EQ(StreamerTexts::TitleLine({}, QStringLiteral("Zorbix")), QStringLiteral("playing: Zorbix"));
    EXPECT_EQ(
        StreamerTexts::TitleLine({QStringLiteral("ABC"), QStringLiteral("XYZ")}, QStringLiteral("Zorbix")),
        QStringLiteral("ABC XYZ playing: Zorbix"));

    const struct {
        QStringList names;
        const char* message;
        const char* players;
    } cases[] = {
        {{}, "Now starting on Pelloquin: Z & Co (Alpha)", ""},
        {{QStringLiteral("Ann")}, "Now starting on Pelloquin: Z & Co played by Ann (Alpha)", "Ann"},
        {{QStringLiteral("Ann"), QStringLiteral("Bo=b"), QStringLiteral("Cy")},
            "Now starting on Pelloquin: Z & Co with Ann, Bo=b & Cy (Alpha)", "Ann, Bo=b & Cy"},
    };
    for (const auto& c : cases) {
        const QString form
            = StreamerTexts::ChatForm(QStringLiteral("Z & Co"), c.names, QStringLiteral("Alpha"));
        // Five fields need four separators. The ampersands in "Z & Co" and between the names must
        // be escaped, or this count would rise and the fields would split in the wrong places.
        EXPECT_EQ(form.count(QLatin1Char('&')), 4) << form.toStdString();
        // QUrlQuery does not turn "+" into a space, so the form has to write spaces as percent
        // escapes for the messages to match.
        const QUrlQuery fields(form);
        EXPECT_EQ(fields.queryItemValue(QStringLiteral("message"), QUrl::FullyDecoded),
            QString::fromUtf8(c.message));
        EXPECT_EQ(
            fields.queryItemValue(QStringLiteral("game"), QUrl::FullyDecoded), QStringLiteral("Z & Co"));
        EXPECT_EQ(fields.queryItemValue(QStringLiteral("players"), QUrl::FullyDecoded),
            QString::fromUtf8(c.players));
        EXPECT_EQ(fields.queryItemValue(QStringLiteral("count")), QString::number(c.names.size()));
        EXPECT_EQ(fields.queryItemValue(QStringLiteral("server")), QStringLiteral("Alpha"));
    }
    // A CR LF pair gives one space, not two.
    EXPECT_EQ(StreamerTexts::OneLineSay(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a b c d"));
}

TEST(StreamerTexts, ThumbnailsFitTheirBoxCentredOnBlack)
{
    // The picture keeps its shape and may grow: 70x56 doubles to 140x112. For 400x100 the width
    // limits the scale to 0.35, giving 140x35 at y = (112 - 35) / 2, rounded down to 38. A 1x10000
    // picture would shrink to no width, so it is held at one pixel, at x = 69.
    const struct {
        int n;
        QSize picture;
        QRect place;
    } cases[] = {
        {0, {70, 56}, {0, 0, 140, 112}},
        {1, {70, 56}, {0, 0, 110, 88}},
        {0, {400, 100}, {0, 38, 140, 35}},
        {2, {640, 512}, {0, 0, 110, 88}},
        {0, {1, 10'000}, {69, 0, 1, 112}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StreamerTexts::ThumbPlace(StreamerTexts::ThumbBox(c.n), c.picture), c.place) << c.n;

    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QImage thumb = StreamerTexts::Thumbnail(wide, 0);
    EXPECT_EQ(thumb.size(), QSize(140, 112));
    // The red band covers y 38 to 72, so y 10 lies in the black margin and y 55 in the picture.
    EXPECT_EQ(QColor(thumb.pixel(70, 10)), QColor(Qt::black));
    EXPECT_EQ(QColor(thumb.pixel(70, 55)), QColor(Qt::red));
    const QImage card = StreamerTexts::TitleCard(QStringLiteral("Zorbix"));
    EXPECT_EQ(card.size(), QSize(640, 512));
    EXPECT_EQ(StreamerTexts::Thumbnail(card, 3).size(), QSize(110, 88));
}

} // namespace
