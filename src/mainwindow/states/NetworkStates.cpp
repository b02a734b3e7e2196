// The saved state of a network game on its way: the host sends the chosen state to the maker's
// service and to the game server before the game is created; the joiner fetches the host's state,
// and both fetch the shared states the game's configuration names, before FS-UAE starts.

#include "mainwindow/states/SavedStates.h"

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "catalogue/CatalogDefaults.h"
#include "core/Clock.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "core/WebBase.h"
#include "fsuae/ConfigText.h"
#include "fsuae/ServerConfig.h"
#include "fsuae/StateMedia.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/states/StateLog.h"
#include "mainwindow/states/StatesHost.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>

namespace {

// Encodes the slash too, as %2F, so a name stays one part of an address or query.
QString Encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// A saved state's bytes; false when it cannot be read, is empty or is larger than a state may be.
bool ReadState(const QString& file, QByteArray& content)
{
    return LocalDB::ReadFile(file, content, SavedStates::times.mostState) && !content.isEmpty();
}

// The log lines use it to show a readable word where a setting is absent.
QString FirstOr(const QStringList& values, const QString& none)
{
    return values.isEmpty() ? none : values.first();
}

// Whether the boot ROM is mapped comes from the caller and is added to what the configuration text
// tells.
FSUAE::StateMedia MediaOf(const QString& config, bool bootRomMapped)
{
    FSUAE::StateMedia media = FSUAE::StateMediaOf(config);
    media.bootRomMapped = bootRomMapped;
    return media;
}

// Who hosts the session, as the players know them: the lobby's host, else the first player the game
// server lists (the one that created it), else the server.
QString HostNameOf(const NetSession& session)
{
    if (!session.LobbyHost.isEmpty())
        return session.LobbyHost;
    if (!session.PlayerTags.isEmpty() && !session.PlayerTags.first().isEmpty())
        return session.PlayerTags.first();
    return session.ServerName.isEmpty() ? QStringLiteral("the host") : session.ServerName;
}

// The settings without the saved state FS-UAE would load at start: the game starts from its beginning.
QString WithoutLoadState(const QString& config)
{
    QStringList lines = config.split(QLatin1Char('\n'));
    // The key is compared without spaces or case, so " Load_State = 3" goes, while "# load_state =
    // 3" stays because its key differs. Lines with no equals sign, or with nothing before it, stay
    // as well.
    lines.removeIf([](const QString& line) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        return equals > 0
            && line.left(equals).trimmed().compare(QLatin1String("load_state"), Qt::CaseInsensitive) == 0;
    });
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Runs before the game is created: finds the chosen state, checks that it may be shared, uploads
// it to two places and fills `sent` for the creation request. False means hosting must stop, and
// the user has been told why. True with an empty `sent` means the game simply starts without a
// state.
bool SavedStates::SendHostState(qint64 choice, const QString& base, const QString& serverBase,
    const QString& serverName, const std::function<QString()>& gameConfig, HostState& sent)
{
    LAST_STEP("MainController.SendHostState");
    sent = {};
    qint64 slot = choice;
    // Values above 100 stand for a state from playing alone: 103 means slot 3, which UseAloneState
    // has to make available first. If it declines, hosting ends.
    if (choice > 100) {
        slot = choice - 100;
        if (!UseAloneState(base, slot)) {
            Status(QStringLiteral("Hosting cancelled."));
            return false;
        }
    }
    // Zero or less is the choice to start from the beginning.
    if (slot <= 0)
        return true;
    const QString file = StateFile(base, slot);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        host.Tell(QStringLiteral("Saved State ") + QString::number(slot)
            + QStringLiteral(" was not found any more. Choose it again."));
        // The list shown still offered the missing file, so it is filled again before the user
        // chooses anew.
        FillStates();
        return false;
    }
    QByteArray content;
    if (!ReadState(file, content)) {
        const QString unread
            = QStringLiteral("Saved State ") + QString::number(slot) + QStringLiteral(" could not be read.");
        Status(unread);
        host.Tell(unread);
        return false;
    }
    // Noted now for the log, because Shareable replaces the content with the data to be sent.
    const qsizetype read = content.size();
    // The configuration is asked for only here, once a state has really been read.
    if (!Shareable(slot, gameConfig(), content))
        return false;
    // The time and random number can be replaced through `times`, which makes the upload name
    // predictable when wanted.
    const quint32 random = times.random ? times.random() : QRandomGenerator::system()->generate();
    const QString name = StateFiles::UploadName(base, times.now ? times.now() : Net::NowDT(), slot, random);
    const QString service = WindowShell::ServiceName();
    Status(QStringLiteral("Sending Saved State ") + QString::number(slot) + QStringLiteral(" to ") + service
            + QStringLiteral("..."),
        true);
    StateLog::Write(QStringLiteral("HOST ") + base + QStringLiteral(": slot ") + QString::number(slot)
        + QStringLiteral(", file ") + QDir::toNativeSeparators(file) + QStringLiteral(" (")
        + QString::number(read) + QStringLiteral(" bytes), sent as ") + name);
    int first = 0;
    // This upload carries the name in the query and a fixed file name in the form; the one to the
    // game server below gives the name as the form's file name instead.
    const QByteArray firstReply = Net::Upload(
        StatesUrl() + QLatin1Char('?') + Net::PackQuery(QStringLiteral("name=") + Encoded(name)),
        QStringLiteral("fileToUpload"), QStringLiteral("state.uss"), content, first);
    StateLog::Write(QStringLiteral("HOST ") + service + QStringLiteral(": ") + QString::number(first)
        + QLatin1Char(' ') + StateLog::Excerpt(firstReply));
    Status(QStringLiteral("Sending Saved State ") + QString::number(slot) + QStringLiteral(" to ")
            + serverName + QStringLiteral("..."),
        true);
    int second = 0;
    const QByteArray secondReply = Net::Upload(serverBase + QStringLiteral("stateupload.php"),
        QStringLiteral("fileToUpload"), name, content, second);
    StateLog::Write(QStringLiteral("HOST ") + serverBase + QStringLiteral("stateupload.php: ")
        + QString::number(second) + QLatin1Char(' ') + StateLog::Excerpt(secondReply));
    // One successful upload is enough, since FetchSessionState gives both places as sources.
    // Replies of 200 and 500 go on; 500 and 404 stop the hosting.
    if (first != 200 && second != 200) {
        Status(QStringLiteral("The saved state could not be sent (") + QString::number(first)
            + QStringLiteral(" / ") + QString::number(second) + QStringLiteral(")."));
        host.Tell(QStringLiteral("The saved state could not be sent to ") + service + QStringLiteral(" or ")
            + serverName
            + QStringLiteral(".\n\nTry again, try another server, or choose \"Start from: beginning\"."));
        return false;
    }
    // Filled only after an upload succeeded, so CreatedWithState never expects a state that was
    // not sent. Slot 3 gives "&savestate=3&savestatefile=" and the encoded name.
    sent.slot = slot;
    sent.fields = QStringLiteral("&savestate=") + QString::number(slot) + QStringLiteral("&savestatefile=")
        + Encoded(name);
    return true;
}

