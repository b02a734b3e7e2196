// Every menu entry is enabled again when the bar opens: a modal window may have left them disabled.
// Only "Stop the server on this PC" is greyed, while no server of this PC can be running; Stop FS-UAE
// finds out for itself and says when nothing runs.

#include "app/App.h"
#include "core/Prefs.h"
#include "fsuae/LocalHost.h"
#include "mainwindow/menus/MainMenus.h"

#include <QAction>
#include <QMenu>

namespace {

void EnableMenu(QMenu* menu)
{
    if (!menu)
        return;
    menu->setEnabled(true);
    for (QAction* item : menu->actions()) {
        item->setEnabled(true);
        if (item->menu())
            EnableMenu(item->menu());
    }
}

} // namespace

void MainMenus::EnableAll()
{
    LAST_STEP("MainMenus.EnableAll");
    EnableMenu(appearance);
    EnableMenu(links);
    EnableMenu(help);
    for (QAction* item : {updateDbItem.data(), importItem.data(), stopEmuItem.data()}) {
        if (item)
            item->setEnabled(true);
    }
    if (stopSrvItem)
        stopSrvItem->setEnabled(
            Prefs::IsOn(QStringLiteral("localhost"), false) || FSUAE::LocalHostShell().id != 0);
}
