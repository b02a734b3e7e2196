/*
 * Checks how a game's stored values become display text, option labels, a largest number and a
 * decision on whether two games are similar. The fixture's constructor declares the attributes and
 * options, a test then adds its games and values, and Load turns all of it into a Catalog. Lookups
 * through Game and Text work after that step, because the catalogue pointer is null until then.
 */
#include "support/CatalogueFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A catalogue with an option attribute (1), an integer one (2, "players_max"), a yes/no one (3, "adult")
// and the similar-games tags (4); the games get their values in each test.
class CatalogueValues : public testing::Test {
protected:
    CatalogueValues()
    {
        // Built as a row first, since its widget has to be changed before it is added; the other
        // attributes are added straight from key and type.
        CatalogueFixture::AttributeRow similar = CatalogueFixture::AttributeOf(4, "similar");
        similar.widget = QStringLiteral("none");
        fixture.Attribute(1, "format")
            .Attribute(2, "players_max", "int")
            .Attribute(3, "adult", "bool")
            .Attribute(similar)
            .Option(11, 1, "ADF")
            .Option(12, 1, "WHDLoad")
            .Option(40, 4, "Shooters")
            .Option(41, 4, "Racers")
            .Option(42, 4, "Puzzles");
    }

    // Call it after the test has added its rows: the catalogue is made from what the fixture holds
    // at that moment.
    void Load()
    {
        catalog = fixture.Load(dir.path());
        ASSERT_TRUE(catalog);
    }

    // Searches by configuration id, because a position in Games follows the name order and not the
    // ids used in the tests.
    const CatGame& Game(qint64 id) const
    {
        for (const CatGamePtr& game : catalog->Games) {
            if (game->ConfigID == id)
                return *game;
        }
        // Static, so the reference returned for an unknown id stays valid after the call.
        static const CatGame none;
        return none;
    }

    // The attribute id must be one the constructor declared, as the lookup result is dereferenced
    // at once.
    QString Text(qint64 game, qint64 attribute) const
    {
        return catalog->ValueText(Game(game), *catalog->AttrByID.value(attribute));
    }

    QTemporaryDir dir;
    CatalogueFixture fixture;
    QSharedPointer<Catalog> catalog;
};

// Options, numbers and texts are joined with ", ". An unknown option such as 99 is left out, and
// repeats are kept, giving "ADF, ADF". For the yes/no attribute a 1 anywhere gives "Yes", while 0
// alone gives empty text and not "No". One row may hold both an option and a text, and then both
// appear: option 12 with "boxed" adds "WHDLoad, boxed".
TEST_F(CatalogueValues, ValueTextJoinsOptionsNumbersAndTexts)
{
    fixture.Game(1, "Options and text")
        .ConfigValue(1, 1, 11)
        .ConfigValue(1, 1, 99) // unknown option
        .ConfigValue(1, 1, 12, {}, QStringLiteral("boxed"))
        .Game(2, "Numbers")
        .ConfigValue(2, 2, {}, 2)
        .ConfigValue(2, 2, {}, 4)
        .Game(3, "Negative")
        .ConfigValue(3, 2, {}, -3)
        .Game(4, "Yes")
        .ConfigValue(4, 3, {}, 1)
        .Game(5, "No")
        .ConfigValue(5, 3, {}, 0)
        .Game(6, "No and yes")
        .ConfigValue(6, 3, {}, 0)
        .ConfigValue(6, 3, {}, 1)
        .Game(7, "Nothing")
        .Game(8, "Twice")
        .ConfigValue(8, 1, 11)
        .ConfigValue(8, 1, 11);
    Load();
    EXPECT_EQ(Text(1, 1), "ADF, WHDLoad, boxed");
    EXPECT_EQ(Text(2, 2), "2, 4");
    EXPECT_EQ(Text(3, 2), "-3");
    EXPECT_EQ(Text(4, 3), "Yes");
    EXPECT_EQ(Text(5, 3), "");
    EXPECT_EQ(Text(6, 3), "Yes");
    EXPECT_EQ(Text(7, 1), "");
    EXPECT_EQ(Text(8, 1), "ADF, ADF");
}

