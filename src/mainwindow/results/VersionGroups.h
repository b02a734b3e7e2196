#pragma once

// The versions of a title among the listed games: grouping by title, the order of the versions within a
// group, and the version that stands for the group.

#include "catalogue/CatGame.h"
#include "mainwindow/results/ListedGame.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>

#include <functional>

// The configuration id the user chose for a title; 0 when none.
using ChosenVersion = std::function<qint64(qint64 titleId)>;

// The setting "ver_" + title id, read as a number: its leading decimal part, 0 when it has none.
qint64 ChosenVersionSetting(qint64 titleId);
// The same answers from the settings as they are now, read in one step: a refresh asks for every
// title listed.
ChosenVersion ChosenVersionsNow();

// The groups of the games last grouped: title id to the title's versions, highest version score first
// and equal scores in the order they were listed.
class VersionGroups {
public:
    bool IsEmpty() const { return spans.isEmpty(); }
    bool Has(qint64 titleId) const;
    // The group's versions; empty when the title has no group.
    QList<CatGamePtr> Of(qint64 titleId) const;
    qsizetype CountOf(qint64 titleId) const;

    // Groups the listed games anew and gives one entry per title, in the order of the titles' first
    // games: the version chosen for the title when it is listed, else the first of the highest score.
    // The listed games point into `from`, which the groups share instead of holding each game. When
    // every listed game has facts of `facts`, the groups are found by its title numbers.
    QList<ListedGame> Group(const QList<CatGamePtr>& from, const QList<ListedGame>& listed,
        const ChosenVersion& chosen, QSharedPointer<const GameFacts> facts = {});

private:
    struct Span {
        qint32 start = 0;
        qint32 count = 0;
    };
    // The title's group; -1 when it has none.
    qint32 GroupOf(qint64 titleId) const;

    QList<CatGamePtr> from; // the list the games were grouped from
    QList<qint32> versions; // positions in it of the versions of each group one after another
    QList<Span> spans; // by group
    QSharedPointer<const GameFacts> facts; // set when groups are found by title number
    QList<qint32> groupOfNumber; // by the facts' title number
    QHash<qint64, qint32> groupOfId; // by title id, without facts
};

// Grouping of plain games, the facts when given supplying the version scores.
QList<CatGamePtr> GroupVersions(const QList<CatGamePtr>& games, VersionGroups& versions,
    const ChosenVersion& chosen, const GameFacts* facts = nullptr);

// The version whose configuration id is the chosen one, else the first of the highest score.
CatGamePtr PreferredVersion(const QList<CatGamePtr>& group, qint64 chosen);

// The game's group when versions are grouped and its title has one; else the game alone (nothing for
// no game).
QList<CatGamePtr> VersionsOf(const CatGamePtr& game, bool grouped, const VersionGroups* versions);
