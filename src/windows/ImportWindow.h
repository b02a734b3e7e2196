#pragma once

// The window that copies settings, game settings and FS-UAE folders from an older installation of the
// program into this one.

class MainController;
class QWidget;

class ImportWindow {
public:
    // Shows a new import window modally over the parent; once it has closed, asks the controller to
    // restart the program (RestartAfterImport) when the import wants that.
    static void Edit(QWidget* parent, MainController* controller);
};