// Checks the state against the media in the game's configuration and puts the shareable data in
// `content`. After a refusal the caller must not use `content`, as it may already be replaced.
bool SavedStates::Shareable(qint64 slot, const QString& gameConfig, QByteArray& content)
{
    const QString number = QStringLiteral("Saved State ") + QString::number(slot);
    // Starts as a refusal, so an empty configuration blocks the upload; only the check below can
    // clear it.
    QString refusal = QStringLiteral("the game's configuration could not be read");
    if (!gameConfig.isEmpty()) {
        // The media are taken from the settings as ServerSettings leaves them, the same step
        // CreatedWithState applies to the server's reply.
        FSUAE::LeftOut left;
        FSUAE::CheckedState shared
            = FSUAE::ShareableState(content, FSUAE::StateMediaOf(FSUAE::ServerSettings(gameConfig, left)));
        refusal = shared.refusal;
        content = std::move(shared.data);
    }
    if (refusal.isEmpty())
        return true;
    const QString notSent = number + QStringLiteral(" was not sent: ") + refusal + QLatin1Char('.');
    StateLog::Write(QStringLiteral("HOST ") + notSent);
    Status(notSent);
    host.Tell(notSent);
    return false;
}

// Compares the server's creation reply with what was sent. False means the game exists but would
// start without the state, so it must not be started here.
bool SavedStates::CreatedWithState(
    const HostState& sent, int status, const QString& reply, const QString& serverName)
{
    // No state was sent, so there is nothing to miss.
    if (sent.slot <= 0)
        return true;
    // The values FS-UAE is given, as the start reads them.
    FSUAE::LeftOut left;
    const QString settings = FSUAE::ServerSettings(reply, left);
    const QStringList loads = FSUAE::ConfigValues(settings, QStringLiteral("load_state"));
    StateLog::Write(QStringLiteral("HOST game created (") + QString::number(status)
        + QStringLiteral("): load_state=") + FirstOr(loads, QStringLiteral("(missing)"))
        + QStringLiteral(", SaveStateFile=")
        + FirstOr(
            FSUAE::ConfigValues(settings, QStringLiteral("# SaveStateFile")), QStringLiteral("(missing)")));
    // A failed, empty or refused creation also passes, because the complaint below fits only a
    // game that was created: status 500 gives true, while 200 with settings but no load_state
    // gives false.
    if (!loads.isEmpty() || status != 200 || reply.trimmed().isEmpty()
        || reply.contains(QLatin1String("#Refused#")))
        return true;
    Status(QStringLiteral("The game server did not add Saved State ") + QString::number(sent.slot)
        + QStringLiteral(" to the game."));
    host.Tell(serverName + QStringLiteral(" created the game without your Saved State ")
        + QString::number(sent.slot)
        + QStringLiteral(".\n\nThe players who join would not get it, so the game was not started. Try "
                         "another server, or start from the beginning."));
    return false;
}

