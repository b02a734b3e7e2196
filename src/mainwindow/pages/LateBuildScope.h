#pragma once

// Whatever way a late build of controls is left, a failure included, it is ended.

class PageWarmUp;

class LateBuildScope {
public:
    explicit LateBuildScope(PageWarmUp& warmUp);
    ~LateBuildScope();
    LateBuildScope(const LateBuildScope&) = delete;
    LateBuildScope& operator=(const LateBuildScope&) = delete;

private:
    PageWarmUp& warmUp;
};
