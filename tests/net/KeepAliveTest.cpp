/*
 * Measures how long Net::KeepAlive holds objects that nobody else owns. The test hands over its
 * strong pointer and keeps only a weak one, so an expired weak pointer means the keep-alive has
 * let go. The waits run Qt's event loop, and the fixture sets the hold to 400 ms.
 */
#include "NetFixture.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

class NetKeepAlive : public NetFixture, public testing::Test { };

struct Kept {
    std::weak_ptr<QObject> object;
    qint64 keptAt = 0;
    qint64 goneAt = -1;
};

TEST_F(NetKeepAlive, ObjectsKeptMeanwhileGoWithTheFirstRelease)
{
    QElapsedTimer clock;
    clock.start();
    QList<Kept> kept(4);
    const auto keep = [&](Kept& entry) {
        auto object = std::make_shared<QObject>();
        QObject::connect(
            object.get(), &QObject::destroyed, [&clock, &entry] { entry.goneAt = clock.elapsed(); });
        entry.object = object;
        entry.keptAt = clock.elapsed();
        Net::KeepAlive(std::move(object));
    };
    for (int i = 0; i < 3; ++i) {
        keep(kept[i]);
        EXPECT_FALSE(kept[i].object.expired()); // held past the call that kept it
        QTest::qWait(kTestKeepAliveMs / 4);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept[2].object.expired(); }, 5000));
    keep(kept[3]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept[3].object.expired(); }, 5000));

    for (int i = 0; i < 3; ++i) {
        // All three went together, one keep-alive after the first was kept.
        EXPECT_NEAR(double(kept[i].goneAt), double(kept[0].keptAt + kTestKeepAliveMs), 80.0) << i;
    }
    // The third object is kept about 200 ms after the first and goes with it at about 400, so it
    // lives about 200 ms, under the 320 allowed here. A timer restarted by each call would hold it
    // for the full 400.
    EXPECT_LT(kept[2].goneAt - kept[2].keptAt, kTestKeepAliveMs - 80);
    EXPECT_NEAR(double(kept[3].goneAt - kept[3].keptAt), double(kTestKeepAliveMs), 80.0);
}

TEST_F(NetKeepAlive, NothingToKeepAndNothingToRelease)
{
    Net::KeepAlive(nullptr);
    Net::ReleaseKept();
    auto object = std::make_shared<QObject>();
    const std::weak_ptr<QObject> watch = object;
    Net::KeepAlive(object);
    Net::KeepAlive(object); // the same object twice is fine
    object.reset();
    EXPECT_FALSE(watch.expired());
    Net::ReleaseKept();
    EXPECT_TRUE(watch.expired());
}

} // namespace
