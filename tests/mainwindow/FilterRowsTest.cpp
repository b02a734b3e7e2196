/*
 * Builds small catalogues through CatalogueFixture, loads each from a temporary folder and checks
 * which rows the filter panel makes of it. Rows takes the catalogue, the open or closed state of
 * the headings and the Shown options, and Lines turns its result into plain strings for
 * comparison. Rows also writes into the headings: one shown for the first time gets its default
 * there, so the order of Load, Rows, Flip and Text matters. Other tests cover the functions around
 * Rows: HasChoices, DropHiddenStates, MatureGroupID, and the text form in which FilterHeadings
 * keeps its states.
 */
#include "catalogue/Catalog.h"
#include "mainwindow/filters/FilterPanelRows.h"
#include "support/CatalogueFixture.h"
#include "support/Printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace FilterPanel;

// Flattens each row to "kind|text|attribute|option|value", so one comparison covers a whole list
// and a failure prints readable lines. Kind and text go in with a single arg call; the later calls
// each fill the lowest marker left, which is why they must stay in this order.
QStringList Lines(const QList<FilterRow>& rows)
{
    QStringList lines;
    for (const FilterRow& row : rows) {
        lines.append(QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(row.Kind, row.Text)
                         .arg(row.AttrID)
                         .arg(row.OptID)
                         .arg(row.Value));
    }
    return lines;
}

// An empty group stands for an attribute that belongs to no group. The id doubles as the sort
// order, so attributes of one group are expected in the order of their ids.
CatalogueFixture::AttributeRow Attr(
    qint64 id, const char* key, const char* label, const char* type, CatalogueFixture::Int group)
{
    CatalogueFixture::AttributeRow row = CatalogueFixture::AttributeOf(id, key, type);
    row.label = QString::fromUtf8(label);
    row.group = group;
    row.sortOrder = int(id);
    row.description = QStringLiteral("About ") + row.label;
    return row;
}

// One attribute of every kind, and the cases that keep attributes and groups out of the panel.
CatalogueFixture KindsCatalogue()
{
    // Group 5 must vanish although five attributes point to nothing else: 7 is switched off for
    // filters, 8 has no widget, 10 has an option that no game uses, and 6 is a number whose only
    // value is 1. Attribute 12 is text and leaves no row in group 1.
    CatalogueFixture fixture;
    fixture.Group(1, "Release", 1).Group(2, "players", 2).Group(3, "Extras", 3).Group(5, "Empty group", 5);
    CatalogueFixture::AttributeRow notShown = Attr(7, "quiet", "Quiet", "option", 5);
    notShown.showInFilters = 0;
    CatalogueFixture::AttributeRow noWidget = Attr(8, "plain", "Plain", "option", 5);
    noWidget.widget = QStringLiteral("NONE");
    fixture.Attribute(Attr(1, "year", "Year", "int", 1))
        .Attribute(Attr(2, "genre", "Genre", "option", 1))
        .Attribute(Attr(3, "players_max", "Players", "int", 2))
        .Attribute(Attr(4, "cracktro", "Has cracktro", "bool", 1))
        .Attribute(Attr(6, "rating", "Rating", "int", 5))
        .Attribute(notShown)
        .Attribute(noWidget)
        .Attribute(Attr(9, "extras", "EXTRAS", "bool", 3))
        .Attribute(Attr(10, "unused", "Unused", "option", 5))
        .Attribute(Attr(11, "lang", "Language", "option", {}))
        .Attribute(Attr(12, "blurb", "Blurb", "text", 1));
    fixture.Option(21, 2, "Action")
        .Option(22, 2, "Unused genre")
        .Option(23, 2, "Puzzle")
        .Option(71, 7, "Q")
        .Option(81, 8, "P")
        .Option(101, 10, "Never used")
        .Option(111, 11, "English");
    // 985 is too small to count as a year and gives no row. 1985 and 1987 get a row each, while
    // 2003 and 2010 share "2000 and later". Game 1 takes the first entry, because the title ids
    // start at 1.
    const qint64 years[] = {985, 1985, 1987, 2003, 2010};
    for (qint64 title = 1; title <= 5; ++title)
        fixture.Game(title, QStringLiteral("Game %1").arg(title)).TitleValue(title, 1, {}, years[title - 1]);
    // The arguments are title, attribute, option and number; an empty option marks a plain number.
    // Options 22 and 101 are left out on purpose, to show that an option without a game gets no
    // row.
    fixture.TitleValue(1, 2, 21)
        .TitleValue(2, 2, 23)
        .TitleValue(1, 3, {}, 1)
        .TitleValue(2, 3, {}, 4)
        .TitleValue(1, 4, {}, 1)
        .TitleValue(1, 6, {}, 1)
        .TitleValue(1, 7, 71)
        .TitleValue(1, 8, 81)
        .TitleValue(1, 11, 111);
    return fixture;
}

