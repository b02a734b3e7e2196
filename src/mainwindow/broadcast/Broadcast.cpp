#include "app/App.h"
#include "mainwindow/MainController.h"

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
void MainController::StreamerAutoStart()
{
    LAST_STEP("MainController.StreamerAutoStart");
}
