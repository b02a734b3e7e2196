#pragma once

// The user's favourite games: one key per title (or per own configuration), kept in "favorites.txt" in
// the user data folder, one lower-cased key a line.

#include "catalogue/CatGame.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

// "local:" and the lower-cased name for an own configuration, else the lower-cased title name, else the
// lower-cased name; empty for no game.
QString FavKey(const CatGame* game);

class FavouriteSet {
public:
    // The largest file read: tens of thousands of keys are a few MB.
    static constexpr qint64 kMostFile = qint64(16) << 20;

    explicit FavouriteSet(QString file);

    // Reads the file in place of the set in memory: a missing file gives an empty set; a failed read keeps
    // the whole lines read before the failure and marks the set, so that it is not written over the file
    // it could not read.
    void Load();
    bool Loaded() const { return loaded; }
    bool ReadFailed() const { return readFailed; }

    bool Contains(const QString& key) const { return keys.contains(key); }
    // Adds the key when missing, else removes it; true when it was added. While the file could not be
    // read, each toggle first reads it again; once that succeeds, the toggles made meanwhile are applied
    // to what was read, so that neither the file nor those toggles are lost.
    bool Toggle(const QString& key);
    // Writes the whole set in one step, each key ended by CR LF; nothing is written while the file
    // could not be read (or was too large to read). False when nothing was written (the old file stays
    // whole), with the reason, which names the file, in `failure` when given.
    bool Save(QString* failure = nullptr) const;

    const QSet<QString>& Keys() const { return keys; }
    static QSet<QString> Parse(const QByteArray& content);

private:
    void ReadAgain();

    QString file;
    QSet<QString> keys;
    QHash<QString, bool> toggledUnread; // key → whether it was added, for toggles while the file was unread
    bool loaded = false;
    bool readFailed = false;
    QString unread; // why the file could not be read
};
