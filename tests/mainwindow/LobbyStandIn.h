#pragma once

// What the window tests on the stand-in's lobby share: its test control, and the game list's row of a
// game chosen as a person would.

#include "core/Net.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"
#include "support/StandIn.h"

#include <nlohmann/json.hpp>

// Posts one control to the stand-in's lobby (see tools/standin/LobbyRoutes.cpp); true when it took it.
inline bool LobbyControl(const StandIn& standIn, const nlohmann::json& op)
{
    int status = 0;
    Net::SendSync("POST", standIn.Url(QStringLiteral("/__standin/lobby")),
        QByteArray::fromStdString(op.dump()), "application/json", {}, 5, status);
    return status == 200;
}

// Selects the row of the game of that name in the page's game list.
inline void PickGame(MainController& c, const QString& name)
{
    ListBox& list = *c.Ui().GameList;
    for (int row = 0; row < list.RowCount(); ++row) {
        const CatGamePtr game = ResultRows::GameAt(&list, row);
        if (game && game->Name == name)
            list.setCurrentItem(list.topLevelItem(row));
    }
}
