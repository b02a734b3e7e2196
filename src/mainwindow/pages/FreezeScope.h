#pragma once

// Scope guards of the main window's long passes: whatever way a pass is left, a failure included, the
// redraw freeze it took is released and a late build it began is ended.

class MainController;

// Works on anything that freezes the window's drawing: the controller, or the layout engine's host.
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

class LateBuildScope {
public:
    explicit LateBuildScope(MainController& controller);
    ~LateBuildScope();
    LateBuildScope(const LateBuildScope&) = delete;
    LateBuildScope& operator=(const LateBuildScope&) = delete;

private:
    MainController& controller;
};
