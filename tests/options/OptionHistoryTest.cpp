/*
 * Checks the history of option changes: how a change becomes a stored text entry, when changes
 * merge or cancel out, and how undo and redo walk the list. Entries are stored oldest first and
 * displayed newest first. Undo takes two calls: Next tells which key and value to set, and Stepped
 * then moves the stored position. The fixture supplies the clock, so a test passes time by raising
 * its own variable between changes.
 */
#include "options/OptionHistory.h"

#include "core/Clock.h"
#include "core/Prefs.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

using Options::OptionHistory;

class History : public testing::Test {
protected:
    // Entry times are shown as hours and minutes, so a fixed zone is needed for "22:13" to hold on
    // every machine. The destructor replaces it with a default-constructed zone, so that UTC is
    // not left set.
    History() { Net::SetZoneForTest(QTimeZone::utc()); }
    ~History() override { Net::SetZoneForTest(QTimeZone()); }

    // A change of a check box option, shown as on and off.
    void Flip(const QString& key, bool on)
    {
        // A flip always starts from the opposite value, so turning on reads as "off -> on".
        const QString oldValue = on ? "0" : "1";
        const QString newValue = on ? "1" : "0";
        history.Remember({key, key.toUpper(), oldValue, newValue, on ? "off" : "on", on ? "on" : "off"});
    }
    // Remembers a change whose shown texts are the raw values in quotes; the caption is the same
    // for every key.
    void Change(const QString& key, const QString& from, const QString& to)
    {
        history.Remember({key, "Caption", from, to, '"' + from + '"', '"' + to + '"'});
    }
    QStringList Entries() const { return OptionHistory::ReadEntries(); }

    ProgramFolder folder;
    double now = 1'700'000'000.0; // 22:13 UTC
    // The clock reads the member at each call, so changing it takes effect at once.
    OptionHistory history{[this] { return now; }};
};

TEST_F(History, AnEmptyHistoryShowsNothingAndStepsNowhere)
{
    EXPECT_TRUE(history.Lines().isEmpty());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Next(true));
    EXPECT_FALSE(history.Next(false));
}

TEST_F(History, AChangeIsOneEntryOfSevenFields)
{
    history.Remember({"zoom", "Zoom", "auto", "full", "Auto", "Full"});
    // Stops the test here on a wrong count, since the next line indexes the list.
    ASSERT_EQ(Entries().size(), 1);
    // Character 2 separates the fields of an entry. In order they are the shown time, the key, the
    // new value as shown, the line to display, the time in seconds, and the raw old and new values
    // that undo and redo need.
    const QStringList fields = Entries()[0].split(QChar(2));
    ASSERT_EQ(fields.size(), 7);
    EXPECT_EQ(fields[0], "22:13");
    EXPECT_EQ(fields[1], "zoom");
    EXPECT_EQ(fields[2], "Auto");
    EXPECT_EQ(fields[3], "Zoom: Auto -> Full");
    EXPECT_DOUBLE_EQ(fields[4].toDouble(), now);
    EXPECT_EQ(fields[5], "auto");
    EXPECT_EQ(fields[6], "full");
    EXPECT_EQ(history.Lines(), QStringList{"22:13  Zoom: Auto -> Full"});
}

TEST_F(History, ChangesOfOneKeyMergeWithinTwentySeconds)
{
    const struct {
        const char* what;
        // Seconds between the two changes. They merge below 20, so 19.9 gives one entry and
        // exactly 20 gives two. A clock set back makes the gap negative, which also merges.
        double gap;
        int entries;
    } cases[] = {
        {"a moment later", 1, 1},
        {"just under 20 s", 19.9, 1},
        {"exactly 20 s", 20, 2},
        {"much later", 300, 2},
        {"the clock set back", -3600, 1},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty history and the same time, so that it cannot merge with
        // the case before.
        Prefs::Write("opt_history", "");
        now = 1'700'000'000.0;
        Change("scale", "1", "0");
        now += c.gap;
        Change("scale", "0", "integer");
        EXPECT_EQ(Entries().size(), c.entries) << c.what;
        if (c.entries == 1) {
            // A merged entry keeps the old value of the first change and the new value of the
            // last: 1 to 0 to integer reads as 1 to integer.
            EXPECT_TRUE(history.Lines().value(0).endsWith("  Caption: \"1\" -> \"integer\"")) << c.what;
        }
    }
}

