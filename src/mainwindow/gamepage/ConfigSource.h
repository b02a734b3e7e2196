#pragma once

// Reading an own configuration's text; a catalogue configuration's address is
// CatalogAddress::ConfigUrl.

#include <QString>

namespace ConfigSource {

// The longest configuration text taken, in bytes, from a file or from the web: configurations are a
// few kilobytes; a huge text is not one.
constexpr qint64 kLongest = 4 * 1024 * 1024;

// Reads an own configuration file as UTF-8; false when it cannot be read or is longer than kLongest.
bool ReadOwn(const QString& file, QString& text);

} // namespace ConfigSource
