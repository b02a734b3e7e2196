#pragma once

// Scope guards of the main window's long passes: whatever way a pass is left, a failure included, the
// redraw freeze it took is released and a late build it began is ended.

class MainController;

class FreezeScope {
public:
    // Freezes only when `active`.
    explicit FreezeScope(MainController& controller, bool active = true);
    ~FreezeScope();
    FreezeScope(const FreezeScope&) = delete;
    FreezeScope& operator=(const FreezeScope&) = delete;

private:
    MainController& controller;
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
