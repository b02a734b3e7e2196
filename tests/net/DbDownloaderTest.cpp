#include "NetFixture.h"

#include "catalogue/DbDownloader.h"
#include "core/LocalDB.h"
#include "core/WebBase.h"

#include <QTcpServer>
#include <QTest>

namespace {

// Stands in for the main controller: records what the job hands it.
class FakeController : public QObject, public DbDownloadOwner {
public:
    void DatabaseDownloaded(int status, const QString& file) override
    {
        // The file is read inside the call, so the record holds what was on disk at the hand-over
        // even if a later download replaces it.
        downloads.append({status, file, Net::ReadFile(file)});
    }
    void DatabaseDownloadFailed(const QString& message) override { failures.append(message); }

    struct Download {
        int status;
        QString file;
        QByteArray content;
    };
    QList<Download> downloads;
    QStringList failures;
};

using DbDownloaderRoutes = RouteTest;

const QString kCatalogueAddress = QStringLiteral("/api/?action=database&v=1.0.2");

// The request of the catalogue check, as the controller sends it.
std::shared_ptr<DbDownloader> SendCheck(
    QObject* owner, const QString& url, const QString& md5, const QString& file)
{
    auto job = std::make_shared<DbDownloader>();
    job->Owner = owner;
    job->RequestHeader("Accept-Encoding", "identity");
    // An empty MD5 sends no condition, which asks for the catalogue outright. Otherwise the MD5
    // goes in double quotes, the form HTTP gives an entity tag.
    if (!md5.isEmpty())
        job->RequestHeader("If-None-Match", '"' + md5.toLatin1() + '"');
    job->Send("GET", url, file, 180);
    return job;
}

TEST_P(DbDownloaderRoutes, ConditionalDownloadHandsEveryStatusToTheController)
{
    // The length is given because the text holds a NUL: 16 bytes up to and including it and 16
    // after. Without it the array would stop at 15.
    const QByteArray catalogue("SQLite format 3\0 newer catalogue", 32);
    standIn.PutCatalogue(catalogue);
    standIn.PointProgramAtIt();
    folder.Write(QStringLiteral("same.sqlite"), catalogue);
    folder.Write(QStringLiteral("older.sqlite"), "older catalogue");
    standIn.SetRule(QStringLiteral("/api/?action=database&v=1.0.2&fail=1"), {500, 0, QByteArray("oops"), 0});

    struct Case {
        const char* local; // the local catalogue whose MD5 is sent, or none
        const char* query;
        int status;
        QByteArray saved;
    };
    // The cases share one target file, so their order matters. The 304 comes first and finds
    // nothing saved; the last case must replace the catalogue left by the one before it with the
    // four bytes of the error body.
    const Case cases[] = {
        {"same.sqlite", "", 304, {}},
        {"older.sqlite", "", 200, catalogue},
        {nullptr, "", 200, catalogue},
        {"same.sqlite", "&fail=1", 500, "oops"},
    };
    for (const Case& c : cases) {
        FakeController controller;
        const QString md5 = c.local
            ? LocalDB::FileMD5(folder.File(QString::fromUtf8(c.local)), LocalDB::kCatalogueMost)
            : QString();
        const QString target = LocalDB::DataFolder() + QStringLiteral("/download.tmp");
        const auto job = SendCheck(
            &controller, Net::ServiceUrl(kCatalogueAddress + QString::fromUtf8(c.query)), md5, target);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.downloads.isEmpty(); }, 5000)) << c.status;
        // Leaves time for a second hand-over, which the size check would then catch.
        QTest::qWait(50);
        ASSERT_EQ(controller.downloads.size(), 1);
        EXPECT_TRUE(controller.failures.isEmpty());
        EXPECT_EQ(controller.downloads[0].status, c.status);
        EXPECT_EQ(controller.downloads[0].file, target);
        EXPECT_EQ(controller.downloads[0].content, c.saved) << c.status;
    }
    const auto requests = standIn.Requests();
    // One request per case, in the order of the table, so index 2 is the case without a local
    // catalogue.
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[0].Header("If-None-Match"),
        '"' + LocalDB::FileMD5(folder.File(QStringLiteral("same.sqlite")), LocalDB::kCatalogueMost).toLatin1()
            + '"');
    EXPECT_FALSE(requests[2].HasHeader("If-None-Match"));
    EXPECT_EQ(requests[0].Param(QStringLiteral("action")), QStringLiteral("database"));
}

TEST_P(DbDownloaderRoutes, FailureReachesTheControllerWithItsMessage)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    // The port must be read while the server still listens, as it is 0 afterwards. Once closed,
    // nobody answers there and the connection is refused, which curl reports with exit code 7.
    const int port = closed.serverPort();
    closed.close();
    FakeController controller;
    const auto job
        = SendCheck(&controller, QStringLiteral("http://127.0.0.1:%1/api/?action=database&v=1.0.2").arg(port),
            {}, folder.File(QStringLiteral("download.tmp")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.failures.isEmpty(); }, 5000));
    EXPECT_TRUE(controller.downloads.isEmpty());
    ASSERT_EQ(controller.failures.size(), 1);
    if (GetParam() == Route::Curl)
        EXPECT_EQ(controller.failures[0], QStringLiteral("curl failed (7)"));
    else
        EXPECT_FALSE(controller.failures[0].isEmpty());
}

TEST_P(DbDownloaderRoutes, GivenUpOrGoneControllerHearsNothing)
{
    standIn.PutCatalogue("catalogue");
    standIn.SetRule(kCatalogueAddress, {0, 200, std::nullopt, 0});
    FakeController givenUp;
    auto gone = std::make_unique<FakeController>();
    const QString url = standIn.Url(kCatalogueAddress);
    const auto first = SendCheck(&givenUp, url, {}, folder.File(QStringLiteral("one.tmp")));
    const auto second = SendCheck(gone.get(), url, {}, folder.File(QStringLiteral("two.tmp")));
    first->Owner = nullptr; // the controller gave this check up
    gone.reset();
    // Destroying the controller clears the pointer by itself; nobody has to reset it.
    EXPECT_TRUE(second->Owner.isNull());
    // Both answers arrive and are saved, and neither is handed on.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return folder.Read(QStringLiteral("one.tmp")) == "catalogue"
                && folder.Read(QStringLiteral("two.tmp")) == "catalogue";
        },
        5000));
    // The file can be complete before the job would report it, so a late call gets time to show.
    QTest::qWait(100);
    EXPECT_TRUE(givenUp.downloads.isEmpty());
    EXPECT_TRUE(givenUp.failures.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Net, DbDownloaderRoutes, testing::Values(Route::Platform, Route::Curl), RouteName);

} // namespace
