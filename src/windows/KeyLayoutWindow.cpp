#include "windows/KeyLayoutWindow.h"

#include "app/App.h"
#include "fsuae/Folders.h"
#include "windows/keys/KeyLayoutDialog.h"

#include <QDir>

QString KeyLayoutWindow::Edit(QWidget* parent, const QString& layoutName)
{
    LAST_STEP("KeyLayoutWindow.Edit");
    const QString folder = FSUAE::KeyboardsFolder();
    if (folder.isEmpty())
        return {};
    QDir().mkpath(folder); // a folder that cannot be made fails the save, which says so
    KeyLayoutDialog window(parent, folder);
    return window.Run(layoutName);
}
