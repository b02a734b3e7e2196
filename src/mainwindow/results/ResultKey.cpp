/*
 * Builds two texts to compare by equality, one for the games a list shows and one for the settings
 * its rows were made with. Filter states and option sets are hashed containers without a fixed
 * iteration order, so their numbers are sorted before they are written. Without that, unchanged
 * inputs could yield a different key.
 */
#include "mainwindow/results/ResultKey.h"

#include <QList>

#include <algorithm>

namespace {

QLatin1StringView Word(bool value)
{
    return value ? QLatin1StringView("True") : QLatin1StringView("False");
}

void AppendSorted(QString& key, const QSet<qint64>& values)
{
    QList<qint64> sorted(values.cbegin(), values.cend());
    std::sort(sorted.begin(), sorted.end());
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        if (i > 0)
            key += QLatin1Char(',');
        key += QString::number(sorted[i]);
    }
}

// An empty set still leaves its separator, so each set keeps its place. Attribute 7, on, no
// minimum (0), maximum 5, Opts {3, 1} and the other sets empty give "7:TrueFalse0True5|1,3||".
void AppendState(QString& key, qint64 attributeId, const CatFilterState& state)
{
    key += QString::number(attributeId) + QLatin1Char(':') + Word(state.IsOn) + Word(state.HasMin)
        + QString::number(state.MinValue) + Word(state.HasMax) + QString::number(state.MaxValue);
    key += QLatin1Char('|');
    AppendSorted(key, state.Opts);
    key += QLatin1Char('|');
    AppendSorted(key, state.NotOpts);
    key += QLatin1Char('|');
    AppendSorted(key, state.Vals);
}

} // namespace

QString ResultKeyOf(const ResultKeyInputs& inputs)
{
    QString key;
    if (inputs.states) {
        QList<qint64> ids = inputs.states->keys();
        std::sort(ids.begin(), ids.end());
        bool first = true;
        for (const qint64 id : ids) {
            const CatFilterStatePtr& state = inputs.states->value(id);
            // Null and inactive states leave no trace, so a filter that was switched off gives the
            // same key as one that was never there.
            if (!state || !state->IsActive())
                continue;
            if (!first)
                key += QLatin1Char(';');
            first = false;
            AppendState(key, id, *state);
        }
    }
    key += QLatin1Char('#') + inputs.searchText + QLatin1Char('#');
    const ListSettings& list = inputs.list;
    key += QString::number(list.HotMode) + Word(list.FavOnly) + Word(list.NeverOnly)
        + Word(inputs.statsLoaded) + QString::number(list.ListLimit) + Word(list.ListReverse)
        + QString::number(inputs.sortCol) + Word(inputs.sortDesc) + Word(inputs.grouped) + inputs.showAdult
        + inputs.showMature;
    key += QLatin1Char('#');
    if (list.SimilarTo)
        key += QString::number(list.SimilarTo->ConfigID);
    key += QLatin1Char('#') + Word(list.LocalOnly) + QString::number(inputs.localGames);
    return key;
}

QString RowsKeyOf(const RowsKeyInputs& inputs)
{
    const ListSettings& list = inputs.list;
    // The separators keep neighbouring numbers apart: hot mode 0, column 0 ascending, grouped, no
    // limit and the rest off give "0|0|False|True|False|False|0|False|False".
    return QStringList{QString::number(list.HotMode), QString::number(inputs.sortCol), Word(inputs.sortDesc),
        Word(inputs.grouped), Word(list.FavOnly), Word(list.NeverOnly), QString::number(list.ListLimit),
        Word(list.ListReverse), Word(list.LocalOnly)}
        .join(QLatin1Char('|'));
}
