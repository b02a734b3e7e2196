#pragma once

// Rows that a list box asks for by index when it needs them, as a view asks a model: a long list is
// handed over whole this way, and only the rows shown are ever worked out. User-interface thread only.

#include <QVariant>

class ListRows {
public:
    virtual ~ListRows() = default;

    virtual int Count() const = 0;
    // What the row holds in the column for the role, as an item's data would; an invalid value for
    // nothing. Rows 0 to Count() - 1 only.
    virtual QVariant Data(int row, int column, int role) const = 0;
};
