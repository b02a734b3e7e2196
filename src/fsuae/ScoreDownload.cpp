#include "fsuae/ScoreDownload.h"

#include "core/LocalDB.h"
#include "core/Net.h"
#include "fsuae/ScoreSync.h"

#include <QMap>

namespace FSUAE {

namespace {

struct WantedFile {
    QString path;
    QString md5;
    QString url;
};

// The wanted files by path, letter case aside; a later listing of a path replaces the earlier one.
QList<WantedFile> WantedOf(const SyncListing& listing, const QStringList& entries)
{
    QMap<QString, WantedFile> wanted;
    for (const ListedFile& file : listing.files) {
        if (ScoreWanted(file.path, entries))
            wanted.insert(
                file.path.toLower(), {file.path, file.md5, DownloadAddress(listing.base, file.path)});
    }
    return wanted.values();
}

QString DownloadResultText(const DownloadOutcome& outcome)
{
    if (outcome.downloaded == 0 && outcome.failed == 0) {
        return QStringLiteral("Score / save files: all %1 already up to date.").arg(outcome.wanted);
    }
    QString text
        = QStringLiteral("Downloaded %1 score / save file(s) for this game.").arg(outcome.downloaded);
    if (outcome.failed > 0)
        text += QStringLiteral(" %1 could not be downloaded.").arg(outcome.failed);
    return text;
}

} // namespace

DownloadOutcome DownloadScoreFiles(
    const QString& game, const QStringList& entries, const QString& saveFolder, SyncProgress& progress)
{
    DownloadOutcome outcome;
    if (saveFolder.isEmpty())
        return outcome;
    progress.Show(QStringLiteral("Looking for score / save files..."), 0, 1);
    int status = 0;
    const QByteArray body = Net::Fetch(SyncUrl(game), status);
    const SyncListing listing = status == 200 ? ParseListing(body) : SyncListing();
    outcome.listed = listing.read;
    const QList<WantedFile> wanted = WantedOf(listing, entries);
    outcome.wanted = int(wanted.size());
    if (wanted.isEmpty()) {
        progress.Hide();
        progress.Status(outcome.listed
                ? QStringLiteral("Score / save files: none on %1 for this game yet.").arg(SiteName())
                : QStringLiteral("Score / save files: could not reach %1.").arg(SiteName()));
        return outcome;
    }

    QList<QPair<WantedFile, QString>> fetches;
    for (const WantedFile& file : wanted) {
        const QStringList parts = SafeParts(file.path);
        const QString target = parts.isEmpty() ? QString() : ItemInside(saveFolder, parts, true);
        if (target.isEmpty()) {
            ++outcome.failed;
            continue;
        }
        const QString local = LocalDB::FileMD5(target);
        if (local.isEmpty() || local.compare(file.md5, Qt::CaseInsensitive) != 0)
            fetches.append({file, target});
    }

    const int count = int(fetches.size());
    for (int i = 0; i < count; ++i) {
        progress.Show(
            QStringLiteral("Getting score / save files: %1 of %2...").arg(i + 1).arg(count), i, count);
        const auto& [file, target] = fetches[i];
        int fileStatus = 0;
        const QByteArray content = file.url.isEmpty() ? QByteArray() : Net::Fetch(file.url, fileStatus);
        if (fileStatus == 200 && LocalDB::WriteAll(target, content))
            ++outcome.downloaded;
        else
            ++outcome.failed;
    }
    progress.Hide();
    progress.Status(DownloadResultText(outcome));
    return outcome;
}

} // namespace FSUAE
