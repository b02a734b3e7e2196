#pragma once

// The capture of one key for a row of the layout window: after "Press", it waits until no key is down,
// then takes the first key of the key table that goes down (Right Alt before any other, since AltGr
// may come with a Ctrl), Escape cancels and 8 s end it. The window polls it every 30 ms with the keys
// that are down and the time; the capture itself keeps no timer, so tests drive both.

namespace Keys {

// Which keys are down, by Linux input code.
class KeyStates {
public:
    virtual ~KeyStates() = default;
    // Down now, or pressed since the last poll (a quick tap falls between two polls).
    virtual bool Down(int code) const = 0;
    // A poll has read the keys: presses already released count no more.
    virtual void Polled() { }
};

class KeyCapture {
public:
    static constexpr int kPollMs = 30;
    static constexpr double kTimeoutUs = 8'000'000.0;

    enum class Outcome { Idle, Going, Taken, Cancelled, TimedOut };
    struct Poll {
        Outcome outcome = Outcome::Idle;
        int row = -1; // the row captured for
        int key = -1; // the key taken, a row of the key table
    };

    // Starts a capture for the row, ending any other; `nowUs` is the microsecond clock.
    void Start(int row, double nowUs);
    // Ends a running capture; answers its row, -1 when none ran.
    int End();
    int Row() const { return row; }
    bool Listening() const { return row >= 0 && !waitRelease; }

    // One poll: what the keys down now mean. A taken key, a cancel and a time-out end the capture.
    Poll Check(KeyStates& keys, double nowUs);

private:
    int row = -1;
    bool waitRelease = false;
    double until = 0;
};

} // namespace Keys
