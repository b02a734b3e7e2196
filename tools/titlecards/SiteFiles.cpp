/*
 * Turns the rows of a catalogue database into a folder of static files. Write goes through the
 * configurations once: each row may yield a configuration text from ConfigText and, the first time
 * its image name turns up, two pictures painted by Cards. Title ids gathered on the way become the
 * statistics file after the loop. Names from the database pass through Plain before they become
 * part of a path; a name it refuses skips that output, while a failed save ends the run with
 * false.
 */
#include "SiteFiles.h"

#include "Cards.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <set>

namespace SiteFiles {

namespace {

// A path part taken from the catalogue: one name, never a way out of the site.
bool Plain(const QString& part, bool folders)
{
    // The test for two dots looks at the text and not at path parts, so a name such as a..b is
    // refused too.
    if (part.isEmpty() || part.contains(QLatin1String("..")) || part.contains(QLatin1Char('\\'))
        || part.startsWith(QLatin1Char('/')))
        return false;
    return folders || !part.contains(QLatin1Char('/'));
}

// Gives the folder that groups pictures by first letter: turrican goes to T, while 1943 or a name
// starting with an accented letter goes to 0. The name must not be empty, which the Plain check in
// Write ensures.
QString Letter(const QString& name)
{
    const QChar first = name.front();
    return first.isLetter() && first.unicode() < 128 ? QString(first.toUpper()) : QStringLiteral("0");
}

bool Save(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Opening for writing only truncates an older file, so a rerun replaces its content. A short
    // write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool SavePicture(const QString& path, const QImage& picture)
{
    QDir().mkpath(QFileInfo(path).path());
    return picture.save(path, "PNG");
}

// Looks up one attribute of a title as text, preferring an option's label, then a number, then
// free text. The left join keeps values that have no option. Without a matching row the result is
// an empty string, which the title card leaves out.
QString TitleValue(SQLite::Database& db, qint64 titleId, const char* key)
{
    SQLite::Statement query(db,
        "SELECT COALESCE(o.label, CAST(v.value_int AS TEXT), v.value_text) FROM title_values v "
        "JOIN attributes a ON a.attribute_id = v.attribute_id "
        "LEFT JOIN attribute_options o ON o.option_id = v.option_id "
        "WHERE v.title_id = ? AND a.attr_key = ? LIMIT 1");
    query.bind(1, static_cast<int64_t>(titleId));
    query.bind(2, key);
    return query.executeStep() ? QString::fromStdString(query.getColumn(0).getString()) : QString();
}

// Made-up play counts for each title, in the service's order (all time, week, day, local, multiplayer,
// on stream), so that the plays column and the facts line have something to show.
bool SaveStats(const QString& path, const std::set<qint64>& titles)
{
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    for (const qint64 titleId : titles) {
        // Derived from the id, so reruns give the same numbers, from 40 to 999 for ids that are
        // not negative. Title 1 has 7919 % 960 = 239, so 279 in all, then 23, 3, 93, 139 and 13.
        const qint64 all = 40 + (titleId * 7919) % 960;
        counts[std::to_string(titleId)] = {all, all / 12, all / 90, all / 3, all / 2, all / 20};
    }
    // The inner pair starts with a string, so the JSON library reads the braces as an object with
    // one key and not as an array.
    const nlohmann::ordered_json stats = {{"titles", counts}};
    return Save(path, QByteArray::fromStdString(stats.dump()));
}

} // namespace

QString ConfigText(qint64 configId, const QString& imageName, const QString& displayName)
{
    QStringList lines{QStringLiteral("[fs-uae]"), QStringLiteral("# ") + displayName};
    // The display name alone decides between hard drive and floppies, and the match is
    // case-sensitive.
    const bool whd = displayName.contains(QLatin1String("WHD"));
    lines.append(QStringLiteral("amiga_model = ") + (whd ? QStringLiteral("A1200") : QStringLiteral("A500")));
    if (whd) {
        // The installed game as a folder below `Hard Drives`, which boots it.
        lines.append(QStringLiteral("hard_drive_0 = ") + imageName);
    } else {
        // The first disk in drive 0, which the Amiga boots from; every disk in the swap list.
        const QString first = imageName + QStringLiteral(" Disk 1.adf");
        lines.append(QStringLiteral("floppy_drive_0 = ") + first);
        lines.append(QStringLiteral("floppy_image_0 = ") + first);
        // The remainders of the id spread the optional lines over the configurations so that
        // different mixes occur. A floppy configuration with id 57 gets all of them: 57 is odd,
        // divisible by 3, and leaves 1 by 4 and 2 by 5.
        if (configId % 2 == 1)
            lines.append(QStringLiteral("floppy_image_1 = ") + imageName + QStringLiteral(" Disk 2.adf"));
    }
    lines.append(QStringLiteral("keyboard_key_p = action_pause"));
    if (configId % 3 == 0)
        lines.append(QStringLiteral("# rumble = watch 0x0100 1 # you lose a life"));
    if (configId % 4 == 1) {
        lines.append(QStringLiteral("line_doubling = 0"));
        lines.append(QStringLiteral("texture_filter = linear"));
    }
    if (configId % 5 == 2)
        lines.append(QStringLiteral("ntsc_mode = 1"));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool Write(const QString& catalogue, const QString& folder)
{
    try {
        // Opening read-only does not create a missing database; it throws, and the handler below
        // reports it.
        SQLite::Database db(catalogue.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement configs(db,
            "SELECT c.config_id, c.title_id, c.display_name, c.config_folder, c.config_file, c.image_name, "
            "t.name FROM configs c JOIN titles t ON t.title_id = c.title_id");
        const QDir site(folder);
        // Several configurations can share an image name; this set has its pictures drawn once,
        // with the title of the first row that brings it.
        QSet<QString> drawn;
        std::set<qint64> titles;
        while (configs.executeStep()) {
            const qint64 configId = configs.getColumn(0).getInt64();
            const qint64 titleId = configs.getColumn(1).getInt64();
            const QString display = QString::fromStdString(configs.getColumn(2).getString());
            const QString configFolder = QString::fromStdString(configs.getColumn(3).getString());
            const QString configFile = QString::fromStdString(configs.getColumn(4).getString());
            const QString image = QString::fromStdString(configs.getColumn(5).getString());
            const QString title = QString::fromStdString(configs.getColumn(6).getString());
            // Comes before the checks below, so a title is counted even when its files are
            // skipped.
            titles.insert(titleId);
            // The folder may be empty or nested. It is joined to the file name as it stands, so it
            // has to bring its own closing slash.
            if (Plain(configFile, false) && (configFolder.isEmpty() || Plain(configFolder, true))
                && !Save(site.filePath(QStringLiteral("configs/") + configFolder + configFile),
                    ConfigText(configId, image, display).toUtf8()))
                return false;
            // Skips only the pictures; the configuration text of this row has been dealt with
            // already.
            if (!Plain(image, false) || drawn.contains(image))
                continue;
            drawn.insert(image);
            const Cards::Game game{
                title, TitleValue(db, titleId, "year"), TitleValue(db, titleId, "publisher")};
            // For Turrican this gives game-images/T/Turrican/Turrican, to which the two endings
            // are added.
            const QString stem = QStringLiteral("game-images/") + Letter(image) + QLatin1Char('/') + image
                + QLatin1Char('/') + image;
            if (!SavePicture(site.filePath(stem + QStringLiteral(".png")), Cards::TitleCard(game))
                || !SavePicture(site.filePath(stem + QStringLiteral("_02.png")), Cards::ScreenCard(game)))
                return false;
        }
        // Has to wait for the end of the loop, when the set of titles is complete.
        if (!SaveStats(site.filePath(QStringLiteral("stats/stats.json")), titles))
            return false;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "titlecards: %s\n", failure.what());
        return false;
    }
    return true;
}

} // namespace SiteFiles
