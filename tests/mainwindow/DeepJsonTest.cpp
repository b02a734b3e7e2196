// JSON settings that nest far too deep are refused by their readers, without overflowing the stack.

#include "PagesFixture.h"
#include "mainwindow/filters/Lists.h"
#include "mainwindow/pages/PageSwitch.h"

namespace {

QString Deep(int depth)
{
    return QString(depth, QLatin1Char('[')) + QString(depth, QLatin1Char(']'));
}

constexpr int kDeep = 100'000;

TEST(DeepJson, MyListsThatNestTooDeepAreRefused)
{
    const QString texts[] = {
        Deep(kDeep),
        R"([{"name":"A","def":{"x":)" + Deep(kDeep) + "}}]",
    };
    for (const QString& text : texts) {
        QStringList names{"stale"};
        QList<Json> defs{Json::object()};
        ListDefinition::ReadMyLists(text, names, defs);
        EXPECT_TRUE(names.isEmpty());
        EXPECT_TRUE(defs.isEmpty());
    }
    QStringList names;
    QList<Json> defs;
    ListDefinition::ReadMyLists(R"([{"name":"A","def":{"x":)" + Deep(20) + "}}]", names, defs);
    EXPECT_EQ(names, QStringList{"A"});
}

class DeepSavedFilters : public PagesTest {
protected:
    void SetUp() override { Start(); }
};

TEST_F(DeepSavedFilters, SavedFiltersThatNestTooDeepAreRefused)
{
    MainController& c = C();
    // Refused whole, also when the deep part lies where nothing reads it.
    Prefs::Write("saved_filters", R"({"0":{"query":"deep","extra":)" + Deep(kDeep) + "}}");
    c.Pages().ForgetModeStates();
    c.Pages().LoadSavedFilters();
    EXPECT_TRUE(c.Pages().ModeStates().isEmpty());

    Prefs::Write("saved_filters", R"({"0":{"query":"shallow","states":{}}})");
    c.Pages().LoadSavedFilters();
    ASSERT_TRUE(c.Pages().ModeStates().contains(Page::Play));
}

} // namespace
