/*
 * Turns successive polls of the key states into one outcome: Start arms a wait for release, and
 * Check moves from waiting to listening, then calls End once a key, Escape or the deadline settles
 * it.
 */
#include "keys/KeyCapture.h"

#include "keys/LayoutKeys.h"

#include <cstring>

namespace Keys {

void KeyCapture::Start(int captureRow, double nowUs)
{
    row = captureRow;
    waitRelease = true;
    until = nowUs + kTimeoutUs;
}

int KeyCapture::End()
{
    const int was = row;
    row = -1;
    return was;
}

KeyCapture::Poll KeyCapture::Check(KeyStates& keys, double nowUs)
{
    Poll poll;
    if (row < 0) {
        keys.Polled();
        return poll;
    }
    poll.row = row;
    const bool escape = keys.Down(kEscapeCode);
    bool anyDown = escape;
    int found = -1;
    for (int i = 0; i < LayoutKeyCount(); ++i) {
        if (!keys.Down(LayoutKeyAt(i).code))
            continue;
        anyDown = true;
        if (found < 0 || std::strcmp(LayoutKeyAt(i).name, "ralt") == 0)
            found = i;
    }
    keys.Polled();
    // The poll that first finds no key down only clears the wait, so a key can be taken from the
    // next poll on. Keys are tested before the deadline, so a press seen in a late poll still
    // counts.
    if (!waitRelease) {
        if (escape) {
            End();
            poll.outcome = Outcome::Cancelled;
            return poll;
        }
        if (found >= 0) {
            End();
            poll.outcome = Outcome::Taken;
            poll.key = found;
            return poll;
        }
    } else if (!anyDown) {
        waitRelease = false;
    }
    if (nowUs > until) {
        End();
        poll.outcome = Outcome::TimedOut;
        return poll;
    }
    poll.outcome = Outcome::Going;
    return poll;
}

} // namespace Keys
