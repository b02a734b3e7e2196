#pragma once

#include <QString>

// Builds an SQLite database file from SQL text; returns false (with a test failure) when it fails.
bool MakeDatabase(const QString& file, const QString& sql);
