#pragma once

// How well a configuration suits as the version that stands for its title.

#include "catalogue/CatGame.h"

// +30 for a "(whd)" install, -20 for "ntsc", -10 for "trainer", -5 for "cd32" in the name (any letter
// case), +2 when the configuration has no folder; each counted once.
int VersionScore(const CatGame& game);
// The same from the lower-cased name and whether the folder is empty.
int VersionScoreOf(QStringView lowerName, bool noFolder);
