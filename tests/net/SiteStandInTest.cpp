// The pages and lists the program asks the stand-in for on a newcomer's run: none of them is empty.

#include "NetFixture.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace {

class SiteStandIn : public WebFixture, public testing::Test {
protected:
    QByteArray Get(const QString& address, int& status) const
    {
        return Net::SendSync("GET", standIn.Url(address), {}, {}, {}, 15, status);
    }
};

TEST_F(SiteStandIn, TheInstructionsPageIsAPage)
{
    int status = 0;
    const QByteArray page = Get(QStringLiteral("/instructions"), status);
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(page.contains("<h1>Pelloquin instructions</h1>")) << page.toStdString();
}

// The site's play counts give every title of its catalogue six counters.
TEST_F(SiteStandIn, TheSitesPlayCountsNameEveryTitle)
{
    QFile stats(QStringLiteral(PELLOQUIN_BUILD_DIR "/site/stats/stats.json"));
    ASSERT_TRUE(stats.open(QIODevice::ReadOnly)) << qPrintable(stats.fileName());
    standIn.Put(QStringLiteral("stats/stats.json"), stats.readAll());
    int status = 0;
    const QByteArray reply = Get(QStringLiteral("/api/?action=stats&v=1.0.2"), status);
    ASSERT_EQ(status, 200);
    const nlohmann::json counts = nlohmann::json::parse(reply.toStdString(), nullptr, false);
    ASSERT_TRUE(counts.contains("titles") && counts["titles"].is_object()) << reply.toStdString();
    EXPECT_GE(counts["titles"].size(), 10u);
    for (const auto& [title, counters] : counts["titles"].items()) {
        ASSERT_TRUE(counters.is_array() && counters.size() == 6) << title;
        EXPECT_GT(counters[0].get<int>(), 0) << title;
    }
}

} // namespace
