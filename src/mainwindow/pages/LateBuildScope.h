#pragma once

// Whatever way a late build of controls is left, a failure included, it is ended.

class MainController;

class LateBuildScope {
public:
    explicit LateBuildScope(MainController& controller);
    ~LateBuildScope();
    LateBuildScope(const LateBuildScope&) = delete;
    LateBuildScope& operator=(const LateBuildScope&) = delete;

private:
    MainController& controller;
};
