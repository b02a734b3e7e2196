#include "import/CustomMerge.h"

#include <gtest/gtest.h>

namespace {

using namespace Import;

struct Merged {
    MergeResult result;
    QStringList asked;
};

Merged Merge(const QString& current, const QStringList& older, Mode mode, QStringList answers = {},
    bool stopOnCancel = true)
{
    Merged run;
    bool stop = false;
    run.result = MergeCustom(
        {current, older, mode, "/old"},
        [&](const QString& title, const QString& text) {
            run.asked.append(title + QStringLiteral(" | ") + text);
            const QString answer = answers.isEmpty() ? QStringLiteral("skip") : answers.takeFirst();
            stop = stop || (stopOnCancel && answer == QLatin1String("cancel"));
            return answer;
        },
        [&] { return stop; });
    return run;
}

TEST(ImportMerge, EachModeDecidesTheLinesAlreadySetHere)
{
    const QString current = "\r\nzoom=1\r\n\r\nshader=crt\r\nZoom = 3\r\n\r\n";
    const QStringList older{"ZOOM=3", "zoom=2", "volume=5", "volume=6", "scanlines=1"};
    const QString added = "\r\n\r\n; from the older Pelloquin (/old)\r\nvolume=5\r\nscanlines=1\r\n";
    struct Case {
        Mode mode;
        QStringList answers;
        const char* text;
        int replaced, added, kept, questions;
    } const cases[] = {
        {Mode::OnlyOlder, {}, "zoom=1\r\n\r\nshader=crt\r\nZoom = 3", 0, 2, 2, 0},
        {Mode::None, {}, "zoom=1\r\n\r\nshader=crt\r\nZoom = 3", 0, 2, 2, 0},
        {Mode::All, {}, "zoom=1\r\n\r\nshader=crt\r\nzoom=2", 1, 2, 1, 0},
        {Mode::Ask, {"overwrite"}, "zoom=1\r\n\r\nshader=crt\r\nzoom=2", 1, 2, 1, 1},
        {Mode::Ask, {"skip"}, "zoom=1\r\n\r\nshader=crt\r\nZoom = 3", 0, 2, 2, 1},
    };
    for (const Case& c : cases) {
        const Merged run = Merge(current, older, c.mode, c.answers);
        SCOPED_TRACE(int(c.mode));
        EXPECT_TRUE(run.result.write);
        EXPECT_EQ(run.result.text, QLatin1String(c.text) + added);
        EXPECT_EQ(run.result.replaced, c.replaced);
        EXPECT_EQ(run.result.added, c.added);
        EXPECT_EQ(run.result.kept, c.kept); // "volume=6" always, as an earlier older line set the key
        EXPECT_EQ(run.asked.size(), c.questions);
    }
    EXPECT_EQ(Merge(current, older, Mode::Ask).asked.value(0),
        "The custom setting zoom is already set here. | Here: Zoom = 3\r\nIn the older Pelloquin: zoom=2");
}

TEST(ImportMerge, OnlyReplacementsOrNothingNewAndTheCancel)
{
    // Two older lines for one key set here: both replace the same row, the second question shows the first.
    Merged run = Merge("a=1\r\n", {"a=2", "a=3"}, Mode::Ask, {"overwrite", "overwrite"});
    EXPECT_EQ(run.result.text, "a=3\r\n");
    EXPECT_EQ(run.result.replaced, 2);
    EXPECT_TRUE(run.asked.value(1).contains("Here: a=2"));
    // Nothing to add or replace: the file is not written.
    run = Merge("\r\n a = 1 \r\n", {"A=1", "a = 1"}, Mode::All);
    EXPECT_FALSE(run.result.write);
    EXPECT_EQ(run.result.kept, 0);
    // Nothing here yet: the comment line first, no blank line before it.
    run = Merge("", {"x=1"}, Mode::OnlyOlder);
    EXPECT_EQ(run.result.text, "; from the older Pelloquin (/old)\r\nx=1\r\n");
    // Cancel: nothing is written, also what was decided before.
    run = Merge("a=1\r\nb=1\r\n", {"new=1", "a=2", "b=2"}, Mode::Ask, {"overwrite", "cancel"});
    EXPECT_FALSE(run.result.write);
    EXPECT_TRUE(run.result.stopped);
    EXPECT_EQ(run.result.replaced, 1);
}

} // namespace
