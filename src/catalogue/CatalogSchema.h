#pragma once

// What a catalogue file may hold: plain tables (and their indexes) only. A view, a trigger, a
// virtual table or a generated column could make a read run without end or do other work than
// reading, so a file with one is refused whole.

struct sqlite3;

// Throws SQLite::Exception naming the first thing refused, or the database's failure.
void CheckCatalogSchema(sqlite3* db);
