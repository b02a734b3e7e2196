#pragma once

// Every wait of FS-UAE's programs, in one place. Tests shorten them.

namespace FSUAE {

struct Timings {
    int helperTimeoutMs = 10000; // the device helper's controller listing is cut off after this
    int serverStartMs = 5000; // a netplay server neither listening nor ended after this counts as started
    int serverStopGraceMs = 3000; // a server asked to end that still runs after this is ended at once
    int pollMs = 25; // how often a wait looks at a process
};

// The waits in force; tests assign shorter ones and restore `Timings{}` after.
Timings& Timing();

} // namespace FSUAE
