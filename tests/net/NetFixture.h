#pragma once

// Shared ground of the web request tests: a temporary program folder, a private temporary folder of
// the test's own, shortened waits, the stand-in service, and the choice of route.

#include "core/Net.h"
#include "core/NetTimings.h"
#include "core/Prefs.h"
#include "platform/platform.h"
#include "support/ProgramFolder.h"
#include "support/StandIn.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

enum class Route { Platform, Curl };

inline std::string RouteName(const testing::TestParamInfo<Route>& info)
{
    return info.param == Route::Platform ? "Platform" : "Curl";
}

// Every second of a request's time-out lasts this long in the tests: a request that should be
// answered gets seconds of slack even on a loaded machine, and one that should time out does so at
// once.
inline constexpr int kTestMsPerSecond = 200;
inline constexpr int kTestKeepAliveMs = 400;

class NetFixture {
protected:
    NetFixture()
        : oldRuntimeDir(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        Net::Timing() = {kTestMsPerSecond, kTestKeepAliveMs, 10};
        Net::ResetForceCurlForTest();
        Net::ReleaseKept();
    }

    ~NetFixture()
    {
        Net::ReleaseKept();
        Net::Timing() = Net::Timings{};
        Net::ResetForceCurlForTest();
        qputenv("XDG_RUNTIME_DIR", oldRuntimeDir);
    }

    void Use(Route route) const
    {
        Prefs::Write(QStringLiteral("http"), route == Route::Curl ? QStringLiteral("curl") : QString());
    }

    // The files left in the private temporary folder.
    QStringList TempFilesLeft() const
    {
        return QDir(Platform::PrivateTempFolder()).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir runtime;
    QByteArray oldRuntimeDir;
    ProgramFolder folder;
};

// With the stand-in service running.
class WebFixture : public NetFixture {
protected:
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
};

// A test run once through each route.
class RouteTest : public WebFixture, public testing::TestWithParam<Route> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.Running());
        Use(GetParam());
        ASSERT_EQ(Net::UseCurl(), GetParam() == Route::Curl);
    }

    void TearDown() override { EXPECT_EQ(TempFilesLeft(), QStringList()); }
};
