#pragma once

// The rows of the game context menu, by what applies at the click: labels with their tags, and the
// places where a separator may go.

#include "mainwindow/shell/Page.h"

#include <QList>
#include <QString>

#include <functional>

namespace GameMenuRows {

struct Row {
    QString label; // "-" for a separator
    QString tag;
    bool operator==(const Row& other) const = default;
};

struct Facts {
    bool hasGame = false;
    bool showAll = false; // a similar-games list or a search text is active
    bool favourite = false;
    qsizetype shownCount = 0;
    Page mode = Page::Play;
    std::function<bool()> hasDiskChanges; // asked only on the Play page
    std::function<bool()> signedIn; // asked once, after the play-with-others place
};

// The collected rows, separator places included, in menu order.
QList<Row> Collect(const Facts& facts);

// The rows as menu items: a separator only between two items, never first, last or doubled.
QList<Row> Items(const QList<Row>& collected);

} // namespace GameMenuRows
