#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/PageSwitch.h"

namespace {

// The streamer status is asked again this often while the Host page is shown.
constexpr int kStreamerStatusMs = 15'000;

} // namespace

// Completed with Twitch and broadcasting.
void MainController::StartupTwitch()
{
    LAST_STEP("MainController.StartupTwitch");
}

// Completed with Twitch and broadcasting.
bool MainController::TwitchSignedIn()
{
    LAST_STEP("MainController.TwitchSignedIn");
    return false;
}

// Completed with Twitch and broadcasting.
QString MainController::TwitchTicket()
{
    LAST_STEP("MainController.TwitchTicket");
    return {};
}

// Completed with Twitch and broadcasting.
void MainController::StreamerAutoStart()
{
    LAST_STEP("MainController.StreamerAutoStart");
}

// Completed with Twitch and broadcasting.
void MainController::UpdateTwitchUI()
{
    LAST_STEP("MainController.UpdateTwitchUI");
}

// Completed with Twitch and broadcasting.
void MainController::StreamerStatusTick()
{
    LAST_STEP("MainController.StreamerStatusTick");
    pages->SetStreamerStatusScheduled(false);
    if (Mode() != Page::Host)
        return;
    pages->SetStreamerStatusScheduled(true);
    Later(kStreamerStatusMs, &MainController::StreamerStatusTick);
}

// Completed with Twitch and broadcasting.
void MainController::OnTwitchPressed()
{
    LAST_STEP("MainController.OnTwitchPressed");
}

// Completed with Twitch and broadcasting.
void MainController::OnStreamChanged()
{
    LAST_STEP("MainController.OnStreamChanged");
}

// Completed with Twitch and broadcasting.
void MainController::OnStreamerChanged()
{
    LAST_STEP("MainController.OnStreamerChanged");
}

// Completed with Twitch and broadcasting.
void MainController::OnObsFolderPressed()
{
    LAST_STEP("MainController.OnObsFolderPressed");
}
