/*
 * Stores thumbnails as JPEG rows in a single SQLite table over a connection opened on demand.
 * Cached, HasFresh and Store each go through Open first and turn a database exception into a miss
 * or a false. The stamp of the last complete prefetch lives in the preferences, not in the
 * database, so AgeDays needs no open cache, and Clear has to reset both places.
 */
#include "mainwindow/thumbs/ThumbCache.h"

#include "core/Clock.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {

constexpr double kSecondsPerDay = 86'400;

bool CacheSwitchedOff()
{
    // Read anew at each call; a setting never written counts as on, and just the exact text "0"
    // switches off.
    return Prefs::Read(QStringLiteral("thumb_cache"), QStringLiteral("1")) == QLatin1String("0");
}

} // namespace

ThumbCache::ThumbCache() = default;
ThumbCache::~ThumbCache() = default;

QString ThumbCache::File()
{
    return QDir(LocalDB::DataFolder()).filePath(QStringLiteral("thumbnails.sqlite"));
}

bool ThumbCache::Open()
{
    // Tested before the open connection, so that the switch also stops a cache already in use.
    if (CacheSwitchedOff())
        return false;
    if (db)
        return true;
    if (failed)
        return false;
    try {
        auto opened = LocalDB::OpenDatabase(File(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        opened->exec("CREATE TABLE IF NOT EXISTS thumbs (url TEXT PRIMARY KEY, data BLOB, saved_at INTEGER)");
        // Taken over only once the table statement has succeeded: a non-null db therefore means
        // that the table exists.
        db = std::move(opened);
        return true;
    } catch (const std::exception& failure) {
        failed = true;
        problem = QString::fromUtf8(failure.what());
        db.reset();
        return false;
    }
}

QString ThumbCache::Problem() const
{
    return failed ? problem : QString();
}

QImage ThumbCache::Cached(const QString& url)
{
    if (!Open())
        return {};
    try {
        SQLite::Statement query(*db, "SELECT data FROM thumbs WHERE url = ? AND saved_at > ?");
        query.bind(1, url.toStdString());
        // 200 days are 17,280,000 seconds; a row saved exactly that long ago already counts as
        // missing.
        query.bind(2, Net::UnixNow() - double(kKeepDays) * kSecondsPerDay);
        if (!query.executeStep())
            return {};
        const SQLite::Column data = query.getColumn(0);
        if (data.isNull() || data.getBytes() <= 0)
            return {};
        // The byte array only points into the statement's memory, so the picture must be decoded
        // while the query is alive. Data that cannot be decoded gives a null picture, the same as
        // a miss.
        return QImage::fromData(
            QByteArray::fromRawData(static_cast<const char*>(data.getBlob()), data.getBytes()));
    } catch (const std::exception&) {
        return {};
    }
}

bool ThumbCache::HasFresh(const QString& url, qint64 maxAgeDays)
{
    if (!Open())
        return false;
    try {
        SQLite::Statement query(*db, "SELECT 1 AS x FROM thumbs WHERE url = ? AND saved_at > ?");
        query.bind(1, url.toStdString());
        query.bind(2, Net::UnixNow() - double(maxAgeDays * qint64(kSecondsPerDay)));
        return query.executeStep();
    } catch (const std::exception&) {
        return false;
    }
}

bool ThumbCache::Store(const QString& url, const QImage& thumb)
{
    if (thumb.isNull() || !Open())
        return false;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!thumb.save(&buffer, "JPEG", 80) || jpeg.isEmpty())
        return false;
    try {
        // The address is the primary key, so storing it again replaces the row and restarts its
        // age.
        SQLite::Statement insert(*db, "INSERT OR REPLACE INTO thumbs (url, data, saved_at) VALUES (?, ?, ?)");
        insert.bind(1, url.toStdString());
        insert.bind(2, jpeg.constData(), int(jpeg.size()));
        insert.bind(3, Net::UnixNow());
        return insert.exec() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

qint64 ThumbCache::AgeDays()
{
    const QString stamp = Prefs::Read(QStringLiteral("thumbs_all_at"), QString()).trimmed();
    // The leading number of the text; none reads as 0.
    qsizetype end = 0;
    while (end < stamp.size()
        && (stamp[end].isDigit() || stamp[end] == QLatin1Char('.')
            || (end == 0 && (stamp[end] == QLatin1Char('-') || stamp[end] == QLatin1Char('+')))))
        ++end;
    // "1700000000x" reads as 1700000000, while "1.2.3" is no number, gives 0 and so counts as
    // never.
    const double at = stamp.left(end).toDouble();
    if (at <= 0)
        return -1;
    // Part days are cut off: 181.9 days give 181, still below the 182 at which the prefetch
    // rebuilds everything.
    return qint64((Net::UnixNow() - at) / kSecondsPerDay);
}

bool ThumbCache::Clear(QString& message)
{
    // The connection has to go first, as Windows does not delete a file that SQLite holds open.
    // Lifting the latch lets the next use try again.
    db.reset();
    failed = false;
    QFile file(File());
    if (file.exists() && !file.remove()) {
        message = file.errorString();
        return false;
    }
    // Reached only when the file is gone; after a failed removal the thumbnails, and so their
    // stamp, still stand.
    Prefs::Write(QStringLiteral("thumbs_all_at"), QString());
    return true;
}
