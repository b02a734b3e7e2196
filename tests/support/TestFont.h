#pragma once

#include <QFont>

// The one font that tests measure text with (DejaVu Sans), so that widths match on every machine.
QFont PinnedTestFont(int pointSize = 9);
