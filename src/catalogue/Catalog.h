#pragma once

// The whole game catalogue in memory: attributes with their options and groups, presets, every
// playable configuration with its values, the catalogue settings, and the user's current filter
// states and search words. One Catalog is made and filled per load of the catalogue database and never
// refilled; after the load only the filter states, search words, count-pass fields and the year cache
// change. A catalogue being loaded belongs to the loading thread alone; once handed over it is used on
// the user-interface thread only. Games may be added to or taken from Games (own configurations), but a
// game's values do not change once it is in the list: matching and counting keep an index of them.

#include "catalogue/CatAttribute.h"
#include "catalogue/CatFilterState.h"
#include "catalogue/CatGame.h"
#include "catalogue/CatPreset.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace SQLite {
class Database;
}
class CatalogIndex;
struct CatalogPasses;
namespace CatalogMatch {
class StateBySlot;
}

// Counts of one attribute's choices: "o<option id>", "on", "v<value>" and "min<step>" to the number of
// games; a key whose count would be 0 is absent.
using CatCounts = QHash<QString, qint64>;

class Catalog {
public:
    // Content, filled by Load.
    QList<CatAttributePtr> AttrList; // in catalogue order
    QHash<qint64, CatAttributePtr> AttrByID;
    QHash<QString, CatAttributePtr> AttrByKey; // keys lower-cased; read through Attr
    QHash<qint64, CatOptionPtr> OptByID; // every option, also of unknown attributes
    QSet<qint64> UsedOptions; // options that some game carries
    QHash<qint64, QString> GroupLabel;
    QHash<qint64, bool> GroupExpanded;
    QList<qint64> GroupIDs; // in catalogue order
    QList<CatPresetPtr> Presets;
    QList<CatGamePtr> Games; // in game order
    QHash<QString, QString> Settings; // keys lower-cased; read through Setting

    // The user's narrowing of the game list.
    CatFilterStatesPtr States = CatFilterStatesPtr::create(); // never null
    QStringList QueryWords; // lower-case search words, in typed order
    std::optional<QSet<const CatGame*>> CountAllow; // during a count pass: the games it may count
    bool CountByTitle = false; // during a count pass: count each title once
    QHash<qint64, bool> YearLike; // cached answers of IsYearLike

    // The load's timing marks: labels and the microsecond clock at each.
    QStringList Timings;
    QList<double> TimingAt;

    void Mark(const QString& label);

    // Fills the catalogue from an open database in one pass. Throws the first database or run-time
    // error met (SQLite::Exception for a failing query, a missing column, or a schema that holds more
    // than plain tables); the catalogue is then partly filled and must be dropped.
    void Load(SQLite::Database& db);

    // Lookups.
    static int CompareGames(const CatGame& a, const CatGame& b); // the name order of the game lists
    static bool StartsAlphaNum(QStringView text); // first character is 0-9, a-z or A-Z
    QString Setting(const QString& key, const QString& fallback) const; // an empty value counts as none
    const CatAttribute* Attr(const QString& key) const; // null when no attribute has it

    // Filter states, presets and the search query.
    CatFilterState& State(qint64 attributeId); // made empty on first use; edit it in place
    void ApplyPreset(const CatPreset* preset); // null: no filter at all
    void SetQuery(const QString& text);

    // Matching.
    bool Matches(const CatGame& game, qint64 skipAttributeId); // -1 skips no attribute
    QList<CatGamePtr> Filtered(); // the games that pass, in game order
    std::vector<qint32> FilteredPositions(); // their positions in Games, ascending

    // Counts of the games each choice of the attribute would leave.
    CatCounts CountsFor(const CatAttribute& attribute);

    // Year attributes, distinct values and steps.
    bool IsYearLike(qint64 attributeId);
    QList<qint64> YearRows(const CatAttribute& attribute, qint64& laterFrom) const;
    QList<qint64> DistinctInts(const CatAttribute& attribute) const;
    QList<qint64> Steps(const CatAttribute& attribute) const;

    // Values and similarity.
    QString ValueText(const CatGame& game, const CatAttribute& attribute) const;
    QString OptionLabels(const CatGame& game, const QString& key) const;
    qint64 MaxOf(const CatGame& game, const QString& key) const;
    bool Similar(const CatGame& candidate, const CatGame& reference, QString& how) const;

    // Fact texts; lines are joined with "\n".
    QString ShortFacts(const CatGame& game) const;
    QStringList PlayersLines(const CatGame& game) const;
    QString KeyFacts(const CatGame& game) const;
    QString FactsText(const CatGame& game) const;

    // Pictures: the candidate addresses of one picture file (suffix "" for picture 1, "_02" for picture
    // 2, ...), the preferred folder first when given; only http and https addresses are given.
    QStringList ImageUrls(const CatGame& game, const QString& suffix, const QString& preferredFolder) const;
    qint64 PictureCountFor(const CatGame& game) const; // 1 to 30

private:
    // The games laid out for matching and counting, made anew when Games changes.
    CatalogIndex& Index() const;
    // The active filter states, for one pass over the index.
    std::vector<CatalogMatch::StateBySlot> SlotStates(CatalogIndex& games);
    // How each game fares with the active filter states, worked out again only when they change.
    const CatalogPasses& StatePasses(CatalogIndex& games);
    bool MatchesWords(const CatGame& game) const;
    bool MatchAttr(const CatGame& game, qint64 attributeId, const CatFilterState& state);
    bool HasAllTicked(qint64 attributeId, const CatFilterState& state, const CatValues& values) const;
    QStringList ValueItems(const CatValues& values, const CatAttribute& attribute) const;

    mutable std::shared_ptr<CatalogIndex> index; // a cache: built from Games, never read from elsewhere
};
