/*
 * Runs a worker thread that turns changes in the emulated machine's memory into rumble commands.
 * Loop gets a core, searches it for the anchor, takes a first reading of each watched value and
 * then polls them, passing commands that fire to the sink. A dead core or a lost anchor sends it
 * back to the matching earlier stage. Run wraps Loop so that a Stop follows when it ends.
 */
#include "input/RumbleWatcher.h"

#include <chrono>
#include <exception>

namespace Rumble {

namespace {

using Clock = std::chrono::steady_clock;

// The last reading of one watch; until seen is set, value is no baseline to compare with.
struct Seen {
    bool seen = false;
    qint64 value = 0;
};

} // namespace

Watcher::Times Watcher::times;

Watcher::Watcher(const Script& script, FindCore findCore, Sink sink)
    : script(script)
    , findCore(std::move(findCore))
    , sink(std::move(sink))
    , thread([this](std::stop_token stop) { Run(stop); })
{
}

// The worker still sends its Stop before the join returns, so a sink that waits for the destroying
// thread would deadlock.
Watcher::~Watcher()
{
    thread.request_stop();
    if (thread.joinable())
        thread.join();
}

// The predicate stays false, so a spurious wakeup cannot cut the wait short; only the timeout or
// the stop token ends it.
bool Watcher::Wait(std::stop_token& stop, int ms)
{
    std::unique_lock<std::mutex> hold(waitLock);
    wake.wait_for(hold, stop, std::chrono::milliseconds(ms), [] { return false; });
    return !stop.stop_requested();
}

void Watcher::Run(std::stop_token stop)
{
    try {
        Loop(stop);
    } catch (const std::exception&) {
        // The motors stop below all the same.
    }
    sink(Command{Command::Kind::Stop, 0, 0, 0});
}

void Watcher::Loop(std::stop_token stop)
{
    const Times t = times;
    std::unique_ptr<Memory> core;
    quint64 anchor = 0;
    Clock::time_point nextScan{};
    Clock::time_point nextRecheck{};
    QList<Seen> values;
    const auto giveWay = [&] { return Wait(stop, t.scanPauseMs); };
    while (!stop.stop_requested()) {
        if (!core) {
            core = findCore();
            anchor = 0;
            if (!core) {
                Wait(stop, t.searchMs);
                continue;
            }
        }
        if (!core->Alive()) {
            core.reset();
            continue;
        }
        if (!anchor) {
            if (Clock::now() >= nextScan) {
                anchor = Scan(*core, script, giveWay);
                // Counted from the end of the search, so a slow one is still followed by a full
                // pause.
                nextScan = Clock::now() + std::chrono::milliseconds(t.scanEveryMs);
                if (anchor) {
                    values = QList<Seen>(script.watches.size());
                    for (qsizetype i = 0; i < script.watches.size(); ++i) {
                        const Watch& watch = script.watches[i];
                        // This baseline keeps values already there from firing; an unreadable one
                        // gets its baseline at its first successful reading.
                        values[i].seen
                            = ReadValue(*core, anchor + quint64(watch.offset), watch.size, values[i].value);
                    }
                    nextRecheck = Clock::now() + std::chrono::milliseconds(t.recheckMs);
                }
            }
            if (!anchor) {
                Wait(stop, t.scanWaitMs);
                continue;
            }
        }
        for (qsizetype i = 0; i < script.watches.size(); ++i) {
            const Watch& watch = script.watches[i];
            qint64 now = 0;
            if (!ReadValue(*core, anchor + quint64(watch.offset), watch.size, now))
                continue;
            Seen& before = values[i];
            if (!before.seen) {
                before = {true, now};
                continue;
            }
            if (now == before.value)
                continue;
            const bool fires = Fires(watch.condition, before.value, now, watch.value);
            // Stored even when nothing fires: after 3, 5, 4 a Dec watch compares 4 with 5, not
            // with 3.
            before.value = now;
            if (fires)
                sink(ParseCommand(watch.command));
        }
        if (Clock::now() >= nextRecheck) {
            nextRecheck = Clock::now() + std::chrono::milliseconds(t.recheckMs);
            if (!AnchorHolds(*core, script, anchor))
                anchor = 0;
        }
        Wait(stop, t.turnMs);
    }
}

} // namespace Rumble
