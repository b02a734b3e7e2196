// The stand-in's own game servers, which the newcomer's run plays online against: the catalogue it
// serves names them, and a game whose players have all come and gone is no longer listed, as on the
// maker's servers.

#include "NetFixture.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace {

class StandInGameServers : public WebFixture, public testing::Test {
protected:
    QByteArray Get(const QString& address, int& status) const
    {
        return Net::SendSync("GET", standIn.Url(address), {}, {}, {}, 15, status);
    }

    // Creates a game on the first server; its netplay port.
    QString Create(const QString& name, int players) const
    {
        int status = 0;
        const QByteArray reply = Net::SendSync("POST",
            standIn.Url(QStringLiteral("/s1/send.php?gamename=%1&players=%2&connectedplayer=1ABC")
                            .arg(name)
                            .arg(players)),
            {}, {}, {}, 15, status);
        EXPECT_EQ(status, 200);
        static const QRegularExpression port(QStringLiteral("netplay_port = ([0-9]+)"));
        return port.match(QString::fromUtf8(reply)).captured(1);
    }

    QString Listed() const
    {
        int status = 0;
        return QString::fromUtf8(Get(QStringLiteral("/s1/gameport/"), status));
    }

    // The game of that port as the control reports it.
    nlohmann::json Game(const QString& port) const
    {
        int status = 0;
        const QByteArray reply = Net::SendSync("POST", standIn.Url(QStringLiteral("/__standin/gameserver")),
            R"({"op": "state"})", "application/json", {}, 15, status);
        for (const nlohmann::json& game : nlohmann::json::parse(reply.toStdString(), nullptr, false)) {
            if (game.value("port", std::string()) == port.toStdString())
                return game;
        }
        return {};
    }

    // Players who connect to the game's port and stay until they leave.
    static std::vector<std::unique_ptr<QTcpSocket>> Connect(const QString& port, int players)
    {
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < players; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(QStringLiteral("127.0.0.1"), quint16(port.toUInt()));
            EXPECT_TRUE(sockets.back()->waitForConnected(5'000));
        }
        return sockets;
    }
};

TEST_F(StandInGameServers, AGameWhosePlayersHaveAllLeftIsNoLongerListed)
{
    const QString played = Create(QStringLiteral("Played"), 2);
    const QString waiting = Create(QStringLiteral("Waiting"), 2);
    ASSERT_FALSE(played.isEmpty());
    ASSERT_FALSE(waiting.isEmpty());
    auto both = Connect(played, 2);
    auto alone = Connect(waiting, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Game(played).value("connections", 0) == 2; }, 5'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Game(waiting).value("connections", 0) == 1; }, 5'000));

    // While its players are there, the game is listed.
    both.front()->disconnectFromHost();
    EXPECT_TRUE(Listed().contains(played + QLatin1Char('/')));
    both.back()->disconnectFromHost();
    alone.front()->disconnectFromHost();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Listed().contains(played + QLatin1Char('/')); }, 10'000));
    EXPECT_EQ(Game(played).value("ended", false), true);

    // Its session file and its seats are gone; a game that still waits for a player stays.
    int status = 0;
    Get(QStringLiteral("/s1/gameport/%1/Played.fs-uae").arg(played), status);
    EXPECT_EQ(status, 404);
    Net::SendSync("POST",
        standIn.Url(
            QStringLiteral("/s1/join.php?gamename=Played&gameport=%1&connectedplayer=2XYZ").arg(played)),
        {}, {}, {}, 15, status);
    EXPECT_EQ(status, 404);
    EXPECT_TRUE(Listed().contains(waiting + QLatin1Char('/')));
    EXPECT_EQ(Game(waiting).value("ended", true), false);
}