// Gives each test a freshly loaded catalogue and headings with no saved state. Members are
// destroyed in reverse order, so the catalogue pointer is released before the temporary folder is
// removed; keep the folder declared first.
class FilterRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here keeps the test body from running, so the tests may dereference the
        // catalogue without a check of their own.
        catalog = KindsCatalogue().Load(folder.path());
        ASSERT_TRUE(catalog);
    }

    QTemporaryDir folder;
    QSharedPointer<Catalog> catalog;
    FilterHeadings headings;
};

TEST_F(FilterRows, EveryKindOfRowWithAllHeadingsOpen)
{
    // Keys are "g" plus a group id or "a" plus an attribute id, and 0 means open. The attributes
    // without a group use the id -1, hence "g-1".
    headings.Load(QStringLiteral("g1=0,g2=0,g3=0,g-1=0,a1=0,a2=0,a11=0"));
    // A group row carries its group id in the last column, and so does a label row: "Genre" is
    // attribute 2 in group 1. Option rows carry the option id instead, and "min" rows the lowest
    // value they accept, so the highest player count of 4 gives 2+, 3+ and 4+.
    EXPECT_EQ(Lines(Rows(*catalog, headings, {})),
        QStringList({
            "group|\u25BE  RELEASE|0|0|1",
            "label|   \u25BE  Release Year|1|0|1",
            "val|1985|1|0|1985",
            "val|1987|1|0|1987",
            "min|2000 and later|1|0|2000",
            "label|   \u25BE  Genre|2|0|1",
            "opt|Action|2|21|0",
            "opt|Puzzle|2|23|0",
            "bool|Has cracktro|4|0|0",
            // One attribute named as its group: no heading of its own.
            "group|\u25BE  PLAYERS|0|0|2",
            "min|2+|3|0|2",
            "min|3+|3|0|3",
            "min|4+|3|0|4",
            "group|\u25BE  EXTRAS|0|0|3",
            "bool|EXTRAS|9|0|0",
            // The attributes without a group come last.
            "group|\u25BE  MORE|0|0|-1",
            "label|   \u25BE  Language|11|0|-1",
            "opt|English|11|111|0",
        }));
}

TEST_F(FilterRows, FirstRunOpensOnlyThePlayersGroup)
{
    // Nothing was loaded, so Rows has to fall back on its defaults. A closed group contributes its
    // own row and nothing below it.
    EXPECT_EQ(Lines(Rows(*catalog, headings, {})),
        QStringList({"group|\u25B8  RELEASE|0|0|1", "group|\u25BE  PLAYERS|0|0|2", "min|2+|3|0|2",
            "min|3+|3|0|3", "min|4+|3|0|4", "group|\u25B8  EXTRAS|0|0|3", "group|\u25B8  MORE|0|0|-1"}));
    // Only the headings on display got their defaults.
    EXPECT_EQ(headings.Text(), QStringLiteral("g1=1,g2=0,g3=1,g-1=1"));

    // Opening group 1 brings its two attribute headings on display for the first time. They start
    // closed and are appended to the saved text as a1 and a2; a11 stays out because its group is
    // still closed.
    headings.Flip(QStringLiteral("g1"));
    EXPECT_EQ(Lines(Rows(*catalog, headings, {})).mid(0, 4),
        QStringList({"group|\u25BE  RELEASE|0|0|1", "label|   \u25B8  Release Year|1|0|1",
            "label|   \u25B8  Genre|2|0|1", "bool|Has cracktro|4|0|0"}));
    EXPECT_EQ(headings.Text(), QStringLiteral("g1=0,g2=0,g3=1,g-1=1,a1=1,a2=1"));
}

TEST_F(FilterRows, HasChoicesByValueType)
{
    // Ids 6, 10 and 12 are the refusals: a number that never exceeds 1, an option list no game
    // uses, and a text. Each id must be one that the fixture added, since the looked-up attribute
    // is dereferenced.
    struct Case {
        qint64 id;
        bool choices;
    } const cases[] = {{1, true}, {2, true}, {3, true}, {4, true}, {6, false}, {10, false}, {12, false}};
    for (const Case& c : cases)
        EXPECT_EQ(HasChoices(*catalog, *catalog->AttrByID.value(c.id)), c.choices) << c.id;
}

