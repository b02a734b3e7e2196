#include "update/Updater.h"

namespace {

std::function<void()> restartForTest;

} // namespace

namespace Updater {

// Completed with the self-updater.
void Restart()
{
    if (restartForTest)
        restartForTest();
}

void SetRestartForTest(std::function<void()> restart)
{
    restartForTest = std::move(restart);
}

} // namespace Updater
