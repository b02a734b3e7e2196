#pragma once

// The window that copies settings, game settings and FS-UAE folders from an older installation of the
// program into this one (windows/import/ImportDialog.h).

class MainController;
class QWidget;

class ImportWindow {
public:
    // Shows a new import window modally over the parent; once it has closed, asks the controller to
    // restart the program (RestartAfterImport) when the import wants that.
    static void Edit(QWidget* parent, MainController* controller);

    // How Edit asks the controller for the restart. Only the controller's own code knows its class,
    // so it sets this to its RestartAfterImport before it opens the window; nothing is asked while unset.
    static void (*restartAfterImport)(MainController* controller);
};
