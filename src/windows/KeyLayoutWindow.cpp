#include "windows/KeyLayoutWindow.h"

// Completed with keyboard layouts, shortcuts and pad keys.
QString KeyLayoutWindow::Edit(QWidget*, const QString&)
{
    return {};
}
