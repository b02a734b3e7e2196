#pragma once

// The scope guard of the main window's long passes: whatever way a pass is left, a failure included, the
// redraw freeze it took is released.

// Works on anything that freezes the window's drawing: the window shell, or the layout engine's host.
template <typename Owner> class FreezeScope {
public:
    // Freezes only when `active`.
    explicit FreezeScope(Owner& owner, bool active = true)
        : owner(owner)
        , active(active)
    {
        if (active)
            owner.FreezeDrawing(true);
    }
    ~FreezeScope()
    {
        if (active)
            owner.FreezeDrawing(false);
    }
    FreezeScope(const FreezeScope&) = delete;
    FreezeScope& operator=(const FreezeScope&) = delete;

private:
    Owner& owner;
    bool active;
};