// Both must hold: nobody is at the computer and the configuration sets the option to 0. With a
// user present, the downloads are still tried.
bool SavedStates::UnsafeOff(const QString& config) const
{
    return unattended && FSUAE::ConfigHas(config, QStringLiteral("unsafe_save_states"), QStringLiteral("0"));
}

// Returns whether the join may go on, not whether a state arrived. The configuration changes in
// one case only: the state was wanted but not obtained, and the game starts without it.
bool SavedStates::FetchSessionState(const NetSession& session, QString& config, bool bootRomMapped)
{
    LAST_STEP("MainController.FetchSessionState");
    const QStringList loads = FSUAE::ConfigValues(config, QStringLiteral("load_state"));
    const QStringList stored = FSUAE::ConfigValues(config, QStringLiteral("# SaveStateFile"));
    StateLog::Write(QStringLiteral("JOIN ") + session.GameName + QStringLiteral(" on ") + session.ServerUrl
        + QStringLiteral(" port ") + session.Port + QStringLiteral(": load_state=")
        + FirstOr(loads, QStringLiteral("(none)")) + QStringLiteral(", SaveStateFile=")
        + FirstOr(stored, QStringLiteral("(none)")));
    // Both are needed: load_state tells the slot to write, and the "# SaveStateFile" line tells
    // the name to ask for.
    if (loads.isEmpty() || stored.isEmpty())
        return true;
    if (UnsafeOff(config)) {
        StateLog::Write(QStringLiteral(
            "JOIN streamer: saved states are off in this config (unsafe_save_states=0), not downloaded"));
        return true;
    }
    const qint64 slot = StateFiles::LeadingSlot(loads.first());
    // A value that names no usable slot leaves the configuration as it is and downloads nothing.
    if (slot < StateFiles::kFirstSlot || slot > StateFiles::kLastSlot)
        return true;
    const QString name = stored.first();
    const QString file = StateFileToWrite(session.GameName, slot);
    StateLog::Write(QStringLiteral("JOIN into ")
        + (file.isEmpty() ? QStringLiteral("(no folder!)") : QDir::toNativeSeparators(file)));
    // Begins as Failed, so a name rejected below is handled like a download that did not work.
    Outcome outcome = Failed;
    // The name becomes part of a path on the game server, with its slashes restored, so it is
    // checked before any address is built.
    if (StateFiles::StoredNameSafe(name)) {
        const QString encoded = Encoded(name);
        // The two sources match the two uploads of SendHostState. The service takes the name in
        // its query as "a%2Fb", the game server as a path, where "%2F" turns back into "/".
        outcome = ReceiveStateFrom(
            {StatesUrl() + QLatin1Char('?') + Net::PackQuery(QStringLiteral("file=") + encoded),
                session.ServerUrl + QStringLiteral("save-states/")
                    + QString(encoded).replace(QLatin1String("%2F"), QLatin1String("/"))},
            file, slot, QStringLiteral("The host"), true, MediaOf(config, bootRomMapped),
            HostNameOf(session));
    } else {
        StateLog::Write(QStringLiteral("JOIN the stored name could lead out of its folder: not asked for"));
        Status(QStringLiteral("Saved State ") + QString::number(slot)
            + QStringLiteral(" was not downloaded: the name the server gave it leads out of its folder."));
    }
    // Indexed by the outcome's value, so the order must follow the enumeration; a new outcome
    // needs its text here.
    static const char* const results[]
        = {"ready", "could not be downloaded", "cancelled", "could not be saved", "refused: "};
    StateLog::Write(QStringLiteral("JOIN result: ") + QLatin1String(results[outcome])
        + (outcome == Refused ? refusal : QString()));
    if (outcome == Ready)
        return true;
    // A cancelled download ends the join without another question.
    if (outcome == Cancelled)
        return false;
    // With nobody there to answer, the join goes on without the state.
    if (!unattended) {
        const QString outOfSync
            = QStringLiteral("Joining without it will probably make the game go out of sync.");
        const QString heading = outcome == Failed
            ? QStringLiteral("The host's saved state could not be downloaded.")
            : outcome == Unsaved
            ? QStringLiteral("The host's saved state could not be saved on this computer.")
            : QStringLiteral("The host's saved state could not be used.");
        // A state that came: the status line says why it is not in the slot.
        const QString detail
            = outcome == Failed ? outOfSync : host.Shell().StatusText() + QStringLiteral("\n\n") + outOfSync;
        if (!host.Ask(QString(), heading, detail, QStringLiteral("Join anyway"), QString()))
            return false;
    }
    // Without the host's state, whatever the slot holds stays unloaded.
    config = WithoutLoadState(config);
    return true;
}

