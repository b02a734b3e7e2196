/*
 * Checks the ready-made lists offered for a catalogue and the user's own lists kept in the
 * "my_lists" setting. ReadyLists fills three parallel lists of names, definitions and summaries:
 * fixed lists first, as far as the catalogue has their attributes, then its presets unless they
 * are turned off. MyLists reads the setting and falls back to the ready-made lists when it is
 * absent. ReadMyLists and MyListsText convert between the setting's text and the lists.
 */
#include "catalogue/Catalog.h"
#include "core/Prefs.h"
#include "mainwindow/filters/Lists.h"
#include "support/CatalogueFixture.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ListDefinition;

// Compares definitions as compact text, so the order of their members counts too.
QStringList Texts(const QList<Json>& defs)
{
    QStringList texts;
    for (const Json& definition : defs)
        texts.append(Compact(definition));
    return texts;
}

const QString kSep = QStringLiteral("  \u00B7  ");

TEST(ListReadyMade, SmallCatalogueListsWithAndWithoutPresets)
{
    QTemporaryDir folder;
    const QSharedPointer<Catalog> catalog = SmallCatalogue().Load(folder.path());
    ASSERT_TRUE(catalog);
    // Stands for a filter the user has set in the current view. Building the presets' definitions
    // must leave it untouched.
    auto kept = CatFilterStatePtr::create();
    kept->Opts.insert(SmallCat::Aga);
    catalog->States->insert(SmallCat::Chipset, kept);

    // Old content in the three lists must be gone afterwards, not added to.
    QStringList names{"stale"}, sums{"stale"};
    QList<Json> defs{Json::object()};
    ReadyLists(*catalog, names, defs, sums, false);

    const QStringList fixed{"Single-player", "2+ players", "3+ players", "4+ players", "Hot-seat",
        "Hot: last 24 hours", "Hot: last 7 days", "Most played ever", "Never played"};
    // "Everything" has no rules.
    const QStringList presets{
        "Two players or more", "AGA games", "No CD32", "Released in 1991", "Adult games", "Up to 1991"};
    EXPECT_EQ(names, fixed + presets);
    // The nine fixed lists use the short form without arrays. The presets have the full form with
    // o, n and v, as written from filter states.
    EXPECT_EQ(Texts(defs),
        QStringList({R"({"states":{"4":{"max":1}}})", R"({"states":{"4":{"min":2}}})",
            R"({"states":{"4":{"min":3}}})", R"({"states":{"4":{"min":4}}})", R"({"states":{"5":{"min":2}}})",
            R"({"hot":1})", R"({"hot":2})", R"({"hot":3})", R"({"never":true})",
            R"({"states":{"4":{"o":[],"n":[],"v":[],"min":2}}})",
            R"({"states":{"7":{"o":[72],"n":[],"v":[]}}})", R"({"states":{"6":{"o":[],"n":[63],"v":[]}}})",
            R"({"states":{"1":{"o":[],"n":[],"v":[],"min":1991,"max":1991}}})",
            R"({"states":{"8":{"o":[],"n":[],"v":[],"on":true}}})",
            R"({"states":{"1":{"o":[],"n":[],"v":[],"max":1991}}})"}));
    EXPECT_EQ(sums.mid(0, 9),
        QStringList({"Players up to 1", "Players 2+", "Players 3+", "Players 4+", "Hot-seat players 2+",
            "Hot: last 24 hours", "Hot: last 7 days", "Most played ever", "Never played"}));
    // Index 10 is the second preset, after nine fixed lists.
    EXPECT_EQ(sums[10], QStringLiteral("Chipset AGA"));
    EXPECT_EQ(sums[11], QStringLiteral("Format not CD32"));

    // The filters of the current view are the same afterwards.
    ASSERT_EQ(catalog->States->size(), 1);
    // Compares the pointers, so an equal copy put in its place would fail. The next check covers a
    // change made inside the same state.
    EXPECT_EQ(catalog->States->value(SmallCat::Chipset), kept);
    EXPECT_EQ(kept->Opts, QSet<qint64>{SmallCat::Aga});

    ReadyLists(*catalog, names, defs, sums, true);
    EXPECT_EQ(names, fixed);
    EXPECT_EQ(defs.size(), fixed.size());
    EXPECT_EQ(sums.size(), fixed.size());
}

TEST(ListReadyMade, CatalogueWithoutTheAttributesGivesTheFourFixedLists)
{
    QTemporaryDir folder;
    const QSharedPointer<Catalog> catalog = CatalogueFixture().Game(1, "Lemmings").Load(folder.path());
    ASSERT_TRUE(catalog);
    QStringList names, sums;
    QList<Json> defs;
    ReadyLists(*catalog, names, defs, sums, false);
    // The lists for players and hot-seat need attributes this catalogue lacks. Those left rest on
    // settings alone, and their summaries read the same as their names.
    EXPECT_EQ(
        names, QStringList({"Hot: last 24 hours", "Hot: last 7 days", "Most played ever", "Never played"}));
    EXPECT_EQ(sums, names);
}

