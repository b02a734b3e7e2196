/*
 * Wraps one SQLite statement: the constructor prepares it, Next steps it, and the destructor
 * finalizes it. Cells may be read only after Next has returned true, and the connection must
 * outlive the object.
 */
#include "catalogue/SqlRows.h"

#include <SQLiteCpp/Exception.h>

#include <sqlite3.h>

#include <string>

SqlRows::SqlRows(sqlite3* handle, const char* sql)
    : db(handle)
{
    const int result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // A throwing constructor runs no destructor, but SQLite leaves the statement null when
    // preparing fails, so nothing leaks.
    if (result != SQLITE_OK)
        throw SQLite::Exception(db, result);
}

SqlRows::~SqlRows()
{
    sqlite3_finalize(statement);
}

bool SqlRows::Next()
{
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throw SQLite::Exception(db, result);
}

int SqlRows::Find(const char* name) const
{
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i) {
        // With two columns of the same name the first one wins.
        if (sqlite3_stricmp(sqlite3_column_name(statement, i), name) == 0)
            return i;
    }
    return -1;
}

int SqlRows::Column(const char* name) const
{
    const int column = Find(name);
    if (column < 0)
        throw SQLite::Exception(std::string("no such column: ") + name);
    return column;
}

bool SqlRows::IsNull(int column) const
{
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

qint64 SqlRows::Int(int column) const
{
    return sqlite3_column_int64(statement, column);
}

bool SqlRows::NullableInt(int column, qint64& value) const
{
    sqlite3_value* cell = sqlite3_column_value(statement, column);
    // The type is read before the value, since a conversion may change it. For NULL the caller's
    // variable stays untouched.
    if (sqlite3_value_type(cell) == SQLITE_NULL)
        return false;
    value = sqlite3_value_int64(cell);
    return true;
}

bool SqlRows::NullableBytes(int column, QByteArrayView& bytes) const
{
    sqlite3_value* cell = sqlite3_column_value(statement, column);
    if (sqlite3_value_type(cell) == SQLITE_NULL)
        return false;
    // The text is fetched before its length: this call may convert the cell to UTF-8, and the byte
    // count must be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
    bytes = text ? QByteArrayView(text, sqlite3_value_bytes(cell)) : QByteArrayView();
    return true;
}

QByteArrayView SqlRows::Bytes(int column) const
{
    QByteArrayView bytes;
    // The result can be ignored, as a NULL cell leaves the view empty.
    NullableBytes(column, bytes);
    return bytes;
}
