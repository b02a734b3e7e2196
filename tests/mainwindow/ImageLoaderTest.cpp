#include "mainwindow/pictures/ImageLoader.h"

#include "core/Net.h"
#include "core/NetTimings.h"
#include "support/EncodedPicture.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/StandIn.h"

#include <QBuffer>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct LoaderResult {
    int calls = 0;
    QImage picture;
};

class ImageLoaderTest : public testing::Test {
protected:
    ImageLoaderTest()
    {
        // A 15 s time-out lasts 1.5 s here.
        Net::Timing() = {100, 400, 10};
        Net::ReleaseKept();
    }

    ~ImageLoaderTest() override
    {
        Net::ReleaseKept();
        Net::Timing() = Net::Timings{};
    }

    // The connection holds result by reference, so result must outlive the loader's signals.
    // Callers declare it before they take the returned pointer, which makes the loader the first
    // of the two to go.
    std::shared_ptr<ImageLoader> StartLoader(const QStringList& urls, LoaderResult& result)
    {
        auto loader = ImageLoader::Make(urls);
        // Connected before Start so that an answer given inside Start is counted too. The lambda
        // keeps a bare pointer, as a shared one would let the connection hold its own sender
        // alive.
        QObject::connect(loader.get(), &ImageLoader::Loaded, &receiver,
            [&result, raw = loader.get()](ImageLoader* from, const QImage& picture) {
                EXPECT_EQ(from, raw);
                ++result.calls;
                result.picture = picture;
            });
        loader->Start();
        return loader;
    }

