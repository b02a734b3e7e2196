/*
 * Checks the play-count arithmetic and wording on literal data: a reply becomes a table, counters
 * are looked up or raised, and the results become a facts line, a column choice or a report form.
 * The tests call free functions of PlayCounts, so they need no server or window and do not depend
 * on each other. A table maps a title to a list of counters by position: all time, 7 days, today,
 * local, multiplayer, on stream.
 */
#include "mainwindow/stats/PlayCounts.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

using PlayCounts::Table;

TEST(StatsCounts, ReadsTheTitlesOfAReplyOrNothing)
{
    // A wrong outer shape loses the whole reply: one title that is no number, or whose value is no
    // list, gives no table. A wrong counter only costs itself, so [1,"x",2.7,null] reads 1, 0, 2,
    // 0. 1e300 and -1e19 do not fit a qint64 and read 0, while -8e18 fits and stays.
    struct Case {
        const char* reply;
        std::optional<Table> table;
    } const cases[] = {
        {R"({"titles":{"12":[5,4,3,2,1,0],"7":[1]},"other":true})",
            Table{{12, {5, 4, 3, 2, 1, 0}}, {7, {1}}}},
        {R"({"titles":{}})", Table{}},
        {R"({"titles":{"3":[1,"x",2.7,null]}})", Table{{3, {1, 0, 2, 0}}}},
        {R"({"titles":{"3":[1e300,-1e19,-8e18]}})", Table{{3, {0, 0, qint64(-8e18)}}}},
        {R"({"titles":{"-4":[]}})", Table{{-4, {}}}},
        {R"({"counts":{"1":[1]}})", std::nullopt},
        {R"({"titles":[[1]]})", std::nullopt},
        {R"({"titles":{"1":5}})", std::nullopt},
        {R"({"titles":{"one":[1]}})", std::nullopt},
        {"not json", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayCounts::Parse(c.reply), c.table) << c.reply;
}

TEST(StatsCounts, CountersPastTheLastPositionAreNotKept)
{
    // The list is left open after six counters, so that the loop can add 10,000 more before the
    // brackets are closed.
    QByteArray reply = R"({"titles":{"4":[1,2,3,4,5,6)";
    for (int i = 0; i < 10'000; ++i)
        reply += ",9";
    reply += "]}}";
    const std::optional<Table> table = PlayCounts::Parse(reply);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->value(4), QList<qint64>({1, 2, 3, 4, 5, 6}));
}

TEST(StatsCounts, AMissingCounterReadsZero)
{
    // Title 1 has three counters only. Positions 3 and 5 are valid but not filled, 6 and -1 are
    // outside the list, and title 9 is not in the table; each of them reads 0.
    const Table table{{1, {10, 20, 30}}, {2, {1, 2, 3, 4, 5, 6}}};
    struct Case {
        qint64 title;
        int position;
        qint64 count;
    } const cases[] = {
        {1, 0, 10},
        {1, 2, 30},
        {1, 3, 0},
        {1, 5, 0},
        {2, 5, 6},
        {2, 6, 0},
        {2, -1, 0},
        {9, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayCounts::Count(&table, c.title, c.position), c.count) << c.title << "/" << c.position;
    EXPECT_EQ(PlayCounts::Count(nullptr, 1, 0), 0);
}

TEST(StatsCounts, AStartHereCountsWhereItsKindSays)
{
    // A start raises the first three counters, then either local or multiplayer; a broadcast adds
    // to the stream counter on top of that. The short list {1, 1, 1} is filled up to six with
    // zeros first, which gives {2, 2, 2, 1, 0, 0} for a local start.
    struct Case {
        const char* what;
        bool online;
        bool broadcast;
        QList<qint64> after;
    } const cases[] = {
        {"alone", false, false, {2, 2, 2, 1, 0, 0}},
        {"online", true, false, {2, 2, 2, 0, 1, 0}},
        {"broadcast alone", false, true, {2, 2, 2, 0, 0, 1}},
        {"broadcast online", true, true, {2, 2, 2, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Table table{{5, {1, 1, 1}}};
        PlayCounts::Bump(table, 5, c.online, c.broadcast);
        EXPECT_EQ(table.value(5), c.after) << c.what;
    }
    // A title not yet in the table gets a row at its first start, but 0 and -3 get none, so only
    // the rows of 5 and 8 remain.
    Table table{{5, {1}}};
    PlayCounts::Bump(table, 8, false, false);
    EXPECT_EQ(table.value(8), QList<qint64>({1, 1, 1, 1, 0, 0}));
    PlayCounts::Bump(table, 0, false, false);
    PlayCounts::Bump(table, -3, true, false);
    EXPECT_EQ(table.size(), 2);
}

TEST(StatsCounts, TheFactsLineShowsWhatWasCounted)
{
    // The week, today and stream parts are left out when they are 0; local and multiplayer stay.
    // An all-time count of 0 decides the line alone, even with 5 in the week.
    struct Case {
        QList<qint64> counters;
        const char* line;
    } const cases[] = {
        {{1234, 12, 3, 1000, 234, 5},
            "Played: 1,234 times, 12 this week, 3 today (1,000 local, 234 multiplayer, 5 on stream)\n"},
        {{7, 0, 0, 7, 0, 0}, "Played: 7 times (7 local, 0 multiplayer)\n"},
        {{1, 1, 1, 1, 0, 0}, "Played: 1 times, 1 this week, 1 today (1 local, 0 multiplayer)\n"},
        {{0, 5, 5, 0, 5, 0}, "Played: not yet from Pelloquin\n"},
        {{}, "Played: not yet from Pelloquin\n"},
        {{2000000, 0, 1}, "Played: 2,000,000 times, 1 today (0 local, 0 multiplayer)\n"},
    };
    for (const Case& c : cases) {
        const Table table{{4, c.counters}};
        EXPECT_EQ(PlayCounts::FactsLine(&table, 4), QString::fromUtf8(c.line));
    }
    const Table table{{4, {1}}};
    EXPECT_EQ(PlayCounts::FactsLine(&table, 99), QStringLiteral("Played: not yet from Pelloquin\n"));
    EXPECT_EQ(PlayCounts::FactsLine(nullptr, 4), QString());
}

TEST(StatsCounts, TheHotModeChoosesTheColumnsCounterAndTitle)
{
    struct Case {
        int hotMode;
        int position;
        const char* header;
    } const cases[] = {
        {1, PlayCounts::Day, "24h"},
        {2, PlayCounts::Week, "7 days"},
        {0, PlayCounts::AllTime, "Plays"},
        {3, PlayCounts::AllTime, "Plays"},
        {-1, PlayCounts::AllTime, "Plays"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayCounts::ColumnPosition(c.hotMode), c.position) << c.hotMode;
        EXPECT_EQ(PlayCounts::ColumnHeader(c.hotMode), QString::fromUtf8(c.header)) << c.hotMode;
    }
}

TEST(StatsCounts, TheReportFormHasItsFieldsInOrderAndEncoded)
{
    // The whole text is compared, so the order of the fields counts too. An empty server keeps its
    // field, whereas broadcast and ticket appear only when set.
    struct Case {
        PlayCounts::Report report;
        const char* form;
    } const cases[] = {
        {{"offline", 11, "Lemmings (ADF).fs-uae", 1, "", false, ""},
            "mode=offline&config_id=11&file=Lemmings%20%28ADF%29.fs-uae&players=1&server=&os=Linux"
            "&v=1.0.2%20build%20339"},
        {{"host", 32, "a&b=c", 2, "Server One", true, "t+k/n="},
            "mode=host&config_id=32&file=a%26b%3Dc&players=2&server=Server%20One&os=Linux"
            "&v=1.0.2%20build%20339&broadcast=1&ticket=t%2Bk%2Fn%3D"},
        {{"join", 0, "Shared game", 4, "eu", false, "tk"},
            "mode=join&config_id=0&file=Shared%20game&players=4&server=eu&os=Linux&v=1.0.2%20build%20339"
            "&ticket=tk"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayCounts::ReportForm(c.report, QStringLiteral("Linux")), QString::fromUtf8(c.form));
}

} // namespace
