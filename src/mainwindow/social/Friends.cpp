// What the main window uses of friends and chat until they are built.

#include "mainwindow/social/Friends.h"

#include "app/App.h"
#include "core/Prefs.h"

// Completed with friends and chat.
void Friends::SyncFriendsArea()
{
    LAST_STEP("MainController.SyncFriendsArea");
}

// Completed with friends and chat.
void Friends::LayoutFriends()
{
    LAST_STEP("MainController.LayoutFriends");
}

// Completed with friends and chat.
void Friends::LayoutToast()
{
    LAST_STEP("MainController.LayoutToast");
}

QString Friends::HostVisibility()
{
    LAST_STEP("MainController.HostVisibility");
    const QString visibility = Prefs::Read(QStringLiteral("host_visibility"), QStringLiteral("public"));
    if (visibility == QLatin1String("friends") || visibility == QLatin1String("invite"))
        return visibility;
    return QStringLiteral("public");
}

// Completed with friends and chat.
void Friends::OnHostVisChanged()
{
    LAST_STEP("MainController.OnHostVisChanged");
}
