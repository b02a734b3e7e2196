#pragma once

// The user's favourite games: one key per title (or per own configuration), kept in "favorites.txt" in
// the user data folder, one lower-cased key a line.

#include "catalogue/CatGame.h"

#include <QByteArray>
#include <QSet>
#include <QString>

// "local:" and the lower-cased name for an own configuration, else the lower-cased title name, else the
// lower-cased name; empty for no game.
QString FavKey(const CatGame* game);

class FavouriteSet {
public:
    explicit FavouriteSet(QString file);

    // Reads the file: a missing file gives an empty set; a failed read keeps the whole lines read before
    // the failure and marks the set, so that it is not written over the file it could not read.
    void Load();
    bool Loaded() const { return loaded; }
    bool ReadFailed() const { return readFailed; }

    bool Contains(const QString& key) const { return keys.contains(key); }
    // Adds the key when missing, else removes it; true when it was added. A set whose read failed first
    // tries the read again, so a passing failure loses nothing.
    bool Toggle(const QString& key);
    // Writes the whole set in one step, each key ended by CR LF; nothing is written while the file
    // could not be read. False when nothing was written.
    bool Save() const;

    const QSet<QString>& Keys() const { return keys; }
    static QSet<QString> Parse(const QByteArray& content);

private:
    QString file;
    QSet<QString> keys;
    bool loaded = false;
    bool readFailed = false;
};
