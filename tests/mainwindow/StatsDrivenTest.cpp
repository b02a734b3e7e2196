#include "catalogue/CatGame.h"
#include "core/Net.h"
#include "mainwindow/catalogue/CatalogueUpdates.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/menus/PlayStats.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/stats/PlayStatistics.h"
#include "support/ProgramFolder.h"
#include "support/ShellFixture.h"
#include "support/StandIn.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The form fields of a packed report body ("p=" and base64url).
QUrlQuery ReportFields(const StandInRequest& request)
{
    // The padding is left off in this form of base64, so the decoder is told not to expect it. The
    // result is still a percent-encoded form, which QUrlQuery splits before the values are
    // decoded.
    const QByteArray text = QByteArray::fromBase64(request.Param(QStringLiteral("p")).toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QUrlQuery(QString::fromUtf8(text));
}

QList<StandInRequest> RequestsFor(const StandIn& standIn, const QString& action)
{
    // Fetches and reports go to the same path and differ only in their action, so both are
    // compared. The returned list is a copy, and a caller that waits for more requests has to ask
    // again.
    QList<StandInRequest> found;
    for (const StandInRequest& request : standIn.Requests()) {
        if (request.path == QLatin1String("/api/") && request.Param(QStringLiteral("action")) == action)
            found.append(request);
    }
    return found;
}

CatGame GameOf(qint64 title, qint64 config, const QString& file)
{
    // LocalPath stays empty here, which makes this a game of the catalogue; a test that needs an
    // own configuration sets the path itself.
    CatGame game;
    game.TitleID = title;
    game.ConfigID = config;
    game.FileName = file;
    return game;
}

class StatsDriven : public testing::Test {
protected:
    // The members exist before this body runs, so the address is set after PlayStatistics was
    // built but before a test can fetch.
    StatsDriven() { standIn.PointProgramAtIt(); }
    ~StatsDriven() override { Net::ReleaseKept(); }

    // Waiting runs the event loop, without which no reply would be handled. True means only that
    // the fetch has ended, well or badly, so the tests check Loaded() as well.
    bool WaitForFetch() const
    {
        return QTest::qWaitFor([this] { return !stats.Fetching(); }, 10'000);
    }

    ProgramFolder folder;
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    PlayStatistics stats;
};

TEST_F(StatsDriven, FetchesTheCountsOnceAndKeepsThem)
{
    standIn.Put("stats/stats.json", R"({"titles":{"1":[9,4,2,1,8,0],"5":[3]}})");
    QSignalSpy changed(&stats, &PlayStatistics::countsChanged);
    stats.Fetch();
    stats.Fetch(); // while one runs, no second one
    ASSERT_TRUE(WaitForFetch());
    EXPECT_TRUE(stats.Loaded());
    EXPECT_TRUE(Stats::Loaded());
    EXPECT_EQ(changed.count(), 1);
    // The second argument is the hot mode, not the position in the list. Mode 1 is the last day
    // and reads position 2, which holds 2; mode 2 is the week and reads position 1, which holds 4.
    EXPECT_EQ(stats.PlaysFor(GameOf(1, 11, {}), 0), 9);
    EXPECT_EQ(stats.PlaysFor(GameOf(1, 11, {}), 1), 2);
    EXPECT_EQ(stats.PlaysFor(GameOf(1, 11, {}), 2), 4);
    EXPECT_EQ(stats.PlaysFor(GameOf(5, 51, {}), 2), 0);
    const QList<StandInRequest> asked = RequestsFor(standIn, QStringLiteral("stats"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].method, "GET");
    EXPECT_EQ(asked[0].Param(QStringLiteral("v")), QStringLiteral("1.0.2"));
    EXPECT_EQ(asked[0].Header("Accept-Encoding"), "identity");
}

// Rows of a result list worked out after the fill show the counts as they were at the fill.
TEST_F(StatsDriven, CountsTakenAsTheyStandStayAsTheyWere)
{
    standIn.Put("stats/stats.json", R"({"titles":{"1":[9,4,2,1,8,0]}})");
    stats.Fetch();
    ASSERT_TRUE(WaitForFetch());
    // PlaysAsNow returns a function that keeps the counts of this moment. The report below raises
    // the live count from 9 to 10, while this function still answers 9 and only a newly taken one
    // answers 10.
    const auto before = stats.PlaysAsNow(0);
    const auto week = stats.PlaysAsNow(2);
    stats.ReportPlay(GameOf(1, 11, QStringLiteral("Lemmings.fs-uae")));
    EXPECT_EQ(stats.PlaysFor(GameOf(1, 11, {}), 0), 10);
    EXPECT_EQ(before(GameOf(1, 11, {})), 9);
    EXPECT_EQ(week(GameOf(1, 11, {})), 4);
    EXPECT_EQ(stats.PlaysAsNow(0)(GameOf(1, 11, {})), 10);
    EXPECT_EQ(before(GameOf(5, 51, {})), 0);
}

TEST_F(StatsDriven, AReplyThatCannotBeReadChangesNothingAndALaterFetchTriesAgain)
{
    // The refused case carries a body that would parse, so only its status of 500 can keep the
    // counts from being loaded.
    struct Case {
        const char* what;
        StandInRule rule;
    } const cases[] = {
        {"no statistics", {}},
        {"empty", {200, 0, QByteArray()}},
        {"no titles", {200, 0, QByteArray(R"({"counts":{}})")}},
        {"not json", {200, 0, QByteArray("<html>")}},
        {"refused", {500, 0, QByteArray(R"({"titles":{"1":[1]}})")}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(standIn.SetRule(QStringLiteral("/api/"), c.rule)) << c.what;
        stats.Fetch();
        ASSERT_TRUE(WaitForFetch()) << c.what;
        EXPECT_FALSE(stats.Loaded()) << c.what;
        // Without a table the line is empty. "Not yet" would claim a count of zero that nobody has
        // received.
        EXPECT_EQ(stats.FactsLine(GameOf(1, 11, {})), QString()) << c.what;
    }
    ASSERT_TRUE(standIn.ClearRules());
    standIn.Put("stats/stats.json", R"({"titles":{"1":[1]}})");
    stats.Fetch();
    ASSERT_TRUE(WaitForFetch());
    EXPECT_TRUE(stats.Loaded());
    // Five failed fetches and the good one make six requests, which shows that each call asked
    // again and no failure blocked the next try.
    EXPECT_EQ(RequestsFor(standIn, QStringLiteral("stats")).size(), std::size(cases) + 1);
}

TEST_F(StatsDriven, AReplyOverTheLimitIsRefusedWhole)
{
    // Readable counts padded with blanks past the limit: refused before anything is parsed.
    QByteArray reply = R"({"titles":{"1":[7]}})";
    // The readable part is 20 bytes long, so the reply is now 20 bytes over the limit.
    reply.append(QByteArray(PlayStatistics::kReplyLimit, ' '));
    standIn.Put("stats/stats.json", reply);
    stats.Fetch();
    ASSERT_TRUE(WaitForFetch());
    EXPECT_FALSE(stats.Loaded());

    // Only blanks are cut off, since the JSON stands at the front. The reply is now exactly as
    // long as the limit, which is still accepted.
    reply.truncate(PlayStatistics::kReplyLimit);
    standIn.Put("stats/stats.json", reply);
    stats.Fetch();
    ASSERT_TRUE(WaitForFetch());
    EXPECT_TRUE(stats.Loaded());
    EXPECT_EQ(stats.Count(1, PlayCounts::AllTime), 7);
}

TEST_F(StatsDriven, EachStartIsReportedWithItsFieldsAndCountedHere)
{
    standIn.Put("stats/stats.json", R"({"titles":{}})");
    stats.Fetch();
    ASSERT_TRUE(WaitForFetch());
    // The slash and the plus would be changed by a form that is not encoded properly; the ticket
    // is compared in full below.
    stats.SetTicketSource([] { return QStringLiteral("tick/et+1"); });

    stats.ReportPlay(GameOf(3, 31, QStringLiteral("Chaos Engine (ADF).fs-uae")));
    stats.ReportHostedPlay(
        GameOf(4, 41, QStringLiteral("Sensible Soccer.fs-uae")), 1, QStringLiteral("eu one"), true);
    // A joined game comes with a name but no title or configuration, so it is reported with
    // config_id 0 and has no row to be counted in. The player count of 0 is reported as 1.
    stats.ReportJoinedPlay(QStringLiteral("Shared & game"), 0, QStringLiteral("us"));
    // This has the same title as the first start. If it were counted, the facts line for title 3
    // would say 2 instead of 1 at the end.
    CatGame own = GameOf(3, -1000001, QStringLiteral("mine.fs-uae"));
    own.LocalPath = folder.File("mine.fs-uae");
    stats.ReportPlay(own);

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return RequestsFor(standIn, QStringLiteral("started")).size() >= 3; }, 10'000));
    // The wait above ends at the third report. This pause gives a fourth one, which must not be
    // sent, the time to show up.
    QTest::qWait(50);
    const QList<StandInRequest> reports = RequestsFor(standIn, QStringLiteral("started"));
    ASSERT_EQ(reports.size(), 3) << "an own configuration is not reported";
    struct Expected {
        const char* mode;
        const char* configId;
        const char* file;
        const char* players;
        const char* server;
        bool broadcast;
    } const expected[] = {
        {"offline", "31", "Chaos Engine (ADF).fs-uae", "1", "", false},
        {"host", "41", "Sensible Soccer.fs-uae", "1", "eu one", true},
        {"join", "0", "Shared & game", "1", "us", false},
    };
    // The reports travel side by side and may arrive in any order.
    for (const Expected& e : expected) {
        // Each mode occurs once among the three starts, so it is enough to find the report again.
        const auto report = std::find_if(reports.begin(), reports.end(), [&](const StandInRequest& request) {
            return ReportFields(request).queryItemValue(QStringLiteral("mode")) == QLatin1String(e.mode);
        });
        ASSERT_NE(report, reports.end()) << e.mode;
        const QUrlQuery fields = ReportFields(*report);
        EXPECT_EQ(report->method, "POST");
        // The ticket of a report travels as a field of the body, not in a header.
        EXPECT_FALSE(report->HasHeader("Authorization"));
        EXPECT_EQ(report->Header("Content-Type"), "application/x-www-form-urlencoded");
        QStringList names;
        for (const auto& [name, value] : fields.queryItems())
            names.append(name);
        // The names are compared as a list, so their order matters: broadcast belongs between v
        // and ticket.
        QStringList wanted{"mode", "config_id", "file", "players", "server", "os", "v"};
        if (e.broadcast)
            wanted.append("broadcast");
        wanted.append("ticket");
        EXPECT_EQ(names, wanted) << e.mode;
        // Full decoding is needed to compare with the plain text, for example to turn the %26 in
        // "Shared & game" back into its character.
        const auto field = [&](const char* name) {
            return fields.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
        };
        EXPECT_EQ(field("mode"), QString::fromUtf8(e.mode));
        EXPECT_EQ(field("config_id"), QString::fromUtf8(e.configId));
        EXPECT_EQ(field("file"), QString::fromUtf8(e.file));
        EXPECT_EQ(field("players"), QString::fromUtf8(e.players));
        EXPECT_EQ(field("server"), QString::fromUtf8(e.server));
        EXPECT_EQ(field("os"), QStringLiteral("Linux"));
        EXPECT_EQ(field("v"), QStringLiteral("1.0.2 build 339"));
        EXPECT_EQ(field("ticket"), QStringLiteral("tick/et+1"));
    }
    // Offline: here; hosted broadcast for one player: on stream only; joined: not counted.
    EXPECT_EQ(stats.FactsLine(GameOf(3, 31, {})),
        QStringLiteral("Played: 1 times, 1 this week, 1 today (1 local, 0 multiplayer)\n"));
    EXPECT_EQ(stats.FactsLine(GameOf(4, 41, {})),
        QStringLiteral("Played: 1 times, 1 this week, 1 today (0 local, 0 multiplayer, 1 on stream)\n"));
}

TEST_F(StatsDriven, OnlyTheLastSixReportsAreHeldAndNothingIsCountedBeforeTheCounts)
{
    // The loop does not return to the event loop, so no report can finish between two calls. The
    // seventh start therefore pushes one out, and the number held stays at kHeldReports.
    for (int i = 0; i < 7; ++i)
        stats.ReportPlay(GameOf(2, 21, QStringLiteral("Alien Breed.fs-uae")));
    EXPECT_EQ(stats.ReportsHeld(), PlayStatistics::kHeldReports);
    EXPECT_FALSE(stats.Loaded());
    // The starts were sent but not added up, since there is no table before the first successful
    // fetch.
    EXPECT_EQ(stats.Count(2, 0), 0);
    // A released request may end before it is sent; the six held ones all arrive.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return RequestsFor(standIn, QStringLiteral("started")).size() >= 6; }, 10'000))
        << RequestsFor(standIn, QStringLiteral("started")).size();
}

// The window opened on the small catalogue with these play counts on the service and these settings,
// once the counts have arrived.
void OpenWithCounts(ShellFixture& shell, const QByteArray& counts, const QByteArray& settings = {})
{
    // These delays are static and have to be set before the window opens. The first makes the
    // fetch come almost at once; the second puts the later step off so far that it does not run
    // into a test. The fixture restores both.
    MainController::times.fetchStats = 1;
    MainController::times.warmAfterStats = 3'600'000;
    shell.standIn.Put("stats/stats.json", counts);
    shell.WriteStarter(SmallCatalogue());
    if (!settings.isEmpty())
        shell.Settings(settings);
    shell.OpenShown(QSize(1200, 760));
    // A failed ASSERT leaves only this helper, not the test that called it. That is why the
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(shell.WaitUntilStarted());
    ASSERT_TRUE(ShellFixture::WaitFor([] { return Stats::Loaded(); }));
}

// The window: counts fetched at start-up, and a hot list of the last 7 days sorted by them.
TEST(StatsWindow, TheHotListShowsOnlyPlayedGamesMostPlayedFirst)
{
    ShellFixture shell; // puts the delays back when it goes
    ASSERT_NO_FATAL_FAILURE(OpenWithCounts(shell,
        R"({"titles":{"1":[50,2,1],"2":[40,30,0],"3":[90,0,0],"4":[5,1234,3],"5":[1,0,0]}})",
        R"(my_lists=[{"name":"Hot week","def":{"hot":2}}])"
        "\n"));
    MainController& c = shell.Controller();
    // "my:0" is the first entry of my_lists, written to the settings before the window opened.
    // Choosing its row fills the result list anew.
    c.Ui().PresetMenu->setCurrentIndex(c.Filters().PresetRow(QStringLiteral("my:0")));
    QStringList names;
    QStringList plays;
    for (const CatGamePtr& game : c.Results().Shown()) {
        names.append(game->Name);
        // Cell 5 is the column of plays. With a hot mode of 2 it shows the week, so title 3 is
        // missing despite its 90 plays in all, and title 1 gives 2 twice, once for each version.
        plays.append(c.Results().ResultCells(game).value(5));
    }
    // Lemmings is listed with both its versions.
    EXPECT_EQ(plays, QStringList({"1,234", "30", "2", "2"})) << names.join(", ").toStdString();
    EXPECT_EQ(c.Ui().GameList->Heading(5), QStringLiteral("7 days \u25BC"));
    EXPECT_EQ(c.PlaysText(*c.Results().Shown().front()),
        QStringLiteral("Played: 5 times, 1,234 this week, 3 today (0 local, 0 multiplayer)\n"));
}

// A start counted here shows at once in the facts under the game.
TEST(StatsWindow, APlayCountedHereShowsInTheFactsAtOnce)
{
    ShellFixture shell; // puts the delays back when it goes
    ASSERT_NO_FATAL_FAILURE(OpenWithCounts(shell, R"({"titles":{"1":[50,2,1]}})"));
    MainController& c = shell.Controller();
    // This is a reference to the list and game is an iterator into it. No step that refills the
    // list may come between here and the last use of game.
    const QList<CatGamePtr>& shown = c.Results().Shown();
    const auto game
        = std::find_if(shown.begin(), shown.end(), [](const CatGamePtr& g) { return g->TitleID == 1; });
    ASSERT_NE(game, shown.end());
    c.ShowGame(*game);
    EXPECT_TRUE(c.Ui().FactsArea->toPlainText().startsWith(
        QStringLiteral("Played: 50 times, 2 this week, 1 today (0 local, 0 multiplayer)\n")))
        << qPrintable(c.Ui().FactsArea->toPlainText());
    // ShowGame is not called again after this, so the new numbers can only appear if the report
    // itself refreshes the facts. All three periods and the local counter go up by one.
    c.Plays().ReportPlay(**game);
    EXPECT_TRUE(c.Ui().FactsArea->toPlainText().startsWith(
        QStringLiteral("Played: 51 times, 3 this week, 2 today (1 local, 0 multiplayer)\n")))
        << qPrintable(c.Ui().FactsArea->toPlainText());
}

// A start counted here takes the game off the "Never played" list shown, at once.
TEST(StatsWindow, AGameStartedHereLeavesTheNeverPlayedListAtOnce)
{
    ShellFixture shell; // puts the delays back when it goes
    ASSERT_NO_FATAL_FAILURE(OpenWithCounts(shell, R"({"titles":{"1":[50,2,1]}})",
        R"(my_lists=[{"name":"Not yet","def":{"never":true}}])"
        "\n"));
    MainController& c = shell.Controller();
    c.Ui().PresetMenu->setCurrentIndex(c.Filters().PresetRow(QStringLiteral("my:0")));
    // The list is read again at each call, because the report below changes it.
    const auto listed = [&](qint64 title) {
        const QList<CatGamePtr>& shown = c.Results().Shown();
        return std::any_of(
            shown.begin(), shown.end(), [&](const CatGamePtr& g) { return g->TitleID == title; });
    };
    EXPECT_FALSE(listed(1)) << "played before";
    ASSERT_FALSE(c.Results().Shown().isEmpty());
    // The pointer is copied, not referenced: the report takes the game out of the list, and
    // front() would then be another game or none.
    const CatGamePtr played = c.Results().Shown().front();
    ASSERT_TRUE(listed(played->TitleID));
    c.Plays().ReportPlay(*played);
    EXPECT_FALSE(listed(played->TitleID));
    // The visible rows have to follow the results; otherwise a row would stand for a game that is
    // no longer there.
    EXPECT_EQ(c.Ui().GameList->RowCount(), c.Results().Shown().size());
}

} // namespace
