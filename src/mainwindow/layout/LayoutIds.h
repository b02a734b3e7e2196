#pragma once

// Helpers the layout's files share: ids, keys and setting values compare without regard to case.

#include <QString>
#include <QStringList>

namespace LayoutIds {

inline bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

inline bool Holds(const QStringList& ids, const QString& id)
{
    return ids.contains(id, Qt::CaseInsensitive);
}

inline qsizetype IndexOf(const QStringList& ids, const QString& id)
{
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (Same(ids[i], id))
            return i;
    }
    return -1;
}

// Any area other than the game pages' is the Friends page.
inline QString Area(const QString& area)
{
    return Same(area, QStringLiteral("p")) ? QStringLiteral("p") : QStringLiteral("f");
}

inline const QStringList& GameBoxes()
{
    static const QStringList ids{QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("1"),
        QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("3")};
    return ids;
}

inline const QStringList& FriendBoxes()
{
    static const QStringList ids{QStringLiteral("L"), QStringLiteral("I"), QStringLiteral("R"),
        QStringLiteral("B"), QStringLiteral("C")};
    return ids;
}

} // namespace LayoutIds
