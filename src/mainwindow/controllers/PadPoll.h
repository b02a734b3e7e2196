#pragma once

// The pad's button mask and stick turned into navigation, one poll at a time: presses (edges), held
// directions repeating, double taps of up and down as page moves, continuous scrolling of the list
// areas by the stick with its ramp, and the wake-up that only shows the highlight. What each input does
// is asked of PadActions. The timing lives in `PadPoll::times` and the clock is `PadPoll::Clock`;
// tests shorten the one and drive the other.
// User-interface thread only.

#include <QString>
#include <QtGlobal>

class PadActions {
public:
    virtual ~PadActions() = default;
    // The highlight is shown; showing it focuses the area the pad is in.
    virtual bool Visible() const = 0;
    virtual void Wake() = 0;
    // The pad is in a scrolling list area (filters, games, open games).
    virtual bool InListZone() const = 0;
    // Left and right also jump between areas, and a double tap moves a page.
    virtual bool LeftRightAreas() const = 0;
    virtual int PageSize() const = 0;
    virtual void MoveZone(int delta) = 0;
    virtual void Dir(int dx, int dy) = 0;
    virtual void A() = 0;
    virtual void B() = 0;
    // Start: the page's action button, where the page has one.
    virtual void Start() = 0;
    // The pad hint, written to the status line the first time the pad is used in a run.
    virtual void Hint(const QString& text) = 0;
};

class PadPoll {
public:
    struct Times {
        int activeMs = 50; // polls while a pad answers
        int idleMs = 400; // while none does
        int offMs = 250; // while navigation is off or the window is behind
        int firstRepeatMs = 380; // a held direction steps again
        int repeatMs = 110; // and then every
        int doubleTapMs = 320; // a second press within this is a double tap
        double longestStepS = 0.25; // the longest time step of stick scrolling
        int fullRampMs = 1000; // at full deflection the rate rises by one step every
    };
    static Times times;
    // Milliseconds of a monotonic clock; tests drive their own.
    static double (*Clock)();

    // The mask that counts every button as held: while the pad is not read.
    static constexpr qint64 kAllHeld = 0x7FFFFFFF;
    static const QString& HintText();

    explicit PadPoll(PadActions& actions)
        : act(actions)
    {
    }

    // One poll with a pad answering.
    void Handle(qint64 buttons, int stickX, int stickY);
    // The pad was not read (off or behind): what is held now counts as held when reading resumes.
    void NotRead() { prev = kAllHeld; }
    // No pad answered: a button held when one answers again is a new press.
    void NoPad() { prev = 0; }
    qint64 Previous() const { return prev; }
    // The buttons pressed since the last poll, without the rest of the handling (a message box in front).
    qint64 Edges(qint64 buttons);

private:
    double Scroll(double now, double dt, int stickY);
    void DoubleTap(qint64 pressed, qint64 bit, double now, double& lastTap, int pageSign, qint64& steps);

    PadActions& act;
    qint64 prev = 0;
    double nextRepeat = 0;
    double lastTick = 0;
    double stickSince = 0;
    double fullSince = 0;
    double accum = 0;
    double lastTapDown = 0;
    double lastTapUp = 0;
    bool used = false;
};