TEST(FilterRowsYears, SmallYearValuesGiveNeitherRowsNorHeadings)
{
    QTemporaryDir folder;
    CatalogueFixture fixture;
    // The year attribute has the values 5 and 1000, both too small to be years. Month is an
    // ordinary number, so its 3 gives the thresholds 2+ and 3+. Day has no value at all.
    fixture.Group(1, "Dates", 1)
        .Group(2, "Release", 2)
        .Attribute(Attr(1, "year", "Year", "int", 2))
        .Attribute(Attr(2, "month", "Month", "int", 1))
        .Attribute(Attr(3, "day", "Day", "int", 1))
        .Game(1, "A")
        .Game(2, "B")
        .TitleValue(1, 1, {}, 5)
        .TitleValue(2, 1, {}, 1000)
        .TitleValue(1, 2, {}, 3);
    const QSharedPointer<Catalog> catalog = fixture.Load(folder.path());
    ASSERT_TRUE(catalog);
    EXPECT_FALSE(HasChoices(*catalog, *catalog->AttrByID.value(1)));
    FilterHeadings headings;
    // The headings are loaded as open, so the missing "Release" group is missing for want of rows,
    // not because it is closed.
    headings.Load(QStringLiteral("g1=0,g2=0,a1=0,a2=0"));
    EXPECT_EQ(Lines(Rows(*catalog, headings, {})),
        QStringList(
            {"group|\u25BE  DATES|0|0|1", "label|   \u25BE  Month|2|0|1", "min|2+|2|0|2", "min|3+|2|0|3"}));
}

// The table's rows once more, this many times over: a hostile catalogue's tables have no unique keys.
QString Repeated(const char* table, int times)
{
    // The table is rebuilt from a query because a table made that way carries over no primary key
    // or unique constraint, which would refuse the repeated rows. Inserting from the untouched
    // copy adds the same number of rows each time: with 20 rounds every row ends up there 21
    // times. The copy is dropped at the end so that the next call can create it again.
    const QString name = QLatin1StringView(table);
    QString sql = QStringLiteral("CREATE TABLE copy AS SELECT * FROM %1; DROP TABLE %1;"
                                 "CREATE TABLE %1 AS SELECT * FROM copy;")
                      .arg(name);
    for (int i = 0; i < times; ++i)
        sql += QStringLiteral("INSERT INTO %1 SELECT * FROM copy;").arg(name);
    return sql + QStringLiteral("DROP TABLE copy;");
}

