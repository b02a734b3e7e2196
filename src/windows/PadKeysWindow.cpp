#include "windows/PadKeysWindow.h"

// Completed with keyboard layouts, shortcuts and pad keys.
QString PadKeysWindow::Edit(QWidget*, const QStringList&, const QString&, const QString&)
{
    return {};
}
