/*
 * Measures files and folders by walking a Tree recursively and turns numbers into text for
 * display. FolderSize takes each entry from a Budget that the whole recursion shares, so the entry
 * limit holds for the item as a whole and a stop ends all levels. Refused entries are noted
 * through the same Budget and add nothing.
 */
#include "import/Sizes.h"

#include "app/App.h"

#include <QDateTime>
#include <QFileInfo>

namespace Import {

bool Budget::Take(const Tree& tree, const QString& path)
{
    if (used < limit) {
        ++used;
        return true;
    }
    // The counter moves past the limit here, so only the first call beyond it notes the refusal:
    // with a limit of 3 the fourth call finds 3 and notes it, the fifth finds 4 and is silent.
    if (used++ == limit)
        Refuse(tree, path,
            QStringLiteral("more than %1 entries: this one and the rest were left out").arg(limit));
    return false;
}

void Budget::Refuse(const Tree& tree, const Item& item)
{
    Refuse(tree, item.path, item.reason);
}

void Budget::Refuse(const Tree& tree, const QString& path, const QString& reason)
{
    if (refused)
        refused->append({Shown(tree.Relative(path)), reason});
}

qint64 FolderSize(const Tree& tree, const Item& item, int depth, Budget& budget, Chain chain)
{
    LAST_STEP("ImportWindow.FolderSize");
    if (!item.Exists())
        return -1;
    if (item.kind == Kind::File)
        return QFileInfo(item.path).size();
    if (depth > kMaxDepth)
        return 0;
    // The chain is passed by value, so a folder's path reaches its descendants but not its
    // siblings.
    chain.append(item.real);
    QList<Item> entries;
    tree.Entries(item, chain, entries);
    qint64 total = 0;
    for (const Item& entry : entries) {
        if (budget.Stopped() || !budget.Take(tree, entry.path))
            break;
        if (entry.kind == Kind::Refused) {
            budget.Refuse(tree, entry);
            continue;
        }
        const qint64 size = FolderSize(tree, entry, depth + 1, budget, chain);
        if (size > 0)
            total += size;
    }
    return total;
}

QString SizeText(qint64 bytes)
{
    LAST_STEP("ImportWindow.SizeText");
    constexpr double kKilo = 1024.0;
    if (bytes < 0)
        return QStringLiteral("-");
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" bytes");
    if (bytes < 1024 * 1024)
        return QString::number(double(bytes) / kKilo, 'f', 1) + QStringLiteral(" KB");
    if (bytes < 1024 * 1024 * 1024)
        return QString::number(double(bytes) / (kKilo * kKilo), 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / (kKilo * kKilo * kKilo), 'f', 2) + QStringLiteral(" GB");
}

QString DateText(double seconds)
{
    LAST_STEP("ImportWindow.DateText");
    if (seconds <= 0)
        return QStringLiteral("no date");
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace Import
