#pragma once

// The rows of the filter panel, made from the loaded catalogue: a heading per attribute group that has
// something to offer (attributes without a group last, under MORE), a heading per attribute where it
// helps, and under them the rows the user ticks: options, yes/no attributes, years and lower
// thresholds. A closed heading leaves out everything under it. Adult and mature attributes stay out
// unless the options allow them, and a left-out attribute loses its filter state.

#include "catalogue/FilterRow.h"
#include "mainwindow/filters/FilterHeadings.h"

#include <QList>
#include <QString>

class Catalog;
struct CatAttribute;

namespace FilterPanel {

// The options `show_adult` and `show_mature`.
struct Shown {
    bool Adult = false;
    bool Mature = false;
};

// The group that stands for no group: the attributes without one.
constexpr qint64 NoGroup = -1;
// No group has this id: the catalogue has no mature group.
constexpr qint64 NoMatureGroup = -2;

// The first group labelled "Mature features" (blanks around and letter case aside), or NoMatureGroup.
qint64 MatureGroupID(const Catalog* catalog);

// Whether the attribute stays out of the panel; `adult` is the catalogue's attribute "adult" or null.
bool FilterHidden(const CatAttribute* attribute, qint64 matureGroup, const CatAttribute* adult, Shown shown);

// Whether the attribute would give at least one choice row (an integer one: a year row when it is a year
// attribute, a threshold otherwise).
bool HasChoices(Catalog& catalog, const CatAttribute& attribute);

// The arrow of a heading and its two blanks.
QString Arrow(bool closed);

// What the options "show_adult" and "show_mature" let the panel show now.
Shown ShownBySettings();

// Removes the filter states of the attributes left out; true when any was removed. Every way states
// come in (the panel's rebuild, a page's saved states, a list) drops them, so that no hidden state
// narrows the games without a row to untick.
bool DropHiddenStates(Catalog& catalog, Shown shown);

// Every row in panel order; the caption is the row's Text. Headings shown get their default state in
// `headings`: closed, except in the group labelled "Players".
QList<FilterRow> Rows(Catalog& catalog, FilterHeadings& headings, Shown shown);

} // namespace FilterPanel
