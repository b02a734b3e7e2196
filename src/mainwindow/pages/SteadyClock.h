#pragma once

// The microsecond clock of the pages' timing decisions: steady, and counted from the computer's start,
// so that a stamp of 0 always lies far in the past.

#include <QtGlobal>

#include <chrono>

inline qint64 SteadyMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
