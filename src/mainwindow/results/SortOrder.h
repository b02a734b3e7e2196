#pragma once

// The result list's columns and the order of its games: column titles with the sort mark, the sort
// value of a game in the sort column, and the comparison that puts games without a value last in both
// directions and breaks ties by name.

#include "catalogue/CatGame.h"
#include "mainwindow/results/ListedGame.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

class Catalog;

namespace ResultColumns {

constexpr int kCount = 6;
constexpr int kYear = 3;

// "Game", "Players", "Hot-seat", "Year", "Updated" and the plays title; the sort column's title gets
// " ▼" when sorted descending, " ▲" ascending.
QStringList GameHeaders(int sortCol, bool sortDesc, const QString& playsHeader);

// The direction a column sorts in when it is first chosen: names ascending, numbers and dates descending.
bool FirstDescending(int column);

} // namespace ResultColumns

using SortValue = std::variant<qint64, QString>;

class ResultOrder {
public:
    // plays gives the play count of a game for the sort by plays; facts, when given, hold the name order
    // of the catalogue's games (games without facts are compared by their names).
    ResultOrder(const Catalog& cat, int sortCol, bool sortDesc, std::function<qint64(const CatGame&)> plays,
        const GameFacts* facts = nullptr);

    // The value a game sorts by in the sort column; the empty text for the name column.
    SortValue ValueOf(const CatGame& game) const;
    // Negative when a comes first, positive when b does, 0 when they are equal.
    int Compare(const CatGame& a, const CatGame& b) const;
    // Sorts the games by Compare; games equal under it keep their order.
    void Sort(QList<ListedGame>& games) const;
    void Sort(QList<CatGamePtr>& games) const;

private:
    bool ByName() const;
    static int CompareNames(
        const ListedGame& a, const CatGame& gameA, const ListedGame& b, const CatGame& gameB);
    int Compare(const ListedGame& a, const CatGame& gameA, const ListedGame& b, const CatGame& gameB) const;
    void SortByRanks(QList<ListedGame>& games) const;

    const Catalog& cat;
    int column;
    bool descending;
    std::function<qint64(const CatGame&)> plays;
    const GameFacts* facts;
    qint64 attributeId = -1; // the attribute of the sort column; -1 when it has none
};
