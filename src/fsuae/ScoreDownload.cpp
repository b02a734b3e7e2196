/*
 * Fetches a game's listing, picks the files its entries ask for, compares them with the local
 * copies by MD5 and downloads those that differ. The requests run one after another, each waited
 * for in a local event loop. Files and listing are bounded by the shared limits, and a stop is
 * looked at after each request. Paths leave the listing only through SafeParts and DownloadTarget,
 * and the outcome gathers the counts from which the closing status text is made.
 */
#include "fsuae/ScoreDownload.h"

#include "core/HttpJob.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "core/NetTimings.h"
#include "fsuae/ScoreSync.h"

#include <QEventLoop>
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
    // A run that was cut short may have no downloads and no failures either, so it must not be
    // reported as up to date.
    const bool cut = outcome.overLimit || outcome.stopped;
    if (outcome.downloaded == 0 && outcome.failed == 0 && !cut) {
        return QStringLiteral("Score / save files: all %1 already up to date.").arg(outcome.wanted);
    }
    QString text
        = QStringLiteral("Downloaded %1 score / save file(s) for this game.").arg(outcome.downloaded);
    if (outcome.failed > 0)
        text += QStringLiteral(" %1 could not be downloaded.").arg(outcome.failed);
    if (outcome.overLimit)
        text += QStringLiteral(" The rest is over the limit of %1 MB and was left.")
                    .arg(ScoreLimits().mostBytes >> 20);
    else if (outcome.stopped)
        text += QStringLiteral(" The rest was cancelled.");
    return text;
}

struct Fetched {
    // Stays 0 when the request failed, was stopped or was never sent.
    int status = 0;
    QByteArray content;
    bool tooLong = false; // refused for passing the limit
};

// One GET through a job, waited for in a local loop that takes input only when a stop can end it.
Fetched FetchOne(const QString& url, qint64 limit, SyncStop* stop)
{
    Fetched fetched;
    // A stop that came before this call would not signal again for the new loop, so it is tested
    // first.
    if (stop && stop->Stopped())
        return fetched;
    const auto job = std::make_shared<HttpJob>();
    job->RequestHeader("Accept-Encoding", "identity");
    job->SetReplyLimit(limit);
    QEventLoop loop;
    QObject::connect(job.get(), &HttpJob::ContentReceived, &loop,
        [&](HttpJob*, const QString&, int status, const QByteArray& content) {
            fetched.status = status;
            fetched.content = content;
            loop.quit();
        });
    QObject::connect(job.get(), &HttpJob::Error, &loop, [&](HttpJob*, const QString& message) {
        // The refusal is known only by its text, so the limit here must be the very one given to
        // SetReplyLimit.
        fetched.tooLong = message == Net::TooLargeMessage(limit);
        loop.quit();
    });
    if (stop)
        QObject::connect(stop, &SyncStop::Stopping, &loop, &QEventLoop::quit);
    job->Send("GET", url, Net::FetchTimeout);
    loop.exec(stop ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // A stop can end the loop while the request is still under way, so the job is ended before the
    // result is returned.
    job->Stop();
    return fetched;
}

} // namespace

// One set for the whole program, handed out by reference so that a change reaches later calls.
// Uploads use its byte limit too.
DownloadLimits& ScoreLimits()
{
    static DownloadLimits limits;
    return limits;
}

DownloadOutcome DownloadScoreFiles(const QString& game, const QStringList& entries, const QString& saveFolder,
    SyncProgress& progress, SyncStop* stop)
{
    DownloadOutcome outcome;
    if (saveFolder.isEmpty())
        return outcome;
    progress.Show(QStringLiteral("Looking for score / save files..."), 0, 1);
    const Fetched answer = FetchOne(SyncUrl(game), ScoreLimits().listingBytes, stop);
    // Any status but 200 gives an unread listing, which is what later tells "could not reach" from
    // "none yet".
    const SyncListing listing = answer.status == 200 ? ParseListing(answer.content) : SyncListing();
    outcome.listed = listing.read;
    const QList<WantedFile> wanted = WantedOf(listing, entries);
    outcome.wanted = int(wanted.size());
    outcome.stopped = stop && stop->Stopped();
    outcome.overLimit = answer.tooLong || wanted.size() > ScoreLimits().mostFiles;
    // This comes before the test for an empty list: a stopped or refused listing also leaves
    // nothing wanted and would otherwise be reported as unreachable.
    if (outcome.stopped || outcome.overLimit) {
        progress.Hide();
        progress.Status(outcome.stopped
                ? QStringLiteral("Score / save files: cancelled.")
                : QStringLiteral("Score / save files: the listing of %1 is over the limit of %2 files; none "
                                 "were downloaded.")
                      .arg(SiteName())
                      .arg(ScoreLimits().mostFiles));
        return outcome;
    }
    if (wanted.isEmpty()) {
        progress.Hide();
        progress.Status(outcome.listed
                ? QStringLiteral("Score / save files: none on %1 for this game yet.").arg(SiteName())
                : QStringLiteral("Score / save files: could not reach %1.").arg(SiteName()));
        return outcome;
    }

    // The comparison is finished before the first download, so the progress can show the true
    // number of files to get.
    QList<QPair<WantedFile, QString>> fetches;
    for (const WantedFile& file : wanted) {
        // A refused path gives no parts, and DownloadTarget turns that into an empty target, so
        // both kinds of refusal are counted here.
        const QStringList parts = SafeParts(file.path);
        const QString target = DownloadTarget(saveFolder, parts);
        if (target.isEmpty()) {
            ++outcome.failed;
            continue;
        }
        const QString local = LocalDB::FileMD5(target, ScoreLimits().mostBytes);
        // A file listed without an MD5 never matches a local sum and is fetched on every run.
        if (local.isEmpty() || local.compare(file.md5, Qt::CaseInsensitive) != 0)
            fetches.append({file, target});
    }

    const int count = int(fetches.size());
    qint64 bytesLeft = ScoreLimits().mostBytes;
    for (int i = 0; i < count && !outcome.overLimit && !outcome.stopped; ++i) {
        progress.Show(
            QStringLiteral("Getting score / save files: %1 of %2...").arg(i + 1).arg(count), i, count);
        const auto& [file, target] = fetches[i];
        // The limit for each file is what the earlier ones left: after 40 MB of 64, the next may
        // have 24 MB. With nothing left no request is made and the file is marked too long, which
        // ends the loop. A file without an address gets status 0 and counts as failed.
        const Fetched fetched = file.url.isEmpty() || bytesLeft < 1 ? Fetched{0, {}, bytesLeft < 1}
                                                                    : FetchOne(file.url, bytesLeft, stop);
        outcome.stopped = stop && stop->Stopped();
        outcome.overLimit = fetched.tooLong;
        // A file that arrived whole is still written when a stop came in meanwhile; the loop then
        // ends at its condition.
        if (fetched.status == 200 && LocalDB::WriteAll(target, fetched.content)) {
            ++outcome.downloaded;
            // Only files that were written use up the allowance.
            bytesLeft -= fetched.content.size();
        } else if (!outcome.stopped && !outcome.overLimit) {
            ++outcome.failed;
        }
    }
    progress.Hide();
    progress.Status(DownloadResultText(outcome));
    return outcome;
}

} // namespace FSUAE
