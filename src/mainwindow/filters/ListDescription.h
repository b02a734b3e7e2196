#pragma once

// The one-line description of a list definition shown in the lists editor: the filters in words, the
// hot period, favourites and never played, or "All games", then the order and the limit.

#include "catalogue/ListDefinition.h"

#include <QString>

class Catalog;

namespace ListDefinition {

// The separator between the parts of a description: two blanks, a middle dot, two blanks.
extern const QString PartSeparator;

// Attribute ids the catalogue lacks add nothing; option ids an attribute lacks show as numbers.
QString DescribeDef(const Catalog& catalog, const Json& definition);

} // namespace ListDefinition
