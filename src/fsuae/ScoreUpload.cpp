/*
 * Sends a game's local score files that differ from the service's copies. The entries are walked
 * into relative paths, each path is compared with the listing by MD5, and the changed ones are
 * uploaded one by one with the ticket. Every path is resolved again through ItemInside when it is
 * compared and when it is sent, since the folder may change in between. Requests run in sequence,
 * and one failed file does not stop the others.
 */
#include "fsuae/ScoreUpload.h"

#include "core/LocalDB.h"
#include "core/Net.h"
#include "fsuae/ScoreDownload.h"
#include "fsuae/ScoreSync.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace FSUAE {

namespace {

QStringList WalkParts(const QString& relativePath)
{
    // Empty parts are dropped, so an entry such as "scores/" still names its folder. Parts like
    // ".." stay in; ItemInside judges them by their real place.
    return relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The regular file the relative path names inside the folder; none when it is gone, is no regular
// file, or lies outside.
QString UploadFileAt(const QString& saveFolder, const QString& relativePath)
{
    const QString item = ItemInside(saveFolder, WalkParts(relativePath), false);
    return !item.isEmpty() && QFileInfo(item).isFile() ? item : QString();
}

// The service's files of the game by lower-cased path: their MD5s. Whatever could not be read is
// missing.
QHash<QString, QString> ServerSums(const QString& game)
{
    QHash<QString, QString> sums;
    int status = 0;
    const QByteArray body = Net::Fetch(SyncUrl(game), status);
    // Without a listing the sums stay empty, so every collected file then counts as changed and is
    // sent.
    if (status != 200)
        return sums;
    for (const ListedFile& file : ParseListing(body).files)
        sums.insert(file.path.toLower(), file.md5);
    return sums;
}

QStringList ChangedFiles(
    const QString& saveFolder, const QStringList& collected, const QHash<QString, QString>& sums)
{
    QStringList changed;
    for (const QString& path : collected) {
        const QString file = UploadFileAt(saveFolder, path);
        const auto listed = sums.constFind(path.toLower());
        // A file that has vanished since it was collected counts as changed, and the sending loop
        // then reports it as failed.
        const bool same = listed != sums.constEnd() && !file.isEmpty()
            && LocalDB::FileMD5(file, ScoreLimits().mostBytes).compare(*listed, Qt::CaseInsensitive) == 0;
        if (!same)
            changed.append(path);
    }
    return changed;
}

} // namespace

// Walks an item depth first and adds the relative path of each regular file. The real folder must
// be given in canonical form, since it is compared with canonical paths.
void CollectScoreFiles(
    const QString& item, const QString& relativePath, QStringList& paths, const QString& realFolder)
{
    const QFileInfo info(item);
    // Linked folders are not walked, which also keeps a link to a parent folder from recursing
    // without end. A linked folder falls through to the file test and is left out there.
    if (info.isDir() && !info.isSymLink()) {
        const QStringList names = QDir(item).entryList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& name : names) {
            // The listing includes hidden items, but names that begin with "." are skipped. The
            // test applies to what lies below an entry, not to the entry itself.
            if (!name.startsWith(QLatin1Char('.')))
                CollectScoreFiles(item + QLatin1Char('/') + name, relativePath + QLatin1Char('/') + name,
                    paths, realFolder);
        }
        return;
    }
    // Once the list is full the walk still goes on but adds nothing more.
    if (paths.size() >= kMaxScoreFiles || !info.isFile())
        return;
    // A link to a file is taken only when its target lies inside the save folder.
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty() && real.startsWith(realFolder + QLatin1Char('/')) && QFileInfo(real).isFile())
        paths.append(relativePath);
}

UploadOutcome UploadScoreFiles(const QString& game, const QStringList& entries, const QString& saveFolder,
    const QByteArray& ticket, SyncProgress& progress)
{
    UploadOutcome outcome;
    if (entries.isEmpty())
        return outcome;
    // A game without entries ends silently above; the sign-in message appears only when there
    // could be something to send.
    if (ticket.isEmpty()) {
        progress.Status(QStringLiteral("Score / save files were not sent: sign in with Twitch first."));
        return outcome;
    }
    const QString realFolder = QFileInfo(saveFolder).canonicalFilePath();
    if (saveFolder.isEmpty() || realFolder.isEmpty() || !QFileInfo(realFolder).isDir())
        return outcome;

    QStringList collected;
    for (const QString& entry : entries) {
        const QString item = ItemInside(saveFolder, WalkParts(entry), false);
        // ItemInside also returns the path of a missing last item, so existence is tested
        // separately.
        if (!item.isEmpty() && QFileInfo::exists(item))
            CollectScoreFiles(item, entry, collected, realFolder);
    }
    // Set only after the early ways out, so it stays false when the service was not contacted.
    outcome.asked = true;
    const QStringList changed = ChangedFiles(saveFolder, collected, ServerSums(game));
    outcome.changed = int(changed.size());
    // This is also reached when the entries led to no files at all.
    if (changed.isEmpty()) {
        progress.Status(QStringLiteral("Stream sync: the score / save files of %1 are unchanged.").arg(game));
        return outcome;
    }

    QString lastFailure;
    const int count = outcome.changed;
    for (int i = 0; i < count; ++i) {
        progress.Show(
            QStringLiteral("Sending score / save files: %1 of %2...").arg(i + 1).arg(count), i, count);
        const QString& path = changed[i];
        QByteArray content;
        const QString file = UploadFileAt(saveFolder, path);
        // A file that is gone or cannot be read within the byte limit counts as failed, and the
        // loop goes on with the next one.
        if (file.isEmpty() || !LocalDB::ReadFile(file, content, ScoreLimits().mostBytes)) {
            ++outcome.failed;
            continue;
        }
        int status = 0;
        // Taking the last part needs a list that is not empty. The check above ensures it, because
        // ItemInside gives none for a path without parts.
        const QByteArray answer = Net::UploadAuth(SyncPathUrl(game, path), QStringLiteral("file"),
            WalkParts(path).constLast(), content, "Pelloquin-Ticket " + ticket, status);
        if (status == 200) {
            ++outcome.sent;
        } else {
            ++outcome.failed;
            // Only the latest refusal is kept, cut to 120 characters to fit the status text. Files
            // that failed before sending leave it untouched, so it can be empty.
            lastFailure = QString::fromUtf8(answer).left(120);
        }
    }
    progress.Hide();
    if (outcome.failed == 0) {
        progress.Status(QStringLiteral("Stream sync: sent %1 changed score / save file(s) of %2 to %3.")
                            .arg(outcome.sent)
                            .arg(game, SiteName()));
    } else {
        progress.Status(
            QStringLiteral("Sent %1, %2 failed: %3").arg(outcome.sent).arg(outcome.failed).arg(lastFailure));
    }
    return outcome;
}

} // namespace FSUAE
