/*
 * Decides the colours, weight and help text of the panel's cells from a row's Kind, its count and
 * the pad focus. The functions keep no state and paint nothing; the panel's paint and mouse
 * handlers apply what they return.
 */
#include "mainwindow/filters/FilterPanelLook.h"

#include "appearance/Theme.h"
#include "catalogue/Catalog.h"

namespace FilterPanel {

CellFill BackgroundOf(const FilterRow* row, bool padFocus)
{
    // Tested before the pad focus, so a group heading gets the band but no accent bar.
    if (row && row->Kind == QLatin1StringView("group"))
        return {Theme::Band(), false};
    if (padFocus)
        return {Theme::Band(), true};
    return {Theme::Panel(), false};
}

std::optional<CellInk> TextOf(const FilterRow* row, int column, const QString& countText)
{
    if (!row)
        return std::nullopt;
    if (row->Kind == QLatin1StringView("group"))
        return CellInk{column == 1 ? Theme::Heading() : Theme::Ink(), true};
    if (row->Kind == QLatin1StringView("label"))
        return CellInk{Theme::Ink(), true};
    // The count column is always muted; a choice's caption is muted only when its count text is
    // exactly "0".
    if (column == 1 || countText == QLatin1StringView("0"))
        return CellInk{Theme::Muted(), false};
    return CellInk{Theme::Ink(), false};
}

QString HoverText(const Catalog* catalog, const FilterRow* row)
{
    if (!catalog || !row || row->AttrID < 1)
        return QString();
    const CatAttributePtr attribute = catalog->AttrByID.value(row->AttrID);
    return attribute ? attribute->Description.trimmed() : QString();
}

} // namespace FilterPanel
