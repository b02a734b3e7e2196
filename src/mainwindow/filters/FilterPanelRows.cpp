/*
 * Builds the panel's rows from the catalogue. Rows goes through the groups, gathers the attributes
 * of each that are allowed and have choices, and adds headings and then choice rows.
 * FilterHeadings decides which headings leave out their contents, and asking it also stores
 * defaults for headings not seen before. FilterHidden is shared with DropHiddenStates, so the rows
 * and the filter states follow the same adult and mature rules.
 */
#include "mainwindow/filters/FilterPanelRows.h"

#include "catalogue/Catalog.h"

#include <QSet>

namespace FilterPanel {

namespace {

constexpr QLatin1StringView kOption("option");
constexpr QLatin1StringView kInt("int");
constexpr QLatin1StringView kBool("bool");

const QString kHeadingIndent = QStringLiteral("   ");

// The meaning of `value` depends on the kind: the group id for headings, the year for "val", the
// lower limit for "min", and 0 for options and yes/no rows.
FilterRow Row(const QString& caption, const char* kind, qint64 attributeId, qint64 optionId, qint64 value)
{
    return FilterRow{QLatin1StringView(kind), caption, attributeId, optionId, value};
}

bool UsesAnOption(const Catalog& catalog, const CatAttribute& attribute)
{
    for (const CatOptionPtr& option : attribute.Options) {
        if (option && catalog.UsedOptions.contains(option->ID))
            return true;
    }
    return false;
}

// The cases here must match those in HasChoices; otherwise an attribute could get a heading with
// nothing under it, or be left out although it has rows.
void AddChoices(Catalog& catalog, const CatAttribute& attribute, QList<FilterRow>& rows)
{
    const qint64 id = attribute.ID;
    if (attribute.IsOfType(kOption)) {
        // An option the catalogue lists twice is one row.
        QSet<qint64> listed;
        for (const CatOptionPtr& option : attribute.Options) {
            if (option && catalog.UsedOptions.contains(option->ID) && !listed.contains(option->ID)) {
                listed.insert(option->ID);
                rows.append(Row(option->Label, "opt", id, option->ID, 0));
            }
        }
    } else if (attribute.IsOfType(kBool)) {
        // The row carries the attribute's own label, which is why Rows gives yes/no attributes no
        // heading.
        rows.append(Row(attribute.Label, "bool", id, 0, 0));
    } else if (attribute.IsOfType(kInt)) {
        if (catalog.IsYearLike(id)) {
            qint64 later = 0;
            // YearRows also fills `later`, so it must run before `later` is tested below.
            for (const qint64 year : catalog.YearRows(attribute, later))
                rows.append(Row(QString::number(year), "val", id, 0, year));
            // The remaining years share one threshold row: a `later` of 2026 gives "2026 and
            // later" with kind "min".
            if (later > 0)
                rows.append(Row(QString::number(later) + QStringLiteral(" and later"), "min", id, 0, later));
        } else {
            // A step of 4 becomes the row "4+" with 4 as its lower limit.
            for (const qint64 step : catalog.Steps(attribute))
                rows.append(Row(QString::number(step) + QLatin1Char('+'), "min", id, 0, step));
        }
    }
}

} // namespace

qint64 MatureGroupID(const Catalog* catalog)
{
    if (!catalog || catalog->GroupLabel.isEmpty())
        return NoMatureGroup;
    for (const qint64 group : catalog->GroupIDs) {
        // A group id without a label is passed over.
        const auto label = catalog->GroupLabel.constFind(group);
        if (label != catalog->GroupLabel.cend()
            && label->trimmed().compare(QLatin1StringView("Mature features"), Qt::CaseInsensitive) == 0)
            return group;
    }
    return NoMatureGroup;
}

bool FilterHidden(const CatAttribute* attribute, qint64 matureGroup, const CatAttribute* adult, Shown shown)
{
    if (!attribute)
        return false;
    const bool matureExists = matureGroup != NoMatureGroup;
    // The adult attribute is tested first because it needs both options when a mature group
    // exists. With Adult true and Mature false it is hidden if there is such a group, and shown if
    // there is none.
    if (adult && attribute->ID == adult->ID)
        return !shown.Adult || (matureExists && !shown.Mature);
    return matureExists && attribute->GroupID == matureGroup && !shown.Mature;
}

// Answers without building rows, using the same catalogue calls as AddChoices.
bool HasChoices(Catalog& catalog, const CatAttribute& attribute)
{
    if (attribute.IsOfType(kOption))
        return UsesAnOption(catalog, attribute);
    if (attribute.IsOfType(kInt) && catalog.IsYearLike(attribute.ID)) {
        qint64 later = 0;
        // Years may all fall under the "and later" row, so an empty list with a positive `later`
        // still counts.
        return !catalog.YearRows(attribute, later).isEmpty() || later > 0;
    }
    if (attribute.IsOfType(kInt))
        return !catalog.Steps(attribute).isEmpty();
    return attribute.IsOfType(kBool);
}

QString Arrow(bool closed)
{
    return closed ? QStringLiteral("\u25B8  ") : QStringLiteral("\u25BE  ");
}

bool DropHiddenStates(Catalog& catalog, Shown shown)
{
    const qint64 mature = MatureGroupID(&catalog);
    const CatAttribute* adult = catalog.Attr(QStringLiteral("adult"));
    bool dropped = false;
    for (const CatAttributePtr& attribute : catalog.AttrList) {
        // remove returns how many entries went, so `dropped` turns true only when a hidden
        // attribute really had a state. Attributes missing from the panel for other reasons keep
        // theirs.
        if (FilterHidden(attribute.get(), mature, adult, shown) && catalog.States->remove(attribute->ID) > 0)
            dropped = true;
    }
    return dropped;
}

QList<FilterRow> Rows(Catalog& catalog, FilterHeadings& headings, Shown shown)
{
    QList<FilterRow> rows;
    QList<qint64> groups = catalog.GroupIDs;
    // Added last, so the attributes without a group come at the end of the panel.
    groups.append(NoGroup);
    const qint64 mature = MatureGroupID(&catalog);
    const CatAttribute* adult = catalog.Attr(QStringLiteral("adult"));
    QList<const CatAttribute*> members;
    // Groups and attributes the catalogue lists twice are placed once, where they first come.
    QSet<qint64> groupsPlaced;
    QSet<qint64> attributesPlaced;
    for (const qint64 group : groups) {
        if (groupsPlaced.contains(group))
            continue;
        groupsPlaced.insert(group);
        members.clear();
        for (const CatAttributePtr& attribute : catalog.AttrList) {
            // With a mature group present, the adult attribute is listed there instead of in its
            // own group.
            const bool adultMoved = adult && attribute->ID == adult->ID && mature != NoMatureGroup;
            const qint64 effective = adultMoved ? mature : attribute->GroupID;
            if (effective == group && !attributesPlaced.contains(attribute->ID)
                && !FilterHidden(attribute.get(), mature, adult, shown) && attribute->ShowInFilters
                && !attribute->HasNoWidget() && HasChoices(catalog, *attribute)) {
                attributesPlaced.insert(attribute->ID);
                members.append(attribute.get());
            }
        }
        // Skipped before IsClosed is asked, so an empty group stores no heading state.
        if (members.isEmpty())
            continue;
        const QString label = catalog.GroupLabel.value(group, QStringLiteral("More"));
        const bool players = label.compare(QLatin1StringView("Players"), Qt::CaseInsensitive) == 0;
        // The default counts only the first time; after that the stored state wins.
        const bool groupClosed = headings.IsClosed(FilterHeadings::GroupKey(group), !players);
        // The group id travels in Value, from which a press on the heading makes its key.
        rows.append(Row(Arrow(groupClosed) + label.toUpper(), "group", 0, 0, group));
        // The attribute headings inside are not reached, so they get no stored state until the
        // group is opened.
        if (groupClosed)
            continue;
        for (const CatAttribute* attribute : members) {
            // A lone attribute named like its group needs no second heading: "Players" alone in
            // the group "Players" puts its choices straight under the group.
            const bool heading
                = (members.size() >= 2 || attribute->Label.compare(label, Qt::CaseInsensitive) != 0)
                && !attribute->IsOfType(kBool);
            if (heading) {
                // The default follows the group, so the attribute headings under "Players" also
                // start open.
                const bool closed = headings.IsClosed(FilterHeadings::AttributeKey(attribute->ID), !players);
                rows.append(
                    Row(kHeadingIndent + Arrow(closed) + attribute->Label, "label", attribute->ID, 0, group));
                if (closed)
                    continue;
            }
            AddChoices(catalog, *attribute, rows);
        }
    }
    return rows;
}

} // namespace FilterPanel
