/*
 * Curl is chosen by a run-wide atomic flag or the stored setting, asked anew on each call, so a
 * change counts from the next request.
 */
#include "core/Net.h"

#include "core/Curl.h"
#include "core/Prefs.h"
#include "platform/platform.h"

#include <atomic>

namespace Net {

namespace {

std::atomic<bool> forceCurl = false;

} // namespace

bool CurlCanRun()
{
    return !CurlExe().isEmpty() && !Platform::PrivateTempFolder().isEmpty();
}

bool UseCurl()
{
    const bool wanted = forceCurl
        || Prefs::Read(QStringLiteral("http"), QString()).compare(QLatin1String("curl"), Qt::CaseInsensitive)
            == 0;
    // A wish for curl that cannot run falls back to the platform's client.
    return wanted && CurlCanRun();
}

bool ForceCurl()
{
    return forceCurl;
}

void StartForcingCurl()
{
    forceCurl = true;
}

void ResetForceCurlForTest()
{
    forceCurl = false;
}

} // namespace Net
