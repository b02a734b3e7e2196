#pragma once

// A table keyed by text that finds its keys without regard to letter case while keeping each key in
// the form in which it was last stored. Keys list in case-folded order.

#include <QMap>
#include <QString>
#include <QStringList>

template <typename V> class NoCaseTable {
public:
    bool Has(const QString& key) const { return entries.contains(key.toCaseFolded()); }

    V Value(const QString& key, const V& fallback = V()) const
    {
        const auto found = entries.constFind(key.toCaseFolded());
        return found == entries.cend() ? fallback : found->value;
    }

    void Set(const QString& key, const V& value) { entries.insert(key.toCaseFolded(), Entry{key, value}); }

    // Removes every key that begins with the prefix, compared without regard to case.
    void RemoveWithPrefix(const QString& prefix)
    {
        const QString folded = prefix.toCaseFolded();
        for (auto it = entries.begin(); it != entries.end();)
            it = it.key().startsWith(folded) ? entries.erase(it) : std::next(it);
    }

    QStringList Keys() const
    {
        QStringList keys;
        keys.reserve(entries.size());
        for (const Entry& entry : entries)
            keys.append(entry.key);
        return keys;
    }

    qsizetype Size() const { return entries.size(); }
    bool IsEmpty() const { return entries.isEmpty(); }

private:
    struct Entry {
        QString key;
        V value;
    };
    QMap<QString, Entry> entries;
};
