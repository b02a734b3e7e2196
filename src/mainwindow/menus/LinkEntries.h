#pragma once

// The Links menu worked out from the catalogue's link rows: a fixed first item for the emulator's home
// page, then the catalogue's web links by category, with separators only between two links shown.
// Pure: no menu and no database here, so that the rules are tested on plain rows.

#include <QList>
#include <QString>

namespace SQLite {
class Database;
}

namespace MenuLinks {

// The emulator project's home page: the fixed first item.
inline const QString HomeAddress = QStringLiteral("https://fs-uae.net/");
inline const QString HomeCaption = QStringLiteral("FS-UAE Homepage");

// One active link of the catalogue, in the catalogue's order.
struct Row {
    qint64 cat = 0;
    QString label;
    QString url;
};

// One entry of the menu: a separator, or a link with its label (as the catalogue writes it) and address.
struct Entry {
    bool separator = false;
    QString label;
    QString address;
    bool operator==(const Entry& other) const = default;
};

// The whole menu for these rows. Rows without a label (or with only "-") stand for a separator; rows
// whose address is not an http or https address, or that lead to the fixed home page, are left out.
QList<Entry> Entries(const QList<Row>& rows);

// The form in which two addresses of one site's root page compare equal.
QString SameSite(const QString& address);

// The label as a menu caption: "&" shows as itself instead of marking an access key.
QString Caption(const QString& label);

// The active links of the catalogue in their order; on a database failure, the rows read before it.
QList<Row> Read(SQLite::Database& db);

} // namespace MenuLinks
