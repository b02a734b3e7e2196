// The layout passes that run under the window's redraw freeze release it however they end.

#include "LayoutFakeHost.h"

#include <functional>
#include <stdexcept>

namespace {

class LayoutPassFreeze : public LayoutTest {
protected:
    PanelLayout layout{host};
};

TEST_F(LayoutPassFreeze, AFailureInsideTheFrozenPassStillEndsTheFreeze)
{
    struct Case {
        const char* name;
        std::function<void(PanelLayout&)> pass;
        bool failInRelayout; // else in the friends page's layout
    } const cases[] = {
        {"size, relayout fails", [](PanelLayout& l) { l.LayoutForSize(); }, true},
        {"size, friends fail", [](PanelLayout& l) { l.LayoutForSize(); }, false},
        {"layout changed, relayout fails", [](PanelLayout& l) { l.LayoutChanged(); }, true},
        {"layout changed, friends fail", [](PanelLayout& l) { l.LayoutChanged(); }, false},
    };
    host.BuildFriends();
    host.mode = Page::Friends;
    host.bgPicture = true;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        host.calls.clear();
        const auto fail = [] { throw std::runtime_error("a pass failed"); };
        host.syncStopButton = t.failInRelayout ? std::function<void()>(fail) : nullptr;
        host.layoutFriends = t.failInRelayout ? nullptr : std::function<void()>(fail);
        EXPECT_THROW(t.pass(layout), std::runtime_error);
        EXPECT_EQ(host.Count(QStringLiteral("Freeze")), 1);
        EXPECT_EQ(host.Count(QStringLiteral("Thaw")), 1);
        // Nothing of the pass runs after the failure but the end of the freeze.
        ASSERT_FALSE(host.calls.isEmpty());
        EXPECT_EQ(host.calls.last(), QStringLiteral("Thaw"));
    }
    // Without a failure the passes still freeze once and thaw once.
    host.syncStopButton = nullptr;
    host.layoutFriends = nullptr;
    host.calls.clear();
    layout.LayoutForSize();
    layout.LayoutChanged();
    EXPECT_EQ(host.Count(QStringLiteral("Freeze")), 2);
    EXPECT_EQ(host.Count(QStringLiteral("Thaw")), 2);
}

} // namespace