// Downloads the states that the configuration lists for this game, one per slot. False stops the
// start.
bool SavedStates::FetchServerStates(const QString& game, const QString& config, bool bootRomMapped)
{
    LAST_STEP("MainController.FetchServerStates");
    if (UnsafeOff(config) || host.Shell().CurrentPage() == Page::Play)
        return true;
    const QSharedPointer<Catalog> cat = host.Catalogue();
    QString base = Net::OnSite(cat
            ? cat->Setting(QStringLiteral("save_states_base_url"), CatalogDefaults::kSaveStatesBaseUrl)
            : CatalogDefaults::kSaveStatesBaseUrl,
        CatalogDefaults::kSiteBase);
    // The game's folder is appended directly, so the base must end with a slash.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const FSUAE::StateMedia media = MediaOf(config, bootRomMapped);
    QSet<qint64> fetched;
    for (const QString& value : FSUAE::ConfigValues(config, QStringLiteral("#ServerSaveState"))) {
        const qint64 slot = StateFiles::LeadingSlot(value);
        // The first value for a slot wins: slots 2, 2 and 3 lead to two downloads.
        if (slot < StateFiles::kFirstSlot || slot > StateFiles::kLastSlot || fetched.contains(slot))
            continue;
        fetched.insert(slot);
        QString address = base + Encoded(game) + QLatin1Char('/') + Encoded(StateFiles::SlotName(slot));
        // Encoded writes a space as %20 and a plus as %2B, so only a plus within the base can be
        // changed here.
        address.replace(QLatin1Char('+'), QLatin1String("%20"));
        // The first failure ends the loop; states fetched before it stay in their slots.
        if (!ReceiveState(address, StateFileToWrite(game, slot), slot, QStringLiteral("This game"), media))
            return false;
    }
    return true;
}
