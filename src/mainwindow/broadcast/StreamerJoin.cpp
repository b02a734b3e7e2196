// The streamer client's join of a broadcast game: the OBS files, the chat line and the spectator's
// join through the ordinary join road.

#include "mainwindow/broadcast/Broadcast.h"

#include "app/App.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "core/Prefs.h"
#include "core/WebBase.h"
#include "mainwindow/broadcast/BroadcastHost.h"
#include "mainwindow/broadcast/CastsWalk.h"
#include "mainwindow/broadcast/StreamerTexts.h"
#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/broadcast/TwitchJson.h"
#include "mainwindow/sessions/ServerRequests.h"
#include "mainwindow/shell/WindowShell.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>

namespace {

constexpr int kChatSeconds = 15;
constexpr qsizetype kMostReason = 120;
// Four picture slots are filled from up to twelve catalogue pictures.
constexpr int kPictures = 4;
constexpr int kCatalogPictures = 12;

// Writes the bytes whole or not at all (the old file stays whole); the reason when it could not.
QString WriteWhole(const QString& path, const QByteArray& bytes)
{
    QString failure;
    // An empty return value means success to the callers, so a failure without a reason is given a
    // general one.
    if (!LocalDB::WriteAll(path, bytes, &failure))
        return failure.isEmpty() ? QStringLiteral("the file could not be written") : failure;
    return {};
}

// The picture is encoded in memory first, so a failed encoding does not touch the file on disk.
QString SavePng(const QString& path, const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return QStringLiteral("the picture could not be made");
    return WriteWhole(path, bytes);
}

} // namespace

// Takes one found game through the whole sequence: adult check, OBS files, chat line, then the
// join. The files and the chat line come before the join, and a failure in either does not stop
// it.
void Broadcast::StreamerJoin(
    const NetSessionPtr& session, const QString& joinKey, const QHash<QString, QString>& names)
{
    LAST_STEP("MainController.StreamerJoin");
    if (joining)
        return;
    // Set before the checks that follow, so lastKey also names a game that was null or skipped as
    // adult.
    lastKey = joinKey;
    if (!session)
        return;
    // Its blocking requests let the polls run meanwhile: none of them starts another join.
    joining = true;
    // Clears the flag on every way out, exceptions included; if it stayed set, no further game
    // would be joined.
    const auto ended = qScopeGuard([this] { joining = false; });
    const CatGamePtr game = host.GameForSession(session->GameName);
    const QString gameName = ServerRequests::Shown(session->GameName);
    if (game && host.IsAdultGame(game)) {
        Status(QStringLiteral("Streamer: skipped ") + gameName
            + QStringLiteral(" (adult content is not broadcast)."));
        return;
    }
    const QString title = game && !game->TitleName.isEmpty() ? game->TitleName : session->GameName;
    const QString obsFailure = WriteObsFiles(*session, game, title);
    if (game)
        host.RefreshThumb(game);
    nowGame = title;
    AnnounceOnTwitch(*session, title, names);
    Status(QStringLiteral("Streamer: joining ") + gameName + QStringLiteral(" on ")
        + ServerRequests::Shown(session->ServerName) + QStringLiteral("..."));
    JoinAsSpectator(session);
    // Said last, so that the join's own lines do not hide it.
    if (!obsFailure.isEmpty())
        Status(QStringLiteral("Streamer: the OBS files could not be written: ") + obsFailure);
}

void Broadcast::JoinAsSpectator(const NetSessionPtr& session)
{
    // The join road reads the page mode to know a network start: it is "Join a game" whatever page is
    // shown, and only this join is made without asking anything.
    const Page shown = shell.CurrentPage();
    shell.SetCurrentPage(Page::Join);
    const bool unattended = host.SetUnattendedJoin(true);
    // Puts back the earlier values, not fixed ones, even if the join throws. Otherwise the window
    // would stay in the "Join a game" mode and later joins by the user would be made without
    // asking.
    const auto restore = qScopeGuard([this, shown, unattended] {
        host.SetUnattendedJoin(unattended);
        shell.SetCurrentPage(shown);
    });
    try {
        host.JoinSessionWith(session, QStringLiteral("s"), QStringLiteral("Keyboard"), {});
    } catch (const std::exception&) {
        // The join road reports its own failures.
    }
}