// A rule that answers for an address answers in place of the server: a join refused as busy or
// failing leaves the seat free, as on a real server, and the next join takes it.
TEST_F(StandInGameServers, ABusyOrFailingJoinLeavesTheSeatFree)
{
    const QString port = Create(QStringLiteral("Waiting"), 2);
    ASSERT_FALSE(port.isEmpty());
    const QString join = standIn.Url(
        QStringLiteral("/s1/join.php?gamename=Waiting&gameport=%1&connectedplayer=2XYZ").arg(port));
    const nlohmann::json host = nlohmann::json::array({"1ABC"});
    for (const StandInRule& refusal :
        {StandInRule{503, 0, QByteArray("busy"), 1}, StandInRule{500, 0, std::nullopt, 1}}) {
        SCOPED_TRACE(refusal.status);
        ASSERT_TRUE(standIn.SetRule(QStringLiteral("/s1/join.php"), refusal));
        int status = 0;
        const QByteArray reply = Net::SendSync("POST", join, {}, {}, {}, 15, status);
        EXPECT_EQ(status, refusal.status);
        EXPECT_EQ(reply, refusal.body.value_or(QByteArray()));
        EXPECT_EQ(Game(port).value("seats", nlohmann::json()), host);
    }

    int status = 0;
    const QByteArray reply = Net::SendSync("POST", join, {}, {}, {}, 15, status);
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(reply.contains("netplay_tag = XYZ")) << reply.data();
    EXPECT_EQ(Game(port).value("seats", nlohmann::json()), nlohmann::json::array({"1ABC", "2XYZ"}));
}

// The servers the newcomer's site catalogue names by a path are the stand-in's own, below its address;
// servers named by an address, and catalogues with none named by a path, go out as they are.
TEST_F(StandInGameServers, TheServedCatalogueNamesTheStandInsOwnServers)
{
    const auto served = [&](const QByteArray& catalogue) {
        standIn.PutCatalogue(catalogue);
        int status = 0;
        const QByteArray reply = Get(QStringLiteral("/api/?action=database&v=1.0.2"), status);
        EXPECT_EQ(status, 200);
        return reply;
    };
    const auto servers = [&](const QByteArray& catalogue) {
        const QString file = folder.File("served.sqlite");
        QFile out(file);
        EXPECT_TRUE(
            out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(catalogue) == catalogue.size());
        out.close();
        QStringList urls;
        SQLite::Database db(QFile::encodeName(file).toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement query(db, "SELECT url FROM servers WHERE is_active = 1 ORDER BY sort_order");
        while (query.executeStep())
            urls.append(QString::fromStdString(query.getColumn(0).getString()));
        return urls;
    };

    const QString site = QStringLiteral(PELLOQUIN_BUILD_DIR "/site/catalogue/pelloquin.sqlite");
    QFile siteFile(site);
    ASSERT_TRUE(siteFile.open(QIODevice::ReadOnly)) << qPrintable(site);
    const QStringList urls = servers(served(siteFile.readAll()));
    ASSERT_FALSE(urls.isEmpty());
    for (const QString& url : urls) {
        EXPECT_TRUE(url.startsWith(standIn.Base() + QLatin1Char('/'))) << qPrintable(url);
        int status = 0;
        Net::SendSync("GET", url + QStringLiteral("gameport/"), {}, {}, {}, 15, status);
        EXPECT_EQ(status, 200) << qPrintable(url);
    }

    // A catalogue that names its servers by address is served byte for byte.
    const QString own = folder.File("own.sqlite");
    {
        SQLite::Database db(
            QFile::encodeName(own).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(
            "CREATE TABLE servers (server_id INTEGER PRIMARY KEY, name TEXT NOT NULL, url TEXT NOT NULL, "
            "is_active INTEGER NOT NULL DEFAULT 1, is_test INTEGER NOT NULL DEFAULT 0, sort_order INTEGER "
            "NOT NULL DEFAULT 0)");
        db.exec("INSERT INTO servers VALUES (1, 'Far', 'https://far.example/', 1, 0, 1)");
    }
    QFile ownFile(own);
    ASSERT_TRUE(ownFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = ownFile.readAll();
    EXPECT_EQ(served(bytes), bytes);
}

} // namespace
