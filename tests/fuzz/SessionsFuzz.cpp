// A game server's replies: its listing pages' links, its session files, its refusals, the names of
// the games it lists and the configuration it hands out.

#include "FsuaeReads.h"
#include "FuzzTarget.h"

#include "fsuae/TextRules.h"
#include "mainwindow/sessions/NetSession.h"
#include "mainwindow/sessions/ServerRequests.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace {

void Session(const QByteArray& input)
{
    const qsizetype cut = input.indexOf('\n');
    const QString fileName = QString::fromUtf8(cut < 0 ? input : input.left(cut));
    const QString text = QString::fromUtf8(cut < 0 ? QByteArray() : input.mid(cut + 1));
    const NetSession session = Net::ParseSession(QStringLiteral("Server"),
        QStringLiteral("http://127.0.0.1/"), QStringLiteral("25100"), fileName, text);
    FUZZ_CHECK(session.Players.size() <= Net::kMostWhoJoined);
    FUZZ_CHECK(session.PlayersJoined <= session.Joined);
    FUZZ_CHECK(session.PlayerTags.size() == session.PlayersJoined);
    FUZZ_CHECK(session.TakenSlots.size() <= session.Joined);
    for (auto it = session.TakenSlots.cbegin(); it != session.TakenSlots.cend(); ++it)
        FUZZ_CHECK(it.key().size() <= 1 && it.key() == it.key().toLower());
    FUZZ_CHECK(session.Config == text);
    FUZZ_CHECK(session.PlayerSpots() <= std::max<qint64>(1, session.Needed));
    session.PlacesText();
}

void Links(const QByteArray& input, bool ports)
{
    const QString text = QString::fromUtf8(input);
    const QStringList links = Net::Links(text, ports ? Net::PortLinkPattern() : Net::SessionLinkPattern());
    for (qsizetype i = 0; i < links.size(); ++i) {
        const QString& link = links[i];
        FUZZ_CHECK(!link.isEmpty());
        FUZZ_CHECK(text.contains(QStringLiteral("href=\"") + link));
        FUZZ_CHECK(links.indexOf(link) == i);
        FUZZ_CHECK(!link.contains(QLatin1Char('"')) && !link.contains(QLatin1Char('/')));
        FUZZ_CHECK(!link.contains(QLatin1Char('?')));
        if (ports) {
            for (const QChar c : link)
                FUZZ_CHECK(c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        } else {
            FUZZ_CHECK(link.endsWith(QLatin1String(".fs-uae")));
        }
    }
}

void Reply(const QByteArray& input)
{
    const QString reply = QString::fromUtf8(input);
    QString reason;
    const bool refused = ServerRequests::Refused(reply, reason);
    FUZZ_CHECK(refused == reply.contains(QLatin1String("#Refused#")));
    FUZZ_CHECK(reason.size() <= ServerRequests::kMostShown);
    FUZZ_CHECK(reason.isEmpty() || !reason.front().isSpace());
}

void GameName(const QByteArray& input)
{
    const QString safe = ServerRequests::SafeGameName(QString::fromUtf8(input));
    FUZZ_CHECK(safe.size() <= ServerRequests::kMostGameName);
    for (const QChar c : safe) {
        FUZZ_CHECK(c != QLatin1Char('/') && c != QLatin1Char('\\'));
        FUZZ_CHECK(c.category() != QChar::Other_Control && c.category() != QChar::Other_Format);
    }
}

// The bytes as text, a byte-order mark in front kept as FS-UAE keeps it inside a value.
QString Decoded(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

// Where a value FS-UAE reads leaves its folders: a root, a device, "~", a variable other than "$BASE/",
// a step up, or the folder FS-UAE starts in.
bool Leaves(const QByteArray& value)
{
    static const QRegularExpression start(QStringLiteral("^([/\\\\~]|\\$(?!BASE[/\\\\])|[A-Za-z]:)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = Decoded(value);
    const QStringList parts
        = QString(text).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    const bool startFolder = parts.contains(QLatin1String("."))
        && std::all_of(parts.cbegin(), parts.cend(),
            [](const QString& part) { return part.isEmpty() || part == QLatin1String("."); });
    return start.match(text).hasMatch() || parts.contains(QLatin1String("..")) || startFolder;
}

// What the filter leaves is left whole by a second pass, and FS-UAE, reading the configuration as it
// is written, finds no setting that reaches outside its folders or that the filter would not keep.
void Config(const QByteArray& input)
{
    const QString config = QString::fromUtf8(input);
    int dropped = -1;
    const QString kept = ServerRequests::DropOutsidePaths(config, dropped);
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    FUZZ_CHECK(dropped >= 0);
    FUZZ_CHECK(kept.split(lineEnd).size() + dropped == config.split(lineEnd).size() || kept.isEmpty());
    int again = -1;
    FUZZ_CHECK(ServerRequests::DropOutsidePaths(kept, again) == kept);
    FUZZ_CHECK(again == 0);
    FUZZ_CHECK((dropped == 0) == ServerRequests::DroppedNote(dropped).isEmpty());
    const QByteArray written = (FSUAE::Rules::ToCrLf(kept) + FSUAE::Rules::kCrLf).toUtf8();
    for (const Fuzz::FsuaeSetting& setting : Fuzz::FsuaeSettings(written)) {
        // A value without a key names no setting of FS-UAE's.
        if (setting.key.isEmpty())
            continue;
        FUZZ_CHECK(!Leaves(setting.value));
        int left = -1;
        ServerRequests::DropOutsidePaths(Decoded(setting.key + '=' + setting.value), left);
        FUZZ_CHECK(left == 0);
    }
}

} // namespace

PELLOQUIN_FUZZ_TARGET(sessions)
{
    Fuzz::OneOf(data,
        {Session, [](const QByteArray& input) { Links(input, true); },
            [](const QByteArray& input) { Links(input, false); }, Reply, GameName, Config});
}
