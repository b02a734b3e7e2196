/*
 * Keeps a set of lower-cased keys in step with a text file without losing what either side holds.
 * Load fills the set and notes a failed read; while that mark stands, Save refuses to write, and
 * Toggle tries the file again and records its changes. Once a read succeeds, ReadAgain replays
 * those changes over the file's keys.
 */
#include "mainwindow/results/Favourites.h"

#include "core/LocalDB.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

QString FavKey(const CatGame* game)
{
    if (!game)
        return {};
    if (!game->LocalPath.isEmpty())
        return QStringLiteral("local:") + game->Name.toLower();
    return (game->TitleName.isEmpty() ? game->Name : game->TitleName).toLower();
}

FavouriteSet::FavouriteSet(QString file)
    : file(std::move(file))
{
}

QSet<QString> FavouriteSet::Parse(const QByteArray& content)
{
    static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\r|\n"));
    QSet<QString> parsed;
    const QString text = QString::fromUtf8(content);
    for (const QStringView line : QStringView(text).split(kLineEnd)) {
        const QStringView key = line.trimmed();
        if (!key.isEmpty())
            parsed.insert(key.toString().toLower());
    }
    return parsed;
}

void FavouriteSet::Load()
{
    keys.clear();
    toggledUnread.clear();
    loaded = true;
    readFailed = false;
    unread.clear();
    if (!QFileInfo::exists(file))
        return;
    QByteArray content;
    if (!LocalDB::ReadFile(file, content, kMostFile, &unread)) {
        readFailed = true;
        // Cuts off a last line that may be incomplete: "a\r\nbc" gives end 2 and keeps "a\r\n".
        // Without a line end, end is -1 and nothing is kept.
        const qsizetype end = std::max(content.lastIndexOf('\n'), content.lastIndexOf('\r'));
        content.truncate(end + 1);
    }
    keys = Parse(content);
}

void FavouriteSet::ReadAgain()
{
    // Copied first because Load empties both.
    const QSet<QString> before = keys;
    const QHash<QString, bool> toggled = toggledUnread;
    Load();
    if (readFailed) {
        keys = before;
        toggledUnread = toggled;
        return;
    }
    for (auto entry = toggled.cbegin(); entry != toggled.cend(); ++entry) {
        if (entry.value())
            keys.insert(entry.key());
        else
            keys.remove(entry.key());
    }
}

bool FavouriteSet::Toggle(const QString& key)
{
    if (readFailed)
        ReadAgain();
    // remove() is true when the key was there, so one call both tests and takes it out.
    const bool added = !keys.remove(key);
    if (added)
        keys.insert(key);
    if (readFailed)
        toggledUnread.insert(key, added);
    return added;
}

bool FavouriteSet::Save(QString* failure) const
{
    if (readFailed) {
        if (failure)
            *failure = unread + QStringLiteral(", so it is not written over");
        return false;
    }
    QByteArray text;
    for (const QString& key : keys)
        text += key.toUtf8() + "\r\n";
    return LocalDB::WriteAll(file, text, failure);
}
