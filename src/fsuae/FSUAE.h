#pragma once

// The FS-UAE integration: one module of free functions, declared by subject in the headers below.

#include "fsuae/ConfigText.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/CoreVersion.h"
#include "fsuae/CustomSettings.h"
#include "fsuae/Folders.h"
#include "fsuae/GameFiles.h"
#include "fsuae/GameSettings.h"
#include "fsuae/LocalHost.h"
#include "fsuae/OptionLines.h"
#include "fsuae/PadVersions.h"
#include "fsuae/PortLines.h"
#include "fsuae/Shortcuts.h"
