#pragma once

// Resetting all options: every option of the registry gets its default through the given save, except
// the kept keys (folders, identity, hosting choices, appearance, the change history, three conversion
// marks) that hold a value; the settings that belong to the options (undo position, the page's
// arrangement, caption alignment, custom colours, first-run marks, three conversion marks) and the
// empty kept keys are removed. Every other setting (lists, saved filters, layouts, favourites,
// sign-ins) stays as it is.

#include "options/OptionLoading.h"

#include <QStringList>

namespace Options {

// The 20 kept keys, in order.
QStringList KeptKeys();

// The reset of the settings; the caller then loads the controls again and enters the reset in the
// change history. True when the removal was written; each save tells its own failure.
bool ResetSettings(const OptionRegistry& registry, const SaveOption& save);

} // namespace Options
