#pragma once

// One playable configuration of the catalogue with its title's data, and the attribute values of a game.

#include "catalogue/CatIntList.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// The values of one game for one attribute: options, integers and texts, in the order they were read.
// A yes/no attribute holds 1 for yes and 0 for no in Ints.
struct CatValues {
    CatIntList Opts;
    CatIntList Ints;
    QStringList Texts;

    // The largest of Ints, counting from 0: 0 when there is none or all are 0 or negative.
    qint64 MaxInt() const;
};

// A game's values by attribute id: its title's values, then the configuration's own, each attribute in
// the order it was first added. The title's part is shared by all versions of the title rather than
// copied; a version that adds to an attribute of its title gets a copy of its own first.
class CatValueMap {
public:
    // The values stored for the id; null when there are none.
    const CatValues* Find(qint64 attributeId) const;
    // The values stored for the id, made empty first when there are none. The reference stays valid
    // until another attribute is added.
    CatValues& Entry(qint64 attributeId);
    // Puts the title's values in front of this map's own. The title's map must have none inherited.
    void Inherit(const CatValueMap& title);
    // Room for this many attributes of the map's own.
    void Reserve(qsizetype count) { own.reserve(count); }

    qsizetype Count() const { return inherited.size() + own.size(); }
    bool IsEmpty() const { return Count() == 0; }
    qint64 IdAt(qsizetype index) const { return SlotAt(index).id; }
    const CatValues& At(qsizetype index) const { return SlotAt(index).values; }
    // How many of the first entries are the title's, shared with its other versions.
    qsizetype InheritedCount() const { return inherited.size(); }
    qsizetype OwnCount() const { return own.size(); }

private:
    struct Slot {
        qint64 id = 0;
        CatValues values;
    };
    const Slot& SlotAt(qsizetype index) const
    {
        return index < inherited.size() ? inherited.at(index) : own.at(index - inherited.size());
    }

    QList<Slot> inherited; // shared with the title; never written through this map
    QList<Slot> own;
};

// One configuration (version) of a game. String fields are empty and numbers 0 unless the load sets them.
struct CatGame {
    qint64 ConfigID = 0;
    qint64 TitleID = 0;
    QString Name; // the configuration's display name
    QString TitleName; // its title's name
    QString SortName; // the title's sort name, else Name; as read, not lower-cased
    QString Folder; // relative folder of the configuration file, such as "single-player/"
    QString FileName; // the configuration file's name
    QString Notes;
    QString ImageName; // base name of the picture files; empty = no pictures
    QString ImageBase; // address prefix of this game's pictures; empty = the catalogue's templates
    qint64 PictureCount = -1; // -1: the catalogue's default count
    CatValueMap Values; // attribute id to values: the title's first, then the configuration's own
    QString SearchText; // lower-case words a search looks in
    QString Modified; // when the configuration last changed; empty when unknown
    QString LocalPath; // the file of an own configuration; empty for catalogue games

    const CatValues* ValuesFor(qint64 attributeId) const { return Values.Find(attributeId); }
    CatValues& Entry(qint64 attributeId) { return Values.Entry(attributeId); }
};

using CatGamePtr = QSharedPointer<CatGame>;
