#pragma once

// Reading an own configuration's text; a catalogue configuration's address is
// CatalogAddress::ConfigUrl.

#include <QString>

namespace ConfigSource {

// Reads an own configuration file as UTF-8; false when it cannot be read.
bool ReadOwn(const QString& file, QString& text);

} // namespace ConfigSource