// OptionLabels takes the options alone, so the 7 and the text in the same row do not appear.
// Labels keep the order of the values, 12 before 11, and the key is matched without regard to
// case.
TEST_F(CatalogueValues, OptionLabelsAndMaxOfByKey)
{
    fixture.Game(1, "Game")
        .ConfigValue(1, 1, 12)
        .ConfigValue(1, 1, 11, 7, QStringLiteral("ignored"))
        .ConfigValue(1, 2, {}, 2)
        .ConfigValue(1, 2, {}, 8)
        .ConfigValue(1, 2, {}, 4)
        .Game(2, "Negative")
        .ConfigValue(2, 2, {}, -1)
        .Game(3, "Nothing");
    Load();
    EXPECT_EQ(catalog->OptionLabels(Game(1), "format"), "WHDLoad, ADF");
    EXPECT_EQ(catalog->OptionLabels(Game(1), "FORMAT"), "WHDLoad, ADF");
    EXPECT_EQ(catalog->OptionLabels(Game(3), "format"), "");
    EXPECT_EQ(catalog->OptionLabels(Game(1), "chipset"), "") << "no such attribute";
    EXPECT_EQ(catalog->MaxOf(Game(1), "players_max"), 8);
    // The maximum starts at 0, so a lone -1, no value at all and an unknown key give the same
    // answer.
    EXPECT_EQ(catalog->MaxOf(Game(2), "players_max"), 0);
    EXPECT_EQ(catalog->MaxOf(Game(3), "players_max"), 0);
    EXPECT_EQ(catalog->MaxOf(Game(1), "hotseat"), 0);
}

// The reference game decides the method. If it has tags, one shared tag is enough and "how"
// becomes "similar"; if it has none, the titles are compared and "how" is emptied. A version has
// its title's tags as well as its own.
TEST_F(CatalogueValues, SimilarByTagsElseByTitle)
{
    // Titles 1 and 2 carry tags; title 3 has two versions and no tags.
    fixture.Title(1, "Tagged")
        .Config(1, 1, "Tagged A")
        .Config(2, 1, "Tagged B")
        .TitleValue(1, 4, 40)
        .TitleValue(1, 4, 41)
        .ConfigValue(2, 4, 42)
        .Game(3, "Racer")
        .ConfigValue(3, 4, 41)
        .Title(4, "Plain")
        .Config(4, 4, "Plain A")
        .Config(5, 4, "Plain B")
        .Game(6, "Puzzle")
        .ConfigValue(6, 4, 42);
    Load();
    struct Case {
        qint64 candidate;
        qint64 reference;
        bool similar;
        const char* how;
    };
    // In the case {2, 6} the candidate holds 40 and 41 from its title and 42 of its own; the
    // reference holds 42, so they match. In {6, 4} the candidate's tag does not help, because the
    // reference has none and the titles differ.
    const Case cases[] = {
        {3, 1, true, "similar"}, // shares "Racers"
        {6, 1, false, "similar"}, // other tags only
        {4, 1, false, "similar"}, // no tags at all
        {1, 1, true, "similar"}, // a tagged game is similar to itself
        {2, 6, true, "similar"}, // the configuration's own tag counts
        {5, 4, true, ""}, // no tags: versions of one title
        {6, 4, false, ""}, // no tags: another title
    };
    for (const Case& c : cases) {
        // Filled beforehand to prove that Similar overwrites the text, also when its answer is no.
        QString how = QStringLiteral("stale");
        EXPECT_EQ(catalog->Similar(Game(c.candidate), Game(c.reference), how), c.similar)
            << c.candidate << " / " << c.reference;
        EXPECT_EQ(how, QLatin1StringView(c.how)) << c.candidate << " / " << c.reference;
    }
}

// With no attribute for tags in the catalogue at all, the comparison falls back to titles just as
// it does for an untagged reference.
TEST_F(CatalogueValues, SimilarWithoutTagAttributeComparesTitles)
{
    CatalogueFixture plain;
    plain.Title(1, "One").Config(1, 1, "One A").Config(2, 1, "One B").Game(3, "Other");
    const auto other = plain.Load(dir.path());
    ASSERT_TRUE(other);
    QString how = QStringLiteral("stale");
    // The positions rely on the name order: "One A", "One B", then "Other".
    EXPECT_TRUE(other->Similar(*other->Games[0], *other->Games[1], how));
    EXPECT_TRUE(how.isEmpty());
    EXPECT_FALSE(other->Similar(*other->Games[0], *other->Games[2], how));
}

} // namespace
