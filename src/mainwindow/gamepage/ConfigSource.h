#pragma once

// Where a game's FS-UAE configuration text comes from: the download address of a catalogue
// configuration, or the file of an own configuration.

#include <QString>

class Catalog;
struct CatGame;

namespace ConfigSource {

// The longest configuration text taken, in bytes, from a file or from the web: configurations are a
// few kilobytes; a huge text is not one.
constexpr qint64 kLongest = 4 * 1024 * 1024;

// The catalogue's `configs_base_url` (ended with "/"), the game's folder and its file name encoded,
// moved to the site base when one is set.
QString Address(const Catalog& cat, const CatGame& game);

// Reads an own configuration file as UTF-8; false when it cannot be read or is longer than kLongest.
bool ReadOwn(const QString& file, QString& text);

} // namespace ConfigSource
