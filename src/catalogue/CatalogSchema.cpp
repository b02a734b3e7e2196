/*
 * Queries the database's own schema table and throws at the first entry that is not a plain table
 * or an index, then looks for generated columns.
 */
#include "catalogue/CatalogSchema.h"

#include "catalogue/SqlRows.h"

#include <SQLiteCpp/Exception.h>

namespace {

void Refuse(const char* what, const QString& name)
{
    throw SQLite::Exception(std::string(what) + " not accepted in a game list: " + name.toStdString());
}

} // namespace

void CheckCatalogSchema(sqlite3* db)
{
    {
        // The index SQLite makes for a UNIQUE constraint has NULL as its sql, so neither condition
        // holds for it and it passes.
        SqlRows rows(db,
            "SELECT type, name, sql LIKE 'CREATE VIRTUAL TABLE%' FROM sqlite_master "
            "WHERE type NOT IN ('table', 'index') OR sql LIKE 'CREATE VIRTUAL TABLE%'");
        if (rows.Next()) {
            const QString type = rows.Text(0);
            // Tested before the type, because a virtual table is listed with type "table".
            if (rows.Int(2) == 1)
                Refuse("a virtual table is", rows.Text(1));
            Refuse(type == QLatin1StringView("view")       ? "a view is"
                    : type == QLatin1StringView("trigger") ? "a trigger is"
                                                           : "a schema entry of an unknown kind is",
                rows.Text(1));
        }
    }
    // Here hidden is 2 for a virtual generated column and 3 for a stored one.
    SqlRows generated(db,
        "SELECT m.name FROM sqlite_master AS m, pragma_table_xinfo(m.name) AS c "
        "WHERE m.type = 'table' AND c.hidden IN (2, 3)");
    if (generated.Next())
        Refuse("a generated column is", generated.Text(0));
}
