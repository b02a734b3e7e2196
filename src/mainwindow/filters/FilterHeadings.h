#pragma once

// Which headings of the filter panel are closed: "g" and a group id, or "a" and an attribute id, to
// true when closed. Kept in the setting `filters_closed` as items key=1 or key=0 joined by ",". Every
// heading a rebuild shows gets an entry with its default; entries are never removed.

#include <QHash>
#include <QString>
#include <QStringList>

class FilterHeadings {
public:
    // Replaces every entry with the items of a `filters_closed` text. An item counts when it splits at
    // "=" into exactly two parts and its key has two characters or more; only "1" means closed.
    void Load(const QString& text);
    // The `filters_closed` text of every entry, in the order the entries were made.
    QString Text() const;

    // The stored state; a key not seen yet stores the default first.
    bool IsClosed(const QString& key, bool defaultClosed);
    // Opens a closed heading or closes an open one; a key not seen yet counts as open.
    void Flip(const QString& key);

    static QString GroupKey(qint64 groupId) { return QLatin1Char('g') + QString::number(groupId); }
    static QString AttributeKey(qint64 attributeId)
    {
        return QLatin1Char('a') + QString::number(attributeId);
    }

private:
    void Set(const QString& key, bool closed);

    QStringList order;
    QHash<QString, bool> closed;
};
