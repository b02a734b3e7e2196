/*
 * Reads link rows from the database and turns them into menu entries, two steps that meet in the
 * plain Row list. Entries relies on the order Read gives: it starts a new group whenever the
 * category changes, so the rows of one category must stand together.
 */
#include "mainwindow/menus/LinkEntries.h"

#include "core/Net.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace MenuLinks {

namespace {

// True for an empty label as well, since the loop then finds nothing else.
bool StandsForSeparator(const QString& label)
{
    for (const QChar c : label) {
        if (c != QLatin1Char('-'))
            return false;
    }
    return true;
}

} // namespace

QString SameSite(const QString& address)
{
    QString site = address.toLower();
    site.remove(QStringLiteral("https://"));
    site.remove(QStringLiteral("http://"));
    if (site.startsWith(QLatin1String("www.")))
        site.remove(0, 4);
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}

QString Caption(const QString& label)
{
    QString caption = label;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QList<Entry> Entries(const QList<Row>& rows)
{
    QList<Entry> entries{Entry{false, HomeCaption, HomeAddress}};
    const QString home = SameSite(HomeAddress);
    qint64 previous = -1;
    // A separator is noted here and added when a link follows, so none doubles up or ends the
    // menu. It starts as true to set the home page apart. Link A, "-", then B of another category
    // gives home, separator, A, separator, B.
    bool separator = true;
    for (const Row& row : rows) {
        const QString label = row.label.trimmed();
        const QString address = row.url.trimmed();
        if (previous != -1 && previous != row.cat)
            separator = true;
        // Set before the row can be skipped, so a row left out still counts for the change of
        // category.
        previous = row.cat;
        if (StandsForSeparator(label)) {
            separator = true;
            continue;
        }
        if (!Net::IsWebAddress(address) || SameSite(address).compare(home, Qt::CaseInsensitive) == 0)
            continue;
        if (separator)
            entries.append(Entry{true, {}, {}});
        entries.append(Entry{false, label, address});
        separator = false;
    }
    return entries;
}

QList<Row> Read(SQLite::Database& db)
{
    QList<Row> rows;
    try {
        // Sorting by category_id after sort_order keeps two categories with the same sort_order
        // from mixing. The columns are read below by position, so their order matters.
        SQLite::Statement query(db,
            "SELECT l.category_id AS cat, l.label, l.url FROM links l JOIN link_categories c ON "
            "c.category_id = l.category_id WHERE l.is_active = 1 ORDER BY c.sort_order, c.category_id, "
            "l.sort_order, l.link_id");
        while (query.executeStep()) {
            rows.append(Row{query.getColumn(0).getInt64(), QString::fromUtf8(query.getColumn(1).getText()),
                QString::fromUtf8(query.getColumn(2).getText())});
        }
    } catch (const SQLite::Exception&) {
        // A catalogue without the link tables keeps the links read so far.
    }
    return rows;
}

} // namespace MenuLinks
