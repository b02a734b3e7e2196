#pragma once

// The catalogue the newcomer's site serves: the starter catalogue whose game servers are named by a
// path ("s1/", "s2/", ...) in place of their address, which the stand-in serving the site turns into
// game servers of its own.

#include <QString>

namespace SiteCatalogue {

// Copies the catalogue to the file with its servers' addresses made paths; false (with the reason on
// standard error) when it cannot be read or written.
bool Write(const QString& catalogue, const QString& file);

} // namespace SiteCatalogue
