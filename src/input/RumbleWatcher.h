#pragma once

// The game rumble's worker: finds the emulator core, searches its memory for the script's anchor,
// watches the script's values and hands each command that fires to the sink. It keeps its own copy of
// the script. Stopping is a stop token; every wait wakes at once when it is set, so the destructor,
// which stops and joins the thread, returns quickly.
// The sink and the core finder run on the worker thread.

#include "input/GameMemory.h"
#include "input/RumbleScript.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Rumble {

class Watcher {
public:
    // The waits of the loop; tests shorten them and put `Times{}` back.
    struct Times {
        int searchMs = 1000; // no core yet: look again
        int scanWaitMs = 500; // no anchor yet: look again
        int scanEveryMs = 5000; // at most one search of the memory this often
        int recheckMs = 1000; // the anchor's bytes are looked at again
        int turnMs = 5; // between two readings of the watched values
        int scanPauseMs = 1; // after each 1 MiB block of a search, so that it leaves the core to others
    };
    static Times times;

    // The core's memory, or null while it does not run.
    using FindCore = std::function<std::unique_ptr<Memory>()>;
    // A command to carry out; also a Stop when the watcher ends, regularly or by a failure.
    using Sink = std::function<void(const Command&)>;

    Watcher(const Script& script, FindCore findCore, Sink sink);
    ~Watcher();
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

private:
    void Run(std::stop_token stop);
    void Loop(std::stop_token stop);
    // False when the stop token was set during the wait.
    bool Wait(std::stop_token& stop, int ms);

    const Script script;
    FindCore findCore;
    Sink sink;
    std::mutex waitLock;
    std::condition_variable_any wake;
    std::jthread thread; // last: it starts once everything above exists
};

} // namespace Rumble
