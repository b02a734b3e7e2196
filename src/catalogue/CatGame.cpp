/*
 * Stores and finds a game's attribute values in two lists: the title's slots, shared between
 * versions, and the version's own. Lookups are linear scans. Inherit joins a title to a version,
 * and Entry gives up the sharing only when a version adds to an attribute its title already has.
 */
#include "catalogue/CatGame.h"

namespace {

// A template because the slot type is private to CatValueMap and cannot be named here.
template <typename Slots> qsizetype IndexOf(const Slots& entries, qint64 attributeId)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).id == attributeId)
            return i;
    }
    return -1;
}

} // namespace

qint64 CatValues::MaxInt() const
{
    qint64 largest = 0;
    for (const qint64 value : Ints) {
        if (value > largest)
            largest = value;
    }
    return largest;
}

const CatValues* CatValueMap::Find(qint64 attributeId) const
{
    qsizetype index = IndexOf(own, attributeId);
    if (index >= 0)
        return &own.at(index).values;
    index = IndexOf(inherited, attributeId);
    return index >= 0 ? &inherited.at(index).values : nullptr;
}

CatValues& CatValueMap::Entry(qint64 attributeId)
{
    // Rows of one attribute mostly come one after another.
    if (!own.isEmpty() && own.constLast().id == attributeId)
        return own.last().values;
    qsizetype index = IndexOf(own, attributeId);
    if (index < 0 && IndexOf(inherited, attributeId) >= 0) {
        // Adding to a title's attribute: this version takes its own copy of every title value.
        QList<Slot> merged;
        // With title attributes 3 and 7 and own 9, Entry(7) leaves 3, 7, 9 in `own`; the extra
        // place lets one more attribute follow without a reallocation.
        merged.reserve(inherited.size() + own.size() + 1);
        merged.append(inherited.cbegin(), inherited.cend());
        merged.append(own.cbegin(), own.cend());
        own = std::move(merged);
        // Drops only this map's share, and keeps an id from standing in both lists.
        inherited = {};
        index = IndexOf(own, attributeId);
    }
    if (index >= 0)
        return own[index].values;
    own.append(Slot{attributeId, {}});
    return own.last().values;
}

void CatValueMap::Inherit(const CatValueMap& title)
{
    // Only `title.own` is read below, so anything the title had inherited would be lost.
    Q_ASSERT(title.inherited.isEmpty());
    if (own.isEmpty()) {
        inherited = title.own;
        return;
    }
    // Values of the version's own came first: keep the title's in front all the same.
    QList<Slot> merged = title.own;
    for (const Slot& slot : std::as_const(own)) {
        const qsizetype index = IndexOf(merged, slot.id);
        if (index < 0) {
            merged.append(slot);
            continue;
        }
        // Title values stay first and duplicates are kept: 1, 2 from the title and 2 here give 1,
        // 2, 2.
        CatValues& values = merged[index].values;
        values.Opts.append(slot.values.Opts);
        values.Ints.append(slot.values.Ints);
        values.Texts += slot.values.Texts;
    }
    own = std::move(merged);
}
