#pragma once

// A large synthetic catalogue of the program's schema with values drawn from a fixed seed: the same
// arguments always give the same rows.

#include <QString>

struct SyntheticCatalogue {
    int titles = 10000;
    int configsPerTitle = 2;
};

// Writes the catalogue into a new database file (an existing one is replaced). Throws on failure.
void WriteSyntheticCatalogue(const QString& file, const SyntheticCatalogue& shape);