TEST_F(History, ADraggedSliderEndsAsOneEntryFromFirstToLast)
{
    // Ten changes two seconds apart, from 20 to 21 up to 29 to 30; the last comes 18 seconds after
    // the first.
    for (int value = 21; value <= 30; ++value) {
        history.Remember({"volume", "Volume", QString::number(value - 1), QString::number(value),
            QString::number(value - 1) + "%", QString::number(value) + "%"});
        now += 2;
    }
    ASSERT_EQ(Entries().size(), 1);
    EXPECT_TRUE(history.Lines().value(0).endsWith("Volume: 20% -> 30%"));
    // Asking does not move the position: the second call still gives the same step, back to the
    // first old value.
    history.Next(true);
    EXPECT_EQ(history.Next(true)->value, "20");
}

TEST_F(History, ChangedBackWithinTwentySecondsLeavesNoEntry)
{
    // Off to on and back after 5 seconds would merge into off to off, so the entry is removed. The
    // later pair is 25 seconds apart and stays as two entries.
    Flip("scanlines", true);
    now += 5;
    Flip("scanlines", false);
    EXPECT_TRUE(Entries().isEmpty());
    now += 5;
    Flip("scanlines", true);
    now += 25;
    Flip("scanlines", false);
    EXPECT_EQ(Entries().size(), 2);
}

TEST_F(History, OtherKeysDoNotMergeAndEqualValuesAreNotEntered)
{
    Flip("scanlines", true);
    Flip("bezel", true);
    // The values differ only in letter case and count as equal, so the two flips are the only
    // entries.
    Change("shader", "crt", "CRT");
    EXPECT_EQ(Entries().size(), 2);
}

TEST_F(History, AtMostThirtyEntriesTheOldestGoing)
{
    // The keys differ, so none of the 31 changes merge although they are a second apart. The
    // first, key0, falls out.
    for (int i = 0; i < 31; ++i) {
        Change(QStringLiteral("key%1").arg(i), "a", "b");
        now += 1;
    }
    ASSERT_EQ(Entries().size(), 30);
    EXPECT_EQ(Entries().first().split(QChar(2))[1], "key1");
    EXPECT_EQ(Entries().last().split(QChar(2))[1], "key30");
}

TEST_F(History, UndoAndRedoWalkThePosition)
{
    Change("a", "1", "2");
    now += 60;
    Change("b", "x", "y");
    struct Expect {
        const char* what;
        bool undo;
        const char* key;
        const char* value;
        // How many entries, counted from the newest, are undone after the step.
        int position;
    };
    const Expect steps[] = {
        {"undo the newest", true, "b", "x", 1},
        {"undo the older", true, "a", "1", 2},
        {"redo the older", false, "a", "2", 1},
        {"redo the newest", false, "b", "y", 0},
    };
    for (const Expect& step : steps) {
        const auto next = history.Next(step.undo);
        // An empty result must stop the test, because the lines below dereference it.
        ASSERT_TRUE(next) << step.what;
        EXPECT_EQ(next->key, step.key) << step.what;
        EXPECT_EQ(next->value, step.value) << step.what;
        history.Stepped(step.undo);
        EXPECT_EQ(OptionHistory::UndonePosition(), step.position) << step.what;
    }
    EXPECT_FALSE(history.Next(false)) << "nothing undone, nothing to redo";
    // Stepped moves the position without Next being asked first; two steps undo both entries.
    history.Stepped(true);
    history.Stepped(true);
    EXPECT_FALSE(history.Next(true)) << "everything undone";
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(history.Lines(),
        (QStringList{"22:14  (undone) Caption: \"x\" -> \"y\"", "22:13  (undone) Caption: \"1\" -> \"2\""}));
}

