#pragma once

// Every wait and size limit of the web requests, in one place: the time-outs of the fixed requests,
// the keep-alive of finished jobs, the grace a curl child gets past its own limit and the largest
// reply a request takes. Tests shorten them.

#include <QtGlobal>

namespace Net {

// Time-outs of the fixed requests, in seconds.
inline constexpr int FetchTimeout = 15;
inline constexpr int PostTimeout = 30;
inline constexpr int RequestTimeout = 15;
inline constexpr int UploadTimeout = 60;

// How often a blocking request looks whether the system asked the program to end, in milliseconds.
inline constexpr int EndCheckMs = 50;

struct Timings {
    int msPerSecond = 1000; // how long one second of a request's time-out lasts
    int keepAliveMs = 3000; // how long a finished job is kept at most
    int curlGraceSeconds = 10; // a curl child still running this long after its limit is ended
    // The largest reply of a request whose sender names no limit of its own, in bytes.
    qint64 replyLimit = qint64(64) << 20;
};

// The waits in force; tests assign shorter ones and restore `Timings{}` after.
Timings& Timing();

// A time-out in seconds as milliseconds, at least one.
int TimeoutMs(int seconds);

} // namespace Net
