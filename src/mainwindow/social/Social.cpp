// What the main window uses of friends and chat until they are built.

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"

// Completed with friends and chat.
void MainController::SyncFriendsArea()
{
    LAST_STEP("MainController.SyncFriendsArea");
}

// Completed with friends and chat.
void MainController::LayoutFriends()
{
    LAST_STEP("MainController.LayoutFriends");
}

// Completed with friends and chat.
void MainController::LayoutToast()
{
    LAST_STEP("MainController.LayoutToast");
}

QString MainController::HostVisibility() const
{
    LAST_STEP("MainController.HostVisibility");
    const QString visibility = Prefs::Read(QStringLiteral("host_visibility"), QStringLiteral("public"));
    if (visibility == QLatin1String("friends") || visibility == QLatin1String("invite"))
        return visibility;
    return QStringLiteral("public");
}

// Completed with friends and chat.
void MainController::OnHostVisChanged()
{
    LAST_STEP("MainController.OnHostVisChanged");
}
