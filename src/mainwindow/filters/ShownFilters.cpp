/*
 * Reads the show_adult and show_mature preferences, each with false as its fallback.
 */
#include "core/Prefs.h"
#include "mainwindow/filters/FilterPanelRows.h"

namespace FilterPanel {

Shown ShownBySettings()
{
    return {
        Prefs::IsOn(QStringLiteral("show_adult"), false), Prefs::IsOn(QStringLiteral("show_mature"), false)};
}

} // namespace FilterPanel