TEST_F(History, ANewChangeDropsTheUndoneEntries)
{
    Change("a", "1", "2");
    now += 30;
    Change("b", "1", "2");
    now += 30;
    Change("c", "1", "2");
    // Two steps undo c and b. The new change then removes them and sets the position back to 0,
    // which leaves a and d.
    history.Stepped(true);
    history.Stepped(true);
    now += 30;
    Change("d", "1", "2");
    EXPECT_EQ(Entries().size(), 2);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(Prefs::Read("opt_undo_pos", "?"), "0");
    EXPECT_FALSE(history.Lines().join('\n').contains("(undone)"));
}

TEST_F(History, PasswordsAreHiddenButUndoable)
{
    // The shown texts are masked whatever was passed in, while the raw value fields keep the old
    // password, which undo needs.
    history.Remember({"password", "Game password", "old", "new", "\"old\"", "\"new\""});
    const QStringList fields = Entries().value(0).split(QChar(2));
    ASSERT_EQ(fields.size(), 7);
    EXPECT_EQ(fields[2], "***");
    EXPECT_EQ(fields[3], "Game password: *** -> ***");
    EXPECT_EQ(history.Next(true)->value, "old");
}

TEST_F(History, SeparatorsInValuesAreDropped)
{
    // Characters 1 and 2 separate entries and fields, so inside a value they would split the entry
    // wrongly. They are taken out before storing.
    history.Remember({"title_custom", "Title", QString("a") + QChar(1) + "b", QString("c") + QChar(2) + "d",
        "\"ab\"", "\"cd\""});
    ASSERT_EQ(Entries().size(), 1);
    EXPECT_EQ(history.Next(true)->value, "ab");
}

TEST_F(History, EntriesOfOtherSizesShowAndStepAsTheirSizeSays)
{
    const QChar f(2);
    const QChar e(1);
    // Five fields lack the old and new values, so the entry can be shown but not undone. Two
    // fields are a time and a text, and the single field "junk" is not shown at all.
    const QString fiveFields = QStringList{"10:00", "zoom", "Auto", "Zoom: Auto -> Full", "5"}.join(f);
    Prefs::Write("opt_history", QStringList{"junk", "10:01" + QString(f) + "Reset", fiveFields}.join(e));
    EXPECT_EQ(history.Lines(), (QStringList{"10:00  Zoom: Auto -> Full", "10:01  Reset"}));
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(History, AResetEntryCannotBeUndoneAndKeepsUndoneEntries)
{
    Change("a", "1", "2");
    history.Stepped(true);
    Prefs::Write("opt_undo_pos", "0");
    history.AddReset();
    EXPECT_EQ(history.Lines().value(0), "22:13  All options reset to defaults");
    EXPECT_EQ(Entries().size(), 2);
    // The reset is now the newest entry. Undo does not skip over it to the change of "a" beneath,
    // which is still stored.
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(History, AnUnreadableUndoPositionCountsAsNone)
{
    Change("a", "1", "2");
    // A negative number, a word and an empty text all read as position 0, so the newest entry can
    // still be undone.
    for (const char* stored : {"-3", "x", ""}) {
        Prefs::Write("opt_undo_pos", stored);
        EXPECT_EQ(OptionHistory::UndonePosition(), 0) << stored;
        EXPECT_TRUE(history.CanUndo()) << stored;
    }
}

} // namespace

namespace {

TEST_F(History, ForgettingAKeyRemovesItsEntriesOnly)
{
    // The password changes stand on both sides of the zoom change, so forgetting must take out
    // entries from the middle of the list as well as the end. The key is given in capitals, as
    // case does not matter.
    history.Remember({"password", "Game password", "old", "new", "\"old\"", "\"new\""});
    now += 30;
    Change("zoom", "auto", "full");
    now += 30;
    history.Remember({"password", "Game password", "new", "newer", "\"new\"", "\"newer\""});
    history.Forget("PASSWORD");
    ASSERT_EQ(Entries().size(), 1);
    EXPECT_FALSE(Prefs::Read("opt_history", "").contains("old"));
    EXPECT_EQ(history.Next(true)->key, "zoom");
}

} // namespace
