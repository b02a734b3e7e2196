#pragma once

// One row of the filter panel.

#include <QString>

struct FilterRow {
    // "group" (a group heading), "label" (an attribute heading), "opt" (an option), "bool" (a yes/no
    // attribute), "val" (one year of a year-like attribute) or "min" (a minimum: "3+", "2000 and later").
    QString Kind;
    QString Text;
    qint64 AttrID = 0;
    qint64 OptID = 0;
    qint64 Value = 0; // the year or threshold; a group heading keeps its group id here
};
