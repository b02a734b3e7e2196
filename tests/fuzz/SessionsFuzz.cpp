// A game server's replies: its listing pages' links, its session files, its refusals, the names of
// the games it lists and the configuration it hands out.

#include "FsuaeReads.h"
#include "FuzzTarget.h"

#include "fsuae/ServerConfig.h"
#include "fsuae/ServerOptions.h"
#include "fsuae/TextRules.h"
#include "mainwindow/sessions/NetSession.h"
#include "mainwindow/sessions/ServerRequests.h"

#include <QRegularExpression>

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

// The FS-UAE folder the configurations are written for.
const QString kFolder = QStringLiteral("/own/FS-UAE");

// Whether a media value FS-UAE reads names a file or folder below its media folder: no part that steps
// out or stays (dots and blanks alone, or none), no ":" and, where FS-UAE pastes it into UAE's fields
// (hard drives and CDs), no ","; a floppy may also come from the web.
bool InMediaFolder(const QString& value, const QString& media)
{
    static const QRegularExpression web(
        QStringLiteral("^(https?|ftp)://[^/\\\\]"), QRegularExpression::CaseInsensitiveOption);
    const bool field = media == QLatin1String("Hard Drives") || media == QLatin1String("CD-ROMs");
    if (media == QLatin1String("Floppies") && web.match(value).hasMatch())
        return !QString(value)
                    .replace(QLatin1Char('\\'), QLatin1Char('/'))
                    .split(QLatin1Char('/'))
                    .contains(QLatin1String(".."));
    const QString root = kFolder + QLatin1Char('/') + media + QLatin1Char('/');
    if (!value.startsWith(root))
        return false;
    const QString name = value.mid(root.size());
    if (name.contains(QLatin1Char(':')) || name.contains(QLatin1Char('\\'))
        || (field && name.contains(QLatin1Char(','))))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    return std::none_of(parts.cbegin(), parts.cend(), [](const QString& part) {
        return std::all_of(
            part.cbegin(), part.cend(), [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); });
    });
}

// The settings written anew are written alike again and count no line twice. FS-UAE, reading them as
// the writer writes them with this program's own line after them, finds only plain settings of its
// own section, each an option on the list set to a value of its kind as the list writes it, media
// inside their media folder of the FS-UAE folder, UAE options only where its INI reader has the same
// setting, and this program's line as written.
void Config(const QByteArray& input)
{
    const QString config = QString::fromUtf8(input);
    FSUAE::LeftOut left;
    const QString written = FSUAE::ServerSettings(config, kFolder, left);
    using Why = FSUAE::LeftWhy;
    FUZZ_CHECK(left.Count(Why::Outside) + left.Count(Why::NotAllowed) + left.Count(Why::BadValue)
            + left.Count(Why::Otherwise) + left.Count(Why::Reserved) + left.Count(Why::Together)
            + left.Count(Why::Obsolete) + left.Count(Why::Refused)
        == left.Total());
    FUZZ_CHECK(left.Total() <= FSUAE::Rules::SplitLines(config).size());
    FUZZ_CHECK((left.Total() == 0) == ServerRequests::DroppedNote(left).isEmpty());
    FSUAE::LeftOut again;
    FUZZ_CHECK(FSUAE::ServerSettings(written, kFolder, again) == written);
    FUZZ_CHECK(again.Total() == 0);
    for (const QString& line : FSUAE::Rules::SplitLines(written))
        FUZZ_CHECK(FSUAE::Rules::ServerLine(line));
    const QByteArray file = (FSUAE::Rules::ToCrLf(written) + FSUAE::Rules::kCrLf
        + QStringLiteral("base_dir = /own") + FSUAE::Rules::kCrLf)
                                .toUtf8();
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]+$"));
    const QList<Fuzz::FsuaeSetting> settings = Fuzz::FsuaeReading::IniSettings(file);
    for (qsizetype i = 0; i + 1 < settings.size(); ++i) {
        const Fuzz::FsuaeSetting& setting = settings[i];
        const QString key = QString::fromUtf8(setting.key);
        const QString value = QString::fromUtf8(setting.value);
        FUZZ_CHECK(setting.section.isEmpty());
        FUZZ_CHECK(plain.match(key).hasMatch());
        const FSUAE::ServerOption option = FSUAE::JudgeServerOption(key, value, kFolder);
        FUZZ_CHECK(option.verdict == FSUAE::ServerVerdict::Allowed && option.value == value);
        const QString media = FSUAE::MediaFolderOf(key);
        FUZZ_CHECK(media.isEmpty() || value.isEmpty() || InMediaFolder(value, media));
    }
    FUZZ_CHECK(!settings.isEmpty() && settings.back().key == "base_dir" && settings.back().value == "/own");
    for (const Fuzz::FsuaeSetting& option : Fuzz::FsuaeReading::UaeOptions(file)) {
        FUZZ_CHECK(std::any_of(settings.cbegin(), settings.cend(), [&](const Fuzz::FsuaeSetting& setting) {
            return setting.key == option.key && setting.value == option.value;
        }));
    }
}

} // namespace

PELLOQUIN_FUZZ_TARGET(sessions)
{
    Fuzz::OneOf(data,
        {Session, [](const QByteArray& input) { Links(input, true); },
            [](const QByteArray& input) { Links(input, false); }, Reply, GameName, Config});
}
