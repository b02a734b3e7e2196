/*
 * Finds the Controllers folder under the FS-UAE folder, makes it if needed and runs the mapping
 * dialog on it.
 */
#include "windows/PadMapWindow.h"

#include "app/App.h"
#include "fsuae/Folders.h"
#include "windows/padmap/PadMapDialog.h"

#include <QDir>

bool PadMapWindow::Edit(
    QWidget* parent, const QString& pad, const TestGame& testGame, const QString& twitchLogin)
{
    LAST_STEP("PadMapWindow.Edit");
    const QString fsuae = FSUAE::Folder();
    // Without an FS-UAE folder no window opens, and false reads as nothing saved.
    if (fsuae.isEmpty())
        return false;
    const QString controllers = fsuae + QStringLiteral("/Controllers");
    QDir().mkpath(controllers); // a folder that cannot be made shows when saving
    PadMapDialog window(parent, controllers, testGame);
    window.TwitchLogin = twitchLogin;
    return window.Run(pad);
}
