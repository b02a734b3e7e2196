#pragma once

// The replay test's table of fuzz targets, filled as the program starts.

#include "FuzzTarget.h"

#include <QMap>
#include <QString>

namespace Fuzz {

QMap<QString, Body>& Targets();

// The folder Folder() gives while a replay runs; none outside one.
void UseFolder(const FsuaeFolder* folder);

} // namespace Fuzz
