#pragma once

// The main window as the program has it once the catalogue is loaded, on a generated catalogue of
// 20,000 configurations: every control built by the controller's constructor, the start-up run, and the
// catalogue read by the program's own load, which fills the filter panel and the result list; then the
// list view with the versions grouped is chosen. The later steps of the start-up chain (web requests
// among them) never run.

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/catalogue/CatalogueUpdates.h"
#include "mainwindow/pages/PageControls.h"

#include "SyntheticCatalogue.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>
#include <memory>

constexpr int kTitles = 10000;
constexpr int kConfigsPerTitle = 2;

class ProgramWindow {
public:
    // settings: run on the fresh settings file before the window opens.
    explicit ProgramWindow(const std::function<void()>& settings = {})
    {
        LocalDB::UseProgramFolderForTest(folder.path());
        Prefs::ResetForTest();
        if (settings)
            settings();
        QDir(folder.path()).mkpath(QStringLiteral("Data"));
        WriteSyntheticCatalogue(
            folder.filePath(QStringLiteral("Data/pelloquin-starter.sqlite")), {kTitles, kConfigsPerTitle});
        constexpr int never = 24 * 3'600'000;
        MainController::times.startUp = never;
        MainController::times.chainStep = never;
        window = std::make_unique<MainWindow>();
        window->Open();
        MainController& c = Controller();
        c.StartUp();
        c.StartUp2();
        while (c.Catalogue().Loading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The user picks the list view with the versions grouped.
        c.Ui().ViewMenu->setCurrentIndex(0);
    }

    MainController& Controller() const { return *window->Controller(); }

    // A keystroke in the search box: its change handler sets the query and refreshes the list.
    void Type(const QString& text) const { Controller().Ui().SearchBox->setText(text); }

private:
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> window;
};
