#include "mainwindow/controllers/PadInput.h"

#include "app/App.h"
#include "input/GameRumble.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"

PadInput::Times PadInput::times;

PadInput::PadInput(PageControls& controls, WindowShell& shell, PadHost& host)
    : ui(controls)
    , shell(shell)
    , host(host)
    , rumble(std::make_unique<GameRumble>())
{
    listingLimit.setSingleShot(true);
    connect(&listingLimit, &QTimer::timeout, this, &PadInput::ListingFailed);
}

PadInput::~PadInput()
{
    rumble.reset();
    if (listing) {
        listing->disconnect(this);
        listing->kill();
        listing->waitForFinished();
    }
}

// Completed with the pad navigation.
void PadInput::PadTick()
{
    LAST_STEP("MainController.PadTick");
}

// Completed with the pad navigation.
void PadInput::HookFocus()
{
    LAST_STEP("MainController.HookFocus");
}

// Completed with the pad navigation.
void PadInput::HookControls(const QList<QPointer<QWidget>>&)
{
    LAST_STEP("MainController.HookControls");
}

// Completed with the pad navigation.
void PadInput::PadFollowMouse(int zone, QWidget*)
{
    LAST_STEP("MainController.PadFollowMouse");
    this->zone = zone;
    if (!visible)
        return;
    visible = false;
    if (ui.TabBar)
        ui.TabBar->update();
    if (ui.FilterList)
        ui.FilterList->viewport()->update();
}