    // Waits for the result, then a moment more so that a second call would show.
    static bool WaitForResult(const LoaderResult& result)
    {
        // Ends as soon as the count leaves zero, so an answer that came inside Start costs no
        // waiting here; after 10 s it gives up and returns false.
        const bool came = QTest::qWaitFor([&] { return result.calls > 0; }, 10'000);
        QTest::qWait(50);
        return came;
    }

    QStringList PathsAsked() const
    {
        QStringList paths;
        for (const StandInRequest& request : standIn.Requests())
            paths.append(request.path);
        return paths;
    }

    ProgramFolder folder;
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    QObject receiver;
};

TEST_F(ImageLoaderTest, TakesTheFirstCandidateThatAnswersWithAPicture)
{
    ASSERT_TRUE(standIn.Running());
    const QByteArray png = EncodedPicture(QSize(8, 6), "PNG", Qt::red);
    const QByteArray jpeg = EncodedPicture(QSize(16, 12), "JPEG", Qt::blue);
    standIn.Put(QStringLiteral("pics/b.png"), png);
    standIn.Put(QStringLiteral("pics/c.jpg"), jpeg);
    standIn.Put(QStringLiteral("pics/text.png"), "<html>not a picture</html>");
    standIn.SetRule(QStringLiteral("/pics/empty.png"), {200, 0, QByteArray(), 0});
    // These answer with a picture under another status, or too late.
    standIn.Put(QStringLiteral("pics/slow.png"), png);
    standIn.SetRule(QStringLiteral("/pics/203.png"), {203, 0, png, 0});
    standIn.SetRule(QStringLiteral("/pics/gone.png"), {500, 0, png, 0});
    // Status 0 and no body leave the stored file as the answer; only the 4 s delay is added, which
    // outlasts the 1.5 s time-out.
    standIn.SetRule(QStringLiteral("/pics/slow.png"), {0, 4'000, std::nullopt, 0});
    struct Case {
        const char* name;
        QStringList first; // candidates that fail, in front of the good one
        const char* good;
        QSize size;
        QStringList asked; // the paths the stand-in saw, in order
    };
    // Names the good picture by its place on disk, so passing it over has to come from the scheme
    // and not from a missing file.
    const QString fileUrl = QStringLiteral("file://") + standIn.Root() + QStringLiteral("/pics/b.png");
    const Case cases[] = {
        {"404 then PNG", {standIn.Url("/pics/none.png")}, "/pics/b.png", {8, 6},
            {"/pics/none.png", "/pics/b.png"}},
        {"empty body", {standIn.Url("/pics/empty.png")}, "/pics/b.png", {8, 6},
            {"/pics/empty.png", "/pics/b.png"}},
        {"text page", {standIn.Url("/pics/text.png")}, "/pics/c.jpg", {16, 12},
            {"/pics/text.png", "/pics/c.jpg"}},
        {"203 with a picture", {standIn.Url("/pics/203.png")}, "/pics/b.png", {8, 6},
            {"/pics/203.png", "/pics/b.png"}},
        {"500 with a picture", {standIn.Url("/pics/gone.png")}, "/pics/b.png", {8, 6},
            {"/pics/gone.png", "/pics/b.png"}},
        {"time-out", {standIn.Url("/pics/slow.png")}, "/pics/b.png", {8, 6},
            {"/pics/slow.png", "/pics/b.png"}},
        {"not a web address", {fileUrl, QStringLiteral("ftp://127.0.0.1/b.png")}, "/pics/c.jpg", {16, 12},
            {"/pics/c.jpg"}},
        {"first is good", {}, "/pics/b.png", {8, 6}, {"/pics/b.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = standIn.Requests().size();
        LoaderResult result;
        const QString good = standIn.Url(QString::fromLatin1(c.good));
        // A further candidate follows the good one. It is absent from the expected paths, which
        // shows that the loader stops asking once it has a picture.
        const auto loader = StartLoader(QStringList(c.first) << good << standIn.Url("/pics/c.jpg"), result);
        ASSERT_TRUE(WaitForResult(result));
        EXPECT_EQ(result.calls, 1);
        EXPECT_EQ(result.picture.size(), c.size);
        EXPECT_EQ(loader->FoundUrl, good);
        EXPECT_EQ(loader->Position, c.first.size());
        EXPECT_EQ(PathsAsked().mid(before), c.asked);
    }
}

TEST_F(ImageLoaderTest, ReportsNoPictureOnceWhenEveryCandidateFails)
{
    ASSERT_TRUE(standIn.Running());
    standIn.Put(QStringLiteral("pics/text.png"), "plain text");
    LoaderResult result;
    const auto loader = StartLoader({standIn.Url("/pics/none.png"), standIn.Url("/pics/text.png"),
                                        QStringLiteral("file:///etc/hostname")},
        result);
    ASSERT_TRUE(WaitForResult(result));
    // A longer wait than the one in WaitForResult, so that a late second report of failure would
    // still be counted.
    QTest::qWait(200);
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.picture.isNull());
    EXPECT_TRUE(loader->FoundUrl.isEmpty());
    EXPECT_EQ(PathsAsked(), QStringList({"/pics/none.png", "/pics/text.png"}));
}

TEST_F(ImageLoaderTest, AnEmptyListEndsInsideStart)
{
    LoaderResult result;
    const auto loader = StartLoader({}, result);
    // No event loop has run: the answer came from inside Start.
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.picture.isNull());
    QTest::qWait(50);
    EXPECT_EQ(result.calls, 1);
}

TEST_F(ImageLoaderTest, TheResultOfAnOwnerThatHasGoneIsDropped)
{
    ASSERT_TRUE(standIn.Running());
    standIn.Put(QStringLiteral("pics/b.png"), EncodedPicture(QSize(4, 3), "PNG", Qt::green));
    // The 300 ms delay keeps the answer away until the owner has been destroyed, yet stays well
    // inside the time-out.
    standIn.SetRule(QStringLiteral("/pics/b.png"), {0, 300, std::nullopt, 0});
    auto owner = std::make_unique<QObject>();
    int calls = 0;
    auto loader = ImageLoader::Make({standIn.Url("/pics/b.png")});
    // The owner is the context object of the connection, so Qt cuts the connection when the owner
    // is destroyed. StartLoader would not do here, as it ties the signal to the fixture's
    // receiver.
    QObject::connect(loader.get(), &ImageLoader::Loaded, owner.get(), [&calls] { ++calls; });
    loader->Start();
    owner.reset();
    QTest::qWait(200);
    // Waits until the loader has really found its picture. Without this, a count of zero could
    // just mean that no answer had come yet.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !loader->FoundUrl.isEmpty(); }, 5'000));
    EXPECT_EQ(calls, 0);
}

} // namespace
