#pragma once

// Short waits of the running-game watch for the tests of the whole window that start games, put back
// when it goes.

#include "mainwindow/running/RunGames.h"

class QuickWatch {
public:
    QuickWatch()
    {
        RunGames::times.firstWatchMs = 50;
        RunGames::times.watchFastMs = 50;
        RunGames::times.watchSlowMs = 50;
        RunGames::times.graceUs = 300'000;
        RunGames::times.stopWatchMs = 20;
        RunGames::times.dbCheckAfterGameMs = 3'600'000;
    }
    ~QuickWatch() { RunGames::times = RunGames::Times{}; }
    QuickWatch(const QuickWatch&) = delete;
    QuickWatch& operator=(const QuickWatch&) = delete;
};
