#pragma once

// Telling the person that a settings change was not saved (full disk, file-size limit): the change
// holds for this run, but the status line says that it will not come back.

#include "core/Prefs.h"

#include <QString>

// Shows the settings store's message for a failed save on the status line of `to` (anything with
// ShowStatus); nothing when it was saved. Call it after the change's own status, so that it is read.
template <typename StatusLine> void SayIfNotSaved(StatusLine& to, bool saved, const QString& what)
{
    if (!saved)
        to.ShowStatus(Prefs::SaveFailure(what));
}
