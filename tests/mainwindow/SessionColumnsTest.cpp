// The open-games list's column widths: their own widths to begin with, wider only for a text that
// would be cut, and a width the user dragged kept whatever the texts ask.

#include "mainwindow/sessions/SessionColumns.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SessionColumns, FittedColumnsOnlyGrowAndDraggedOnesKeepTheUsersWidth)
{
    // Each case's steps answer what their last fit answered.
    const struct {
        const char* what;
        std::function<bool(SessionColumns&)> steps;
        bool grew;
        const char* text;
    } cases[] = {
        {"nothing asked yet", [](SessionColumns&) { return false; }, false, "*,130,70,*,140"},
        {"texts that fit leave the widths", [](SessionColumns& c) { return c.Fit(1, 40) || c.Fit(4, 140); },
            false, "*,130,70,*,140"},
        {"a wider text widens its column", [](SessionColumns& c) { return c.Fit(2, 96); }, true,
            "*,130,96,*,140"},
        {"and a narrower one later does not narrow it",
            [](SessionColumns& c) {
                c.Fit(2, 96);
                return c.Fit(2, 50);
            },
            false, "*,130,96,*,140"},
        {"the shared columns are not fitted", [](SessionColumns& c) { return c.Fit(3, 900); }, false,
            "*,130,70,*,140"},
        {"a dragged width stays, narrower than its text",
            [](SessionColumns& c) {
                c.Dragged(1, 90);
                return c.Fit(1, 200);
            },
            false, "*,90,70,*,140"},
        {"a dragged shared column keeps its width",
            [](SessionColumns& c) {
                c.Dragged(0, 300);
                return c.Fit(0, 400);
            },
            false, "300,130,70,*,140"},
        {"drags outside the columns or of no width are ignored",
            [](SessionColumns& c) {
                c.Dragged(5, 90);
                c.Dragged(-1, 90);
                c.Dragged(2, 0);
                return c.Fit(2, 80);
            },
            true, "*,130,80,*,140"},
    };
    for (const auto& c : cases) {
        SessionColumns columns;
        EXPECT_EQ(c.steps(columns), c.grew) << c.what;
        EXPECT_EQ(columns.Text(), QString::fromLatin1(c.text)) << c.what;
    }
}

} // namespace
