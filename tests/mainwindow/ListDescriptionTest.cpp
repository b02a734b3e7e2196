/*
 * Checks the wording of a list definition as people read it. A definition text is parsed and
 * handed to DescribeDef, which takes attribute and option names from a small catalogue loaded once
 * for the suite. Unlike the strict shape checks of ReadDefinition, describing tolerates odd shapes
 * and says as much as it can.
 */
#include "mainwindow/filters/ListDescription.h"
#include "catalogue/Catalog.h"
#include "support/CatalogueFixture.h"
#include "support/Printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ListDefinition;

class ListDescription : public ::testing::Test {
protected:
    // The temporary folder is removed when this function ends, so the catalogue has to work from
    // what it loaded. It is shared by the tests, which therefore must not change it.
    static void SetUpTestSuite()
    {
        QTemporaryDir folder;
        catalog = new QSharedPointer<Catalog>(SmallCatalogue().Load(folder.path()));
    }
    static void TearDownTestSuite()
    {
        delete catalog;
        catalog = nullptr;
    }

    // The first star reaches the shared pointer and the second the catalogue, so a test asserts
    // that loading worked before it calls this.
    static QString Describe(const char* definition)
    {
        return DescribeDef(**catalog, Json::parse(definition));
    }

    // Held through a plain pointer so that the catalogue is released in TearDownTestSuite and not
    // at program exit.
    static QSharedPointer<Catalog>* catalog;
};

QSharedPointer<Catalog>* ListDescription::catalog = nullptr;

// The parts of a description joined as the lists editor shows them.
QString Joined(const QStringList& parts)
{
    return parts.join(QStringLiteral("  \u00B7  "));
}

TEST_F(ListDescription, DefinitionsInWords)
{
    ASSERT_TRUE(*catalog);
    struct Case {
        const char* definition;
        // Attributes come in the order of the definition, here 5 before 2, followed by the
        // settings. Equal bounds shrink to one number, so min 3 and max 3 give "Players 3". An
        // unknown option shows its number, while an unknown attribute is left out. "All games"
        // stands in when no filter remains.
        QStringList parts;
    } const cases[] = {
        {"{}", {"All games"}},
        {R"({"reverse":true,"limit":20})", {"All games", "reverse order", "only 20"}},
        {R"({"hot":1,"fav":true,"never":true})", {"Hot: last 24 hours", "Favorites", "Never played"}},
        {R"({"hot":2})", {"Hot: last 7 days"}},
        {R"({"hot":3,"limit":10})", {"Most played ever", "only 10"}},
        {R"({"limit":0})", {"All games"}},
        {R"({"hot":4})", {"All games"}},
        {R"({"fav":false,"never":false,"reverse":false})", {"All games"}},
        {R"({"states":{"4":{"min":2}}})", {"Players 2+"}},
        {R"({"states":{"4":{"max":1}}})", {"Players up to 1"}},
        {R"({"states":{"4":{"min":3,"max":3}}})", {"Players 3"}},
        {R"({"states":{"4":{"min":2,"max":4}}})", {"Players 2+/up to 4"}},
        {R"({"states":{"2":{"o":[21,22],"n":[23]}}})", {"Publisher Psygnosis/Team17/not Renegade"}},
        {R"({"states":{"2":{"o":[99],"n":[],"v":[]}}})", {"Publisher 99"}},
        {R"({"states":{"1":{"o":[],"n":[],"v":[1987,1991]}}})", {"Release Year 1987/1991"}},
        {R"({"states":{"8":{"on":true}}})", {"Adult content"}},
        {R"({"states":{"77":{"on":true}}})", {"All games"}},
        {R"({"states":{"5":{"min":2},"2":{"o":[22]}},"fav":true,"reverse":true,"limit":50})",
            {"Hot-seat players 2+", "Publisher Team17", "Favorites", "reverse order", "only 50"}},
        {R"({"states":{"4.9":{"min":2}}})", {"Players 2+"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(c.definition), Joined(c.parts)) << c.definition;
}

TEST_F(ListDescription, OddShapesAreDescribedWithoutFailing)
{
    ASSERT_TRUE(*catalog);
    EXPECT_EQ(Describe(R"({"states":[1,2]})"), QStringLiteral("All games"));
    // The state is no object, so just the attribute's name can be told. ReadDefinition throws on
    // this shape.
    EXPECT_EQ(Describe(R"({"states":{"4":5}})"), QStringLiteral("Players"));
    EXPECT_EQ(Describe(R"({"states":{"2":{"o":"x"}}})"), QStringLiteral("Publisher"));
}

} // namespace
