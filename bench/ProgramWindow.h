#pragma once

// The main window as the program has it once the catalogue is loaded, on a generated catalogue (20,000
// configurations unless told): every control built by the controller's constructor, the start-up run,
// and the catalogue read by the program's own load, which fills the filter panel and the result list;
// then the list view with the versions grouped is chosen. The later steps of the start-up chain (web
// requests among them) never run.

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/catalogue/CatalogueUpdates.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"

#include "SyntheticCatalogue.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QSize>
#include <QTemporaryDir>

#include <functional>
#include <memory>

constexpr int kTitles = 10000;
constexpr int kConfigsPerTitle = 2;

struct ProgramSetup {
    int titles = kTitles;
    // Run on the fresh settings file before the window opens, with the program's folder.
    std::function<void(const QString& folder)> settings = {};
    // When valid, the window is shown at this size before it opens and the splash is put away after the
    // load; otherwise the window stays hidden.
    QSize shown = {};
};

class ProgramWindow {
public:
    explicit ProgramWindow(const ProgramSetup& setup = {})
    {
        LocalDB::UseProgramFolderForTest(folder.path());
        Prefs::ResetForTest();
        if (setup.settings)
            setup.settings(folder.path());
        QDir(folder.path()).mkpath(QStringLiteral("Data"));
        WriteSyntheticCatalogue(folder.filePath(QStringLiteral("Data/pelloquin-starter.sqlite")),
            {setup.titles, kConfigsPerTitle});
        constexpr int never = 24 * 3'600'000;
        MainController::times.startUp = never;
        MainController::times.chainStep = never;
        MainController::times.buildOptionsIdle = never;
        window = std::make_unique<MainWindow>();
        if (setup.shown.isValid()) {
            window->resize(setup.shown);
            window->show();
        }
        window->Open();
        MainController& c = Controller();
        c.StartUp();
        c.StartUp2();
        while (c.Catalogue().Loading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (setup.shown.isValid())
            c.HideSplash();
        // The user picks the list view with the versions grouped.
        c.Ui().ViewMenu->setCurrentIndex(0);
    }

    MainController& Controller() const { return *window->Controller(); }
    MainWindow& Window() const { return *window; }

    // A keystroke in the search box: its change handler sets the query and refreshes the list.
    void Type(const QString& text) const { Controller().Ui().SearchBox->setText(text); }

private:
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> window;
};