TEST(ListReadyMade, PresetsUnderTakenNamesOrWithoutRulesAreLeftOut)
{
    QTemporaryDir folder;
    CatalogueFixture fixture;
    CatalogueFixture::AttributeRow dlc = CatalogueFixture::AttributeOf(9, "dlc", "bool");
    // The label differs from the list's name on purpose: the name "Downloadable content" is fixed,
    // while the summary uses the catalogue's label.
    dlc.label = QStringLiteral("Extra content");
    fixture.Attribute(5, "hotseat", "int")
        .Attribute(dlc)
        .Preset(1, "hot-seat")
        .Rule(1, 5, "min", {}, 3)
        .Preset(2, "Mine")
        .Rule(2, 5, "max", {}, 4)
        .Preset(3, "MINE")
        .Rule(3, 5, "min", {}, 5)
        .Preset(4, "Empty")
        .Game(1, "Lemmings");
    const QSharedPointer<Catalog> catalog = fixture.Load(folder.path());
    ASSERT_TRUE(catalog);
    QStringList names, sums;
    QList<Json> defs;
    ReadyLists(*catalog, names, defs, sums, false);
    EXPECT_EQ(names,
        QStringList({"Hot-seat", "Hot: last 24 hours", "Hot: last 7 days", "Most played ever", "Never played",
            "Downloadable content", "Mine"}));
    EXPECT_EQ(Compact(defs[5]), QStringLiteral(R"({"states":{"9":{"on":true}}})"));
    EXPECT_EQ(sums[5], QStringLiteral("Extra content"));
    EXPECT_EQ(Compact(defs[6]), QStringLiteral(R"({"states":{"5":{"o":[],"n":[],"v":[],"max":4}}})"));
}

TEST(ListReadyMade, OwnListsFromTheSetting)
{
    ProgramFolder program;
    QTemporaryDir folder;
    const QSharedPointer<Catalog> catalog = SmallCatalogue().Load(folder.path());
    ASSERT_TRUE(catalog);

    QStringList readyNames, readySums;
    QList<Json> readyDefs;
    // Taken without presets, as this is what MyLists has to match when the setting is absent.
    ReadyLists(*catalog, readyNames, readyDefs, readySums, true);

    struct Case {
        const char* setting;
        QStringList names;
        // Reading stops at the first bad element and keeps what came before: the 5 in the sixth
        // text ends it after A, so B is lost. A missing or null "def" is not bad and means all
        // games, but a "def" that is text, or a missing name, is. A number as a name is turned
        // into text.
        QStringList defs;
    } const cases[] = {
        {"[]", {}, {}},
        {"not json", {}, {}},
        {R"({"name":"A"})", {}, {}},
        {R"([{"name":"A"}])", {"A"}, {"{}"}},
        {R"([{"name":"A","def":null}])", {"A"}, {"{}"}},
        {R"([{"name":"A","def":{"fav":true}},5,{"name":"B","def":{}}])", {"A"}, {R"({"fav":true})"}},
        {R"([{"name":"A","def":"x"},{"name":"B","def":{}}])", {}, {}},
        {R"([{"name":"A","def":{}},{"def":{}},{"name":"C"}])", {"A"}, {"{}"}},
        {R"([{"name":7,"def":{"limit":5,"states":{}}}])", {"7"}, {R"({"limit":5,"states":{}})"}},
    };
    for (const Case& c : cases) {
        Prefs::Write(QStringLiteral("my_lists"), QString::fromUtf8(c.setting));
        QStringList names{"stale"};
        QList<Json> defs{Json::object()};
        MyLists(*catalog, names, defs);
        EXPECT_EQ(names, c.names) << c.setting;
        EXPECT_EQ(Texts(defs), c.defs) << c.setting;
        // Reading leaves the stored text as it was, even when parts of it could not be used.
        EXPECT_EQ(Prefs::Read(QStringLiteral("my_lists"), {}), QString::fromUtf8(c.setting));
    }

    // Never saved, or emptied with every setting: the ready-made lists without presets.
    Prefs::Clear();
    QStringList names;
    QList<Json> defs;
    MyLists(*catalog, names, defs);
    EXPECT_EQ(names, readyNames);
    EXPECT_EQ(Texts(defs), Texts(readyDefs));
    // The fallback is not saved, so the setting stays absent after the read.
    EXPECT_EQ(Prefs::Read(QStringLiteral("my_lists"), QStringLiteral("unset")), QStringLiteral("unset"));
}

TEST(ListReadyMade, OwnListsTextRoundTripsByteForByte)
{
    // Definitions are carried over as they stand and not normalised: the unknown member "x",
    // "reverse" ahead of "states" and the unsorted options 5,3 come back unchanged. Letters
    // outside ASCII are written directly and not as escapes.
    const char* const texts[] = {
        "[]",
        R"([{"name":"Two","def":{"reverse":true,"states":{"4":{"min":2}},"x":[1,{"y":null}]}},)"
        R"({"name":"Ünïcode ★ \"quoted\"","def":{}}])",
        R"([{"name":"A","def":{"states":{"12":{"o":[5,3],"n":[],"v":[]}},"limit":20}}])",
    };
    for (const char* text : texts) {
        QStringList names;
        QList<Json> defs;
        ReadMyLists(QString::fromUtf8(text), names, defs);
        EXPECT_EQ(MyListsText(names, Texts(defs)), QString::fromUtf8(text));
    }
    // Each element has "name" before "def"; a definition text that is no object stands for all games.
    EXPECT_EQ(MyListsText({"A", "B"}, {R"({"hot":1})", "oops"}),
        QStringLiteral(R"([{"name":"A","def":{"hot":1}},{"name":"B","def":{}}])"));
}

} // namespace
