#pragma once

// The catalogue's games laid out for passes over all of them: the search texts in one buffer, and per
// attribute the values of every game in flat arrays, options and integers numbered by slot. Matching and
// counting walk these arrays instead of each game's own objects. Built from the games when first needed;
// a part for an attribute is built the first time a filter or a count needs that attribute.

#include "catalogue/CatGame.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <list>
#include <memory>
#include <optional>
#include <vector>

// Per game, how many of the active filter states it fails (told apart up to 2) and, when it fails one,
// that state's attribute: a game passes every state but one attribute's when it fails none, or only that
// one. Made for one set of states, named by their key.
struct CatalogPasses {
    QList<qint64> key;
    std::vector<quint8> failures;
    std::vector<qint64> failed;

    bool PassesAllBut(qsizetype game, qint64 attributeId) const
    {
        return failures[game] == 0 || (failures[game] == 1 && failed[game] == attributeId);
    }
};

class CatalogIndex {
public:
    // The values of one attribute for every game, by the game's position.
    struct Column {
        std::vector<quint8> present; // the game has an entry for the attribute
        std::vector<qint32> optStart; // the game's options are optSlot[optStart[i] .. optStart[i + 1])
        std::vector<qint32> optSlot; // the slot of each option value
        std::vector<qint64> slotOption; // the option id of each slot
        std::vector<qint32> intStart; // likewise for the integers
        std::vector<qint64> ints; // the integer values
        std::vector<qint32> intSlot; // the slot of each integer's value
        std::vector<qint64> slotInt; // the value of each slot
        std::vector<qint64> maxInt; // CatValues::MaxInt of each game
    };

    explicit CatalogIndex(const QList<CatGamePtr>& games);

    // Whether the index was built from exactly these games, in this order.
    bool Covers(const QList<CatGamePtr>& games) const;

    qsizetype Size() const { return qsizetype(games.size()); }
    const CatGame* Game(qsizetype index) const { return games[index]; }

    const Column& ColumnFor(qint64 attributeId);

    // Per game, whether its search text holds every word (without regard to case). The answers for the
    // last few word lists asked are kept; words that hold all of an earlier list's words are looked for
    // only in the texts that held those. An answer stays valid until the next call.
    const std::vector<quint8>& WordPass(const QStringList& words);

    // The positions a count pass walks, in its order (the versions of a title together when counting by
    // title): the games with every word, in the set (none: every game), failing at most one state of
    // the passes. Made after the passes; the answer for the last pass asked is kept, as each attribute's
    // count walks the same games.
    const std::vector<qint32>& CountWalk(
        const QStringList& words, const std::optional<QSet<const CatGame*>>& allowed, bool byTitle);

    // The games' positions with the versions of a title together, and each game's title as a number.
    const std::vector<qint32>& TitleOrder() const { return titleOrder; }
    qint32 TitleOf(qsizetype index) const { return titleOf[index]; }

    // The passes for the filter states last asked about; the catalogue fills it when its states change.
    CatalogPasses passes;

private:
    void BuildTexts();
    // Per game, whether the set holds it. The answer for the last set asked is kept: the count passes of
    // one list mostly ask with the very same set, whatever the search words.
    const std::vector<quint8>& AllowPass(const QSet<const CatGame*>& allowed);

    QList<CatGamePtr> built; // the list built from, kept shared so that a change to it detaches
    std::vector<const CatGame*> games;
    std::vector<qint32> titleOrder;
    std::vector<qint32> titleOf;
    QHash<qint64, std::shared_ptr<Column>> columns;

    struct WordResult {
        QStringList words;
        std::vector<quint8> pass;
    };
    // The narrowest kept answer that every game with these words is among; null when none is.
    const WordResult* Narrowable(const QList<QByteArray>& needles) const;
    void FindEverywhere(const QStringList& words, std::vector<quint8>& pass);
    void FindAmong(const QList<QByteArray>& needles, std::vector<quint8>& pass) const;

    bool textsBuilt = false;
    QByteArray texts; // lower-case UTF-8 search texts, each followed by a zero byte
    std::vector<qint32> starts; // where each game's text starts; one more at the end
    std::list<WordResult> wordResults; // the latest first
    std::optional<QSet<const CatGame*>> allowFor;
    std::vector<quint8> allowPass;

    struct WalkKey {
        QStringList words;
        std::optional<QSet<const CatGame*>> allowed;
        bool byTitle = false;
        QList<qint64> passes;
        bool operator==(const WalkKey&) const = default;
    };
    std::optional<WalkKey> walkFor;
    std::vector<qint32> walk;
};
