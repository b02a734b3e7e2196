// What the suggestion window keeps of the user's edits: only real differences, only fields the user
// changed, and the words of the counter line.

#include "windows/SuggestWindowEdits.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Feeds SuggestEdits the changes a user could make and checks what it keeps. A Field carries the
// id, the type, the values its rows show and what the game has now, and goes along with each call
// to be compared with the edit. Ticks and typed numbers land in Changes, typed text in
// TextChanges, and Count covers both. The table tests start each case with an empty SuggestEdits,
// so no case sees another's edits.
SuggestEdits::Field Options(QList<qint64> now = {})
{
    return {4, QStringLiteral("option"), {3, 7, 9}, now, {}};
}

TEST(SuggestEdits, TicksKeepOnlyDifferences)
{
    struct Case {
        const char* what;
        SuggestEdits::Field field;
        QList<QList<qint64>> ticks; // the ticked rows after each change
        // No value means that no change is kept; an empty list is a change, the one that clears
        // the field.
        std::optional<QList<qint64>> stored;
    };
    // Ticking 3 matches a game that has 3 and 500, because 500 has no row that could be ticked.
    const Case cases[] = {
        {"tick two, untick one", Options(), {{3}, {3, 7}, {7}}, QList<qint64>{7}},
        {"ticked back to nothing", Options(), {{3}, {3, 7}, {7}, {}}, std::nullopt},
        {"order does not matter", Options(), {{7}, {7, 3}}, QList<qint64>{3, 7}},
        {"ticked back to the game's", Options({9, 3}), {{3}, {3, 9}}, std::nullopt},
        {"a value no row shows is not removed", Options({3, 500}), {{}, {3}}, std::nullopt},
        {"duplicates in the game's values", Options({3, 3}), {{3}}, std::nullopt},
        {"yes/no unticked", {5, QStringLiteral("bool"), {1}, {1}, {}}, {{}}, QList<qint64>{}},
        {"yes/no stored as 0 shows unticked", {5, QStringLiteral("bool"), {1}, {0}, {}}, {{}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SuggestEdits edits;
        // Each list is the whole set of ticked rows, not a toggle, so the last one decides: {3},
        // {3, 7}, {7} leaves 7.
        for (const QList<qint64>& ticked : c.ticks)
            edits.Ticked(c.field, ticked);
        EXPECT_EQ(edits.Count(), c.stored ? 1 : 0) << c.what;
        // value() also gives an empty list for an id that is not there, so the count above is what
        // tells a cleared field from an untouched one.
        if (c.stored) {
            EXPECT_EQ(edits.Changes().value(c.field.id), *c.stored) << c.what;
        }
        // Without a change Wanted gives the game's own list as it stands, with the 500 or the
        // second 3 still in it.
        if (c.stored)
            EXPECT_EQ(edits.Wanted(c.field), *c.stored) << c.what;
        else
            EXPECT_EQ(edits.Wanted(c.field), c.field.now) << c.what;
    }
}

TEST(SuggestEdits, NumbersTyped)
{
    // Only the first field has a value to lose: "abc" clears its 1990 but changes nothing in the
    // second.
    const SuggestEdits::Field year{1, QStringLiteral("int"), {}, {1990}, {}};
    const SuggestEdits::Field none{2, QStringLiteral("int"), {}, {}, {}};
    struct Case {
        const SuggestEdits::Field* field;
        const char* typed;
        std::optional<QList<qint64>> stored;
    };
    // Fractions are cut towards zero, so -3.7 gives -3, and 1990.4 is the 1990 already there;
    // "1e5" counts as no number.
    const Case cases[] = {
        {&year, "12.9", QList<qint64>{12}},
        {&year, "-3.7", QList<qint64>{-3}},
        {&year, " +7 ", QList<qint64>{7}},
        {&year, "abc", QList<qint64>{}},
        {&year, "", QList<qint64>{}},
        {&year, "1990", std::nullopt},
        {&year, "1990.4", std::nullopt},
        {&none, "abc", std::nullopt},
        {&none, "", std::nullopt},
        {&none, "1e5", std::nullopt},
        {&none, "5", QList<qint64>{5}},
    };
    for (const Case& c : cases) {
        SuggestEdits edits;
        edits.Typed(*c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(edits.Changes().contains(c.field->id), c.stored.has_value()) << c.typed;
        if (c.stored) {
            EXPECT_EQ(edits.Changes().value(c.field->id), *c.stored) << c.typed;
        }
    }
}

TEST(SuggestEdits, TextsTyped)
{
    const SuggestEdits::Field text{8, QStringLiteral("text"), {}, {}, QStringLiteral("Big Box")};
    // Case and outer spaces make no difference, but a kept text is trimmed, and blanks alone are
    // kept as the empty text that clears "Big Box".
    const std::pair<const char*, std::optional<const char*>> cases[] = {{"  big box ", std::nullopt},
        {"BIG BOX", std::nullopt}, {"Big Box, manual", "Big Box, manual"}, {"  ", ""}, {" x ", "x"}};
    for (const auto& [typed, stored] : cases) {
        SuggestEdits edits;
        edits.Typed(text, QString::fromUtf8(typed));
        EXPECT_EQ(edits.TextChanges().contains(8), stored.has_value()) << typed;
        if (stored) {
            EXPECT_EQ(edits.TextChanges().value(8), QString::fromUtf8(*stored)) << typed;
        }
        EXPECT_EQ(edits.WantedText(text), stored ? QString::fromUtf8(*stored) : QStringLiteral("Big Box"));
    }
}

TEST(SuggestEdits, CountsEveryKind)
{
    SuggestEdits edits;
    edits.Ticked(Options(), {3});
    edits.Typed({1, QStringLiteral("int"), {}, {}, {}}, QStringLiteral("4"));
    edits.Typed({8, QStringLiteral("text"), {}, {}, {}}, QStringLiteral("x"));
    // Ids 4 and 1 are value changes and 8 is a text change.
    EXPECT_EQ(edits.Count(), 3);
    edits.Ticked({1, QStringLiteral("int"), {}, {}, {}}, {1});
    EXPECT_EQ(edits.Changes().value(1), QList<qint64>({4})); // ticks never reach a number field
}

TEST(SuggestEdits, NoteAndCounter)
{
    EXPECT_EQ(SuggestText::FullNote(QStringLiteral(" Space = fire "), QString()),
        QStringLiteral("Keyboard keys: Space = fire"));
    EXPECT_EQ(SuggestText::FullNote(QStringLiteral("P"), QStringLiteral(" two discs ")),
        QStringLiteral("Keyboard keys: P | two discs"));
    EXPECT_EQ(SuggestText::FullNote(QStringLiteral("  "), QStringLiteral("note")), QStringLiteral("note"));
    EXPECT_EQ(SuggestText::FullNote(QString(), QString()), QString());
    // The note matters to the counter line only while the count is 0.
    const std::tuple<int, const char*, const char*> counters[]
        = {{0, "", "Nothing changed yet."}, {0, "x", "No field changed: only your keys / note are sent."},
            {1, "", "1 field changed."}, {2, "x", "2 fields changed."}};
    for (const auto& [count, note, text] : counters)
        EXPECT_EQ(SuggestText::Counter(count, QString::fromUtf8(note)), QString::fromUtf8(text));
}

} // namespace
