#pragma once

// The thumbnails kept on this computer between runs: the SQLite file "thumbnails.sqlite" in the
// user data folder, one table `thumbs (url, data, saved_at)` keyed by the first candidate address of
// a game's first picture, each thumbnail a JPEG of quality 80 with the Unix time it was saved.
//
// Opened on first use; a failed open is latched for the run (until Clear), and every lookup and
// store then quietly does nothing. The setting `thumb_cache` "0" switches the cache off at once,
// without closing an open connection. Nothing here reports a failure to its caller except Clear and
// `Problem`. A cache file (or journal) that is not a regular file is never opened.
// User-interface thread only.

#include <QImage>
#include <QString>

#include <memory>

namespace SQLite {
class Database;
}

class ThumbCache {
public:
    static constexpr qint64 kKeepDays = 200; // older rows count as missing

    ThumbCache();
    ~ThumbCache();

    // The cache file, whether or not it exists.
    static QString File();

    // Makes sure the cache is open; true when it can be used now.
    bool Open();
    // Why the last open failed ("thumbnails.sqlite is not a regular file"); empty when it did not.
    QString Problem() const;
    // The thumbnail kept for the address if it is younger than 200 days; else a null picture.
    QImage Cached(const QString& url);
    // Whether a row for the address is younger than that many days; the picture is not read.
    bool HasFresh(const QString& url, qint64 maxAgeDays);
    // Keeps the thumbnail under the address with the current time; false when it was not kept (a
    // null picture, the cache off or unusable, a failed write).
    bool Store(const QString& url, const QImage& thumb);

    // Whole days since the last completed prefetch run (`thumbs_all_at`), or -1 for never.
    static qint64 AgeDays();

    // Closes the cache, deletes its file and forgets the last completed run. On failure the message
    // says why, and `thumbs_all_at` keeps its value; the next use opens the cache again either way.
    bool Clear(QString& message);

private:
    std::unique_ptr<SQLite::Database> db;
    bool failed = false;
    QString problem;
};
