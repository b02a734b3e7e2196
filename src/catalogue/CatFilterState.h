#pragma once

// The filter that the user or a preset set on one attribute.

#include <QHash>
#include <QSet>
#include <QSharedPointer>

struct CatFilterState {
    QSet<qint64> Opts = {}; // ticked option ids
    QSet<qint64> NotOpts = {}; // excluded option ids
    QSet<qint64> Vals = {}; // ticked integer values, such as years
    bool HasMin = false;
    qint64 MinValue = 0; // counts only while HasMin
    bool HasMax = false;
    qint64 MaxValue = 0; // counts only while HasMax
    bool IsOn = false; // a yes/no attribute must be yes

    // True when any part of the state takes part in matching; the bounds' values alone do not.
    bool IsActive() const
    {
        return !Opts.isEmpty() || !NotOpts.isEmpty() || !Vals.isEmpty() || HasMin || HasMax || IsOn;
    }
};

using CatFilterStatePtr = QSharedPointer<CatFilterState>;

// Attribute id to its filter state. Each game-list page keeps its own map object and the catalogue
// filters with the one of the page shown, so a page switch swaps the object instead of copying it.
using CatFilterStates = QHash<qint64, CatFilterStatePtr>;
using CatFilterStatesPtr = QSharedPointer<CatFilterStates>;
