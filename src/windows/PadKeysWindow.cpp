#include "windows/PadKeysWindow.h"

#include "windows/keys/PadKeysDialog.h"

QString PadKeysWindow::Edit(
    QWidget* parent, const QStringList& joysticks, const QString& padBase, const QString& version)
{
    if (joysticks.isEmpty())
        return {}; // the caller tells the person to connect a controller first
    PadKeysDialog window(parent);
    return window.Run(joysticks, padBase, version);
}
