/*
 * Holds the path and address rules shared by score downloads and uploads. Paths from outside are
 * split and checked as text first, then followed on disk part by part, comparing real places so
 * that links are seen through. Other functions build the service's addresses, read its listing,
 * and choose the save folder a start uses.
 */
#include "fsuae/ScoreSync.h"

#include "core/JsonRead.h"
#include "core/Net.h"
#include "core/WebBase.h"
#include "fsuae/BootRom.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/Folders.h"
#include "fsuae/StateMedia.h"
#include "fsuae/SyncProgress.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace FSUAE {

namespace {

QString UrlComponent(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool SyncPartRefused(const QString& part)
{
    return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")
        || part.contains(QLatin1Char(':')) || part.contains(QLatin1Char('\\'));
}

// The item's real place, when it and everything on its way exist.
QString RealPlace(const QString& item)
{
    return QFileInfo(item).canonicalFilePath();
}

bool RealPlaceInside(const QString& realFolder, const QString& item)
{
    // The added "/" keeps a neighbour such as "saves2" from passing as inside "saves". The folder
    // itself does not count as inside, and an item that does not exist has no real place and
    // fails.
    const QString real = RealPlace(item);
    return !real.isEmpty() && real.startsWith(realFolder + QLatin1Char('/'));
}

} // namespace

QString SyncPathUrl(const QString& game, const QString& path)
{
    // Each value is encoded before joining, so an "&" or "=" in a game's name cannot split the
    // query.
    QString query = QStringLiteral("game=") + UrlComponent(game);
    if (!path.isEmpty())
        query += QStringLiteral("&path=") + UrlComponent(path);
    return Net::ServiceUrl(QStringLiteral("/api/stream_sync.php?") + Net::PackQuery(query));
}

QString SyncUrl(const QString& game)
{
    return SyncPathUrl(game, QString());
}

bool ScoreWanted(const QString& listedPath, const QStringList& entries)
{
    const QString path = listedPath.toLower();
    for (const QString& raw : entries) {
        QString entry = raw.toLower();
        // The entry "Scores/" becomes "scores" and matches "scores" and "scores/a.dat", but not
        // "scores2/a.dat".
        while (entry.endsWith(QLatin1Char('/')))
            entry.chop(1);
        // An entry of nothing but "/" ends up empty here and asks for nothing.
        if (entry.isEmpty())
            continue;
        if (path == entry || path.startsWith(entry + QLatin1Char('/')))
            return true;
    }
    return false;
}

QStringList SafeParts(const QString& path)
{
    if (path.startsWith(QLatin1Char('/')))
        return {};
    const QStringList parts = path.split(QLatin1Char('/'));
    // Splitting keeps empty parts, so an empty path, a doubled "/" and a trailing "/" are refused
    // here as well.
    if (std::any_of(parts.begin(), parts.end(), SyncPartRefused))
        return {};
    return parts;
}

QString EncodedPath(const QString& path)
{
    QStringList parts = path.split(QLatin1Char('/'));
    for (QString& part : parts)
        part = UrlComponent(part).replace(QLatin1Char('+'), QLatin1String("%20"));
    return parts.join(QLatin1Char('/'));
}

QString GameSaveFolder(const QString& game, bool network)
{
    return ChildOf(SaveStatesFolder(), StatePrefix(network) + SafeName(game));
}

QString StartSaveFolder(const QString& game, const QString& text, bool network)
{
    // The boot ROM is looked for in the composed configuration, not in the game's text alone.
    if (!network || !BootRomMapped(ComposeConfig(game, text, {}, true)))
        return GameSaveFolder(game, network);
    return ChildOf(SaveStatesFolder(), BootRomStateFolderName(game));
}

QString DownloadTarget(const QString& folder, const QStringList& parts)
{
    // Tested before ItemInside, which creates folders: a refused saved state leaves no new folders
    // behind.
    if (parts.isEmpty() || StateFileName(parts.last()))
        return {};
    return ItemInside(folder, parts, true);
}

QString ItemInside(const QString& folder, const QStringList& parts, bool make)
{
    // The folder must exist before its real place is asked for, since a missing one has none.
    if (folder.isEmpty() || parts.isEmpty() || (make && !QDir().mkpath(folder)))
        return {};
    const QString realFolder = RealPlace(folder);
    if (realFolder.isEmpty())
        return {};
    QString item = folder;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        item += QLatin1Char('/') + parts[i];
        const QFileInfo info(item);
        const bool last = i + 1 == parts.size();
        // A link whose target is missing does not count as existing, so links are asked for
        // separately; such a link has no real place and is refused.
        if (info.isSymLink() || info.exists()) {
            // Each existing step is checked before going deeper, so no folder is created beyond a
            // link that leads out. Only the last part may be a file.
            if (!RealPlaceInside(realFolder, item) || (!last && !info.isDir()))
                return {};
        } else if (!last && (!make || !QDir().mkdir(item))) {
            return {};
        }
    }
    return item;
}

SyncListing ParseListing(const QByteArray& body)
{
    SyncListing listing;
    const auto json = JsonRead::Parse(body.toStdString());
    if (json.is_discarded() || !json.is_object())
        return listing;
    const auto files = json.find("files");
    if (files == json.end() || !files->is_array())
        return listing;
    // Set as soon as the array is found, so an empty listing still counts as answered.
    listing.read = true;
    const auto base = json.find("base");
    if (base != json.end() && base->is_string())
        listing.base = QString::fromStdString(base->get<std::string>());
    for (const auto& file : *files) {
        const auto path = file.is_object() ? file.find("path") : file.end();
        if (!file.is_object() || path == file.end() || !path->is_string())
            break;
        const auto md5 = file.find("md5");
        // A missing MD5 is kept as empty text and does not end the reading.
        listing.files.append({QString::fromStdString(path->get<std::string>()),
            md5 != file.end() && md5->is_string() ? QString::fromStdString(md5->get<std::string>())
                                                  : QString()});
    }
    return listing;
}

QString DownloadAddress(const QString& base, const QString& path)
{
    if (!Net::IsWebAddress(base))
        return {};
    // Nothing is put between the two, so the base has to bring its own "/" at the end.
    return base + EncodedPath(path);
}

QString SiteName()
{
    const QString host = QUrl(Net::SiteBase()).host();
    // An address from which no host can be read is shown whole.
    return host.isEmpty() ? Net::SiteBase() : host;
}

int ProgressPercent(int done, int total)
{
    if (total < 1)
        return 0;
    // The product is taken in 64 bits: 30,000,000 * 100 would overflow an int. 1 of 3 gives 33,
    // and more done than the total stays at 100.
    return int(std::min<qint64>(100, qint64(done) * 100 / total));
}

} // namespace FSUAE
