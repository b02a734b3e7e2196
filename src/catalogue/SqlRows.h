#pragma once

// Walks the rows of one query through SQLite's own interface: the catalogue load reads hundreds of
// thousands of rows, and a column read here costs no more than the library call itself.

#include <QByteArrayView>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class SqlRows {
public:
    // Prepares the query; throws SQLite::Exception with the database's message when it fails.
    SqlRows(sqlite3* db, const char* sql);
    ~SqlRows();
    SqlRows(const SqlRows&) = delete;
    SqlRows& operator=(const SqlRows&) = delete;

    // Steps to the next row; false after the last. Throws SQLite::Exception on an error.
    bool Next();

    // The position of a named column of the result (case-insensitive), or -1.
    int Find(const char* name) const;
    // The same, throwing "no such column: <name>" when the result has none.
    int Column(const char* name) const;

    bool IsNull(int column) const;
    qint64 Int(int column) const;
    // A column that may be NULL, read with one call into SQLite: false for NULL.
    bool NullableInt(int column, qint64& value) const;
    bool NullableBytes(int column, QByteArrayView& bytes) const;
    // A text column's UTF-8 bytes; valid until the next step. Empty for NULL.
    QByteArrayView Bytes(int column) const;
    QString Text(int column) const { return QString::fromUtf8(Bytes(column)); }

private:
    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};
