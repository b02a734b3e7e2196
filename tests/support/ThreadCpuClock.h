#pragma once

// The processor time the calling thread has used: a bound on work that a busy machine, which stretches
// wall-clock time, does not break.

#include <QtGlobal>

#include <time.h>

class ThreadCpuClock {
public:
    ThreadCpuClock() { start(); }
    void start() { began = Now(); }
    qint64 elapsed() const { return (Now() - began) / 1'000'000; }

private:
    static qint64 Now()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }

    qint64 began = 0;
};