// Sends the chat line through the service, with the players' full names where the cast gave them.
// It is left out without a ticket, with "stream_announce" set to "0", or while another blocking
// request runs; it is not made up for later. A refusal is shown as a status line with at most 120
// characters of the reply.
void Broadcast::AnnounceOnTwitch(
    const NetSession& session, const QString& title, const QHash<QString, QString>& names)
{
    LAST_STEP("MainController.AnnounceOnTwitch");
    const QByteArray ticket = Twitch::HeldTicketHeader();
    if (ticket.isEmpty()
        || Prefs::Read(QStringLiteral("stream_announce"), QStringLiteral("1")) == QLatin1String("0")
        || waiting)
        return;
    QStringList players;
    for (const QString& tag : session.PlayerTags)
        players.append(CastsWalk::FullName(names, tag));
    int status = 0;
    waiting = true;
    const QByteArray reply = Net::SendSync("POST", Net::ServiceUrl(QStringLiteral("api/announce.php")),
        Net::Pack(StreamerTexts::ChatForm(title, players, session.ServerName)),
        "application/x-www-form-urlencoded", ticket, kChatSeconds, status);
    waiting = false;
    if (status != 200)
        Status(QStringLiteral("Streamer: the Twitch chat message was not sent (")
            + Twitch::OneLine(QString::fromUtf8(reply).left(kMostReason)) + QLatin1Char(')'));
}

// The chosen folder counts only while it exists: canonicalFilePath is empty for a missing path,
// and a path to a plain file is turned down too. The program's folder is used then, and the
// preference stays as it was.
QString Broadcast::ObsFolder() const
{
    const QString chosen = Prefs::Read(QStringLiteral("obs_folder"), QString());
    if (!chosen.isEmpty()) {
        const QString canonical = QFileInfo(chosen).canonicalFilePath();
        if (!canonical.isEmpty() && QFileInfo(canonical).isDir())
            return canonical;
    }
    return host.ProgramFolder();
}

void Broadcast::OnObsFolderPressed()
{
    LAST_STEP("MainController.OnObsFolderPressed");
    const QString chosen = host.PickFolder(ObsFolder(),
        QStringLiteral("Choose the folder OBS reads (StreamerModeTitle.txt, StreamerModeImage pictures)"));
    if (chosen.isEmpty())
        return;
    const QString native = QDir::toNativeSeparators(chosen);
    Prefs::Write(QStringLiteral("obs_folder"), native);
    Status(QStringLiteral("OBS files go to ") + native);
}

// Writes the title line and four numbered pictures with their thumbnails. A failed file does not
// stop the others; the first failure is the one returned, and an empty string means that all were
// written.
QString Broadcast::WriteObsFiles(const NetSession& session, const CatGamePtr& game, const QString& title)
{
    LAST_STEP("MainController.WriteObsFiles");
    const QDir folder(ObsFolder());
    if (folder.path().isEmpty())
        return {};
    QString failure = WriteWhole(folder.filePath(QStringLiteral("StreamerModeTitle.txt")),
        (StreamerTexts::TitleLine(session.PlayerTags, title) + QLatin1Char('\n')).toUtf8());
    QList<int> numbers;
    for (int number = 2; number <= kCatalogPictures; ++number)
        numbers.append(number);
    std::shuffle(numbers.begin(), numbers.end(), *QRandomGenerator::global());
    // Picture 1 is put in front after the shuffle, so it is tried first and takes slot 0, while 2
    // to 12 follow in random order.
    numbers.prepend(1);
    int n = 0;
    for (const int number : std::as_const(numbers)) {
        if (n >= kPictures)
            break;
        QImage picture;
        // The addresses are tried in order until one gives data that decodes as a picture.
        for (const QString& url : host.PictureUrls(game, number)) {
            int status = 0;
            const QByteArray bytes = Net::Fetch(url, status);
            if (status == 200 && !bytes.isEmpty() && picture.loadFromData(bytes))
                break;
            picture = QImage();
        }
        // A missing picture 1 still takes slot 0, as a title card; other missing numbers use no
        // slot. With 1 and 3 missing and the order 1, 7, 3, 9, 5, the slots hold the title card,
        // 7, 9 and 5.
        if (picture.isNull() && number != 1)
            continue;
        const QString problem = SaveObsPicture(folder.path(), n++, picture, title);
        if (failure.isEmpty())
            failure = problem;
    }
    // Slots left over get title cards, so no picture of the previous game stays in the folder. If
    // only 1 and 4 were found, n is 2 here and slots 2 and 3 are filled.
    while (n < kPictures) {
        const QString problem = SaveObsPicture(folder.path(), n++, QImage(), title);
        if (failure.isEmpty())
            failure = problem;
    }
    return failure;
}

// Writes slot n, with the title card standing in for a null picture. The thumbnail is made from
// the same picture, and is not written if the full one failed.
QString Broadcast::SaveObsPicture(const QString& folder, int n, const QImage& given, const QString& title)
{
    const QImage picture = given.isNull() ? StreamerTexts::TitleCard(title) : given;
    const QDir dir(folder);
    const QString problem = SavePng(dir.filePath(QStringLiteral("StreamerModeImage%1.png").arg(n)), picture);
    if (!problem.isEmpty())
        return problem;
    return SavePng(dir.filePath(QStringLiteral("StreamerModeImageThumb%1.png").arg(n)),
        StreamerTexts::Thumbnail(picture, n));
}
