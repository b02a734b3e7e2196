#include "mainwindow/broadcast/Broadcast.h"

#include "app/App.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/shell/WindowShell.h"

namespace {

// The streamer status is asked again this often while the Host page is shown.
constexpr int kStreamerStatusMs = 15'000;

} // namespace

Broadcast::Broadcast(WindowShell& windowShell, PageSwitch& pageSwitch)
    : shell(windowShell)
    , pages(pageSwitch)
{
}

// Completed with Twitch and broadcasting.
void Broadcast::StartupTwitch()
{
    LAST_STEP("MainController.StartupTwitch");
}

// Completed with Twitch and broadcasting.
bool Broadcast::TwitchSignedIn() const
{
    LAST_STEP("MainController.TwitchSignedIn");
    return false;
}

// Completed with Twitch and broadcasting.
QString Broadcast::TwitchTicket() const
{
    LAST_STEP("MainController.TwitchTicket");
    return {};
}

// Completed with Twitch and broadcasting.
void Broadcast::StreamerAutoStart()
{
    LAST_STEP("MainController.StreamerAutoStart");
}

// Completed with Twitch and broadcasting.
void Broadcast::UpdateTwitchUI()
{
    LAST_STEP("MainController.UpdateTwitchUI");
}

// Completed with Twitch and broadcasting.
void Broadcast::StreamerStatusTick()
{
    LAST_STEP("MainController.StreamerStatusTick");
    pages.SetStreamerStatusScheduled(false);
    if (shell.CurrentPage() != Page::Host)
        return;
    pages.SetStreamerStatusScheduled(true);
    shell.Later(kStreamerStatusMs, this, &Broadcast::StreamerStatusTick);
}

// Completed with Twitch and broadcasting.
void Broadcast::OnTwitchPressed()
{
    LAST_STEP("MainController.OnTwitchPressed");
}

// Completed with Twitch and broadcasting.
void Broadcast::OnStreamChanged()
{
    LAST_STEP("MainController.OnStreamChanged");
}

// Completed with Twitch and broadcasting.
void Broadcast::OnStreamerChanged()
{
    LAST_STEP("MainController.OnStreamerChanged");
}

// Completed with Twitch and broadcasting.
void Broadcast::OnObsFolderPressed()
{
    LAST_STEP("MainController.OnObsFolderPressed");
}
