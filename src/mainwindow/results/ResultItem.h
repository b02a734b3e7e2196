#pragma once

// A row of a result list: it stands for one game and works out its cell texts only when first asked
// for them (a list asks only for the rows it paints), from the source taken when the list was filled.
// Texts set on the row afterwards replace the worked-out ones.

#include "catalogue/CatGame.h"
#include "mainwindow/results/CellSource.h"

#include <QSharedPointer>
#include <QStringList>
#include <QTreeWidgetItem>

class ResultItem : public QTreeWidgetItem {
public:
    static constexpr int RowType = QTreeWidgetItem::UserType + 1;

    // plays: the game's plays when the list was filled.
    ResultItem(QSharedPointer<const CellSource> source, CatGamePtr game, qint64 plays);

    const CatGamePtr& Game() const { return game; }

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

private:
    const QStringList& CellTexts() const;

    QSharedPointer<const CellSource> source;
    CatGamePtr game;
    qint64 plays = 0;
    mutable QStringList cells; // empty until first asked for
};
