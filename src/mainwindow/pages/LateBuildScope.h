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

namespace PageBuild {

// A control built late is placed this far right of the window, out of sight, until its page is ready.
constexpr int ParkOffset = 30'000;

} // namespace PageBuild
