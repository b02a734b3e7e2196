#pragma once

// Delays of the pages' own chains, in milliseconds; tests shorten them.

struct PageTimes {
    int optionsIdleRetry = 3'000;
    int warmJoinTab = 1'500;
    int warmOtherTab = 3'000;
    int warmOtherBusy = 2'000;
    int warmOtherMouse = 1'500;
    int streamerStatus = 10;
    int joinRefreshUs = 3'000'000; // the Join page refreshes by itself at most this often

    // The delays in use.
    static PageTimes current;
};