// Steps, groups, attributes, options and a game's values repeated: each choice is still one row.
TEST(FilterRowsRepeats, RepeatsInTheCatalogueGiveOneRowEach)
{
    QTemporaryDir folder;
    CatalogueFixture fixture;
    // The setting names step 2 more than 100,000 times, yet the steps expected below are just 2, 3
    // and 4.
    fixture.Setting("filter_steps", QStringLiteral("2,").repeated(100'000) + QStringLiteral("3,2,4"))
        .Group(1, "Players", 1)
        .Attribute(Attr(1, "players_max", "Players", "int", 1))
        .Attribute(Attr(2, "genre", "Genre", "option", 1))
        .Option(31, 2, "Action")
        .Option(32, 2, "Puzzle")
        .Game(1, "A")
        .Game(2, "B")
        .TitleValue(2, 2, 32);
    for (int i = 0; i < 300; ++i)
        fixture.TitleValue(1, 1, {}, 4).TitleValue(1, 2, 31);
    fixture.Statement(Repeated("attribute_groups", 20))
        .Statement(Repeated("attributes", 20))
        .Statement(Repeated("attribute_options", 20));
    const QSharedPointer<Catalog> catalog = fixture.Load(folder.path());
    ASSERT_TRUE(catalog);
    // Two attributes were added, so more than two in the list proves that the repeats survived
    // loading. Without this check the single rows expected below could pass for the wrong reason.
    ASSERT_GT(catalog->AttrList.size(), 2) << "the attributes are listed more than once";
    EXPECT_EQ(catalog->Steps(*catalog->AttrByID.value(1)), QList<qint64>({2, 3, 4}));

    FilterHeadings headings;
    headings.Load(QStringLiteral("g1=0,a1=0,a2=0"));
    // The attribute "Players" has the name of its group but keeps its heading here, because Genre
    // shares the group. It loses the heading only where it would stand alone.
    EXPECT_EQ(Lines(Rows(*catalog, headings, {})),
        QStringList(
            {"group|\u25BE  PLAYERS|0|0|1", "label|   \u25BE  Players|1|0|1", "min|2+|1|0|2", "min|3+|1|0|3",
                "min|4+|1|0|4", "label|   \u25BE  Genre|2|0|1", "opt|Action|2|31|0", "opt|Puzzle|2|32|0"}));
    // Each game counts once for each choice however often its values name it.
    EXPECT_EQ(
        catalog->CountsFor(*catalog->AttrByID.value(1)), (CatCounts{{"min2", 1}, {"min3", 1}, {"min4", 1}}));
    // The key is "o" plus the option id. Game 1 names option 31 in 300 values and still counts
    // once; option 32 is counted for game 2.
    EXPECT_EQ(catalog->CountsFor(*catalog->AttrByID.value(2)), (CatCounts{{"o31", 1}, {"o32", 1}}));
}

// A catalogue with a mature group: the adult attribute belongs to another group in the database.
CatalogueFixture MatureCatalogue(const QString& matureLabel)
{
    // The attribute "Content" is named as its group, so its heading shows whether Adult shares the
    // group: no heading while Adult is hidden or listed elsewhere, a heading when both have rows
    // there.
    CatalogueFixture fixture;
    fixture.Group(1, "Content", 1)
        .Group(4, matureLabel, 4)
        .Attribute(Attr(1, "adult", "Adult", "bool", 1))
        .Attribute(Attr(2, "gore", "Gore", "bool", 4))
        .Attribute(Attr(3, "genre", "Content", "option", 1))
        .Option(31, 3, "Action")
        .Game(1, "A")
        .TitleValue(1, 3, 31);
    return fixture;
}

TEST(FilterRowsHiding, AdultAndMatureRowsFollowTheOptions)
{
    // Shown is given as {Adult, Mature}. With a mature group, Adult is listed in that group and
    // needs both options, so {true, false} still leaves only attribute 3. The odd spacing and case
    // of the label must not prevent the match, while the row shows the label in capitals with its
    // spaces kept.
    struct Case {
        QString matureLabel;
        Shown shown;
        QStringList rows;
        QList<qint64> statesLeft;
    } const cases[] = {
        {" mature FEATURES ", {false, false}, {"group|\u25BE  CONTENT|0|0|1", "opt|Action|3|31|0"}, {3}},
        {" mature FEATURES ", {true, false}, {"group|\u25BE  CONTENT|0|0|1", "opt|Action|3|31|0"}, {3}},
        {" mature FEATURES ", {false, true},
            {"group|\u25BE  CONTENT|0|0|1", "opt|Action|3|31|0", "group|\u25BE   MATURE FEATURES |0|0|4",
                "bool|Gore|2|0|0"},
            {2, 3}},
        {" mature FEATURES ", {true, true},
            {"group|\u25BE  CONTENT|0|0|1", "opt|Action|3|31|0", "group|\u25BE   MATURE FEATURES |0|0|4",
                "bool|Adult|1|0|0", "bool|Gore|2|0|0"},
            {1, 2, 3}},
        // Without a mature group only the adult attribute depends on an option, in its own group.
        {"Late night", {false, false},
            {"group|\u25BE  CONTENT|0|0|1", "opt|Action|3|31|0", "group|\u25BE  LATE NIGHT|0|0|4",
                "bool|Gore|2|0|0"},
            {2, 3}},
        {"Late night", {true, false},
            {"group|\u25BE  CONTENT|0|0|1", "bool|Adult|1|0|0", "label|   \u25BE  Content|3|0|1",
                "opt|Action|3|31|0", "group|\u25BE  LATE NIGHT|0|0|4", "bool|Gore|2|0|0"},
            {1, 2, 3}},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QSharedPointer<Catalog> catalog = MatureCatalogue(c.matureLabel).Load(folder.path());
        ASSERT_TRUE(catalog);
        // All three attributes get an active state, so whatever is missing after the call was
        // dropped by it.
        for (const qint64 id : {1, 2, 3})
            catalog->State(id).IsOn = true;
        const bool dropped = DropHiddenStates(*catalog, c.shown);
        // Three states went in, so the call must return true exactly when fewer than three are
        // left.
        EXPECT_EQ(dropped, c.statesLeft.size() < 3);
        QList<qint64> left = catalog->States->keys();
        // The order of the keys is not part of what is tested, so they are sorted before the
        // comparison.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.statesLeft) << c.matureLabel.toStdString() << c.shown.Adult << c.shown.Mature;

        FilterHeadings headings;
        headings.Load(QStringLiteral("g1=0,g4=0,a1=0,a2=0,a3=0"));
        EXPECT_EQ(Lines(Rows(*catalog, headings, c.shown)), c.rows)
            << c.matureLabel.toStdString() << c.shown.Adult << c.shown.Mature;
    }
}

TEST(FilterRowsHiding, MatureGroupIsFoundByItsLabel)
{
    // The label has to match as a whole, apart from case and surrounding white space: "Mature"
    // alone finds nothing. When two groups match, the first in GroupIDs wins, which gives 1 in the
    // second case.
    struct Case {
        QStringList labels;
        qint64 id;
    } const cases[] = {
        {{"Release", "Mature features"}, 2},
        {{"  MATURE Features\t", "Mature features"}, 1},
        {{"Mature"}, NoMatureGroup},
        {{}, NoMatureGroup},
    };
    for (const Case& c : cases) {
        Catalog catalog;
        // Ids are the position plus one, so the expected id 2 means the second label.
        for (qsizetype i = 0; i < c.labels.size(); ++i) {
            catalog.GroupIDs.append(i + 1);
            catalog.GroupLabel.insert(i + 1, c.labels[i]);
        }
        EXPECT_EQ(MatureGroupID(&catalog), c.id) << c.labels.join(',').toStdString();
    }
    EXPECT_EQ(MatureGroupID(nullptr), NoMatureGroup);
    // Without a catalogue no attribute counts as hidden, and the null attribute is tolerated along
    // with it.
    EXPECT_FALSE(FilterHidden(nullptr, 4, nullptr, {}));
}

TEST(FilterHeadingsSetting, ItemsThatCountAndItemsThatDoNot)
{
    // An ignored item leaves the key unknown and the default "open" comes back, so false covers
    // both an ignored item and a saved 0. Keys must start as the panel's do, values must be 0 or
    // 1, and for a repeated key the last item wins: "g7=0,a41=1,g7=1" is closed.
    struct Case {
        const char* setting;
        const char* key;
        bool closed; // the answer when asked with "open" as the default
    } const cases[] = {
        {"g5=1", "g5", true},
        {"g5=yes", "g5", false},
        {"g5=0", "g5", false},
        {"x=1", "x", false},
        {"=1", "", false},
        {"g5", "g5", false},
        {"g6=1=0", "g6", false},
        {"g7=1,g7=0", "g7", false},
        {"g7=0,a41=1,g7=1", "g7", true},
        {"", "g3", false},
    };
    for (const Case& c : cases) {
        FilterHeadings headings;
        headings.Load(QString::fromUtf8(c.setting));
        EXPECT_EQ(headings.IsClosed(QString::fromUtf8(c.key), false), c.closed) << c.setting;
    }
}

TEST(FilterHeadingsSetting, SavedStatesComeBackAfterARestart)
{
    FilterHeadings first;
    first.Load(QStringLiteral("g3=1,junk,g7=0"));
    // Asking about an unknown key stores the default given, which is why a41=1 turns up in the
    // saved text.
    EXPECT_TRUE(first.IsClosed(QStringLiteral("a41"), true));
    first.Flip(QStringLiteral("g3"));
    // g9 is unknown at this point; a flip treats it as open and so saves it as closed. "junk" is
    // not written back, and the keys keep the order in which they first appeared.
    first.Flip(QStringLiteral("g9"));
    const QString saved = first.Text();
    EXPECT_EQ(saved, QStringLiteral("g3=0,g7=0,a41=1,g9=1"));

    FilterHeadings second;
    second.Load(saved);
    EXPECT_EQ(second.Text(), saved);
    // Each key is asked with the opposite of its saved state as the default, so a state lost on
    // the way would show up as a wrong answer.
    for (const auto& [key, closed] : {std::pair{"g3", false}, {"g7", false}, {"a41", true}, {"g9", true}})
        EXPECT_EQ(second.IsClosed(QString::fromUtf8(key), !closed), closed) << key;
}

} // namespace
