#include "windows/PadMapWindow.h"

// Completed with controller button mapping.
bool PadMapWindow::Edit(QWidget*, const QString&, const TestGame&)
{
    return false;
}
