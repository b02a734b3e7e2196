#pragma once

// The rows of a result list: one game each, in the order of the games shown. A row works out its cell
// texts only when first asked for them (a list asks only for the rows it paints), from the source and
// the play counts taken when the list was filled, so that every row shows what it would have shown then.

#include "catalogue/CatGame.h"
#include "mainwindow/pages/widgets/ListRows.h"
#include "mainwindow/results/CellSource.h"

#include <QHash>
#include <QSharedPointer>
#include <QStringList>

#include <functional>

class GameRows : public ListRows {
public:
    using Plays = std::function<qint64(const CatGame&)>;

    GameRows(QSharedPointer<const CellSource> source, QList<CatGamePtr> games, Plays plays);

    int Count() const override;
    // The six texts, the game of the row (column 0, Qt::UserRole), and the plays right-aligned.
    QVariant Data(int row, int column, int role) const override;

private:
    const QStringList& Cells(int row) const;

    QSharedPointer<const CellSource> source;
    QList<CatGamePtr> games;
    Plays plays;
    mutable QHash<int, QStringList> cells; // by row, once asked for
};
