#pragma once

#include "core/HttpJob.h"
#include "core/Net.h"
#include "core/Prefs.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/catalogue/CatalogueUpdates.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/splash/SplashScreen.h"
#include "support/CatalogueFixture.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/StandIn.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTest>

#include <functional>
#include <memory>

// A program folder with a starter catalogue, the stand-in service as the maker's service, short
// start-up delays, and the main window opened on them.
class ShellFixture {
public:
    ShellFixture()
    {
        saved = MainController::times;
        MainController::times.startUp = 1;
        MainController::times.chainStep = 1;
        MainController::times.hideSplash = 1;
        MainController::times.finishSplash2 = 1;
        // The idle build and the warm-up run only when a test asks for them: a warm-up lays the window
        // out anew, over the sizes a test gave its controls, whenever the statistics happen to arrive.
        MainController::times.buildOptionsIdle = 3'600'000;
        MainController::times.warmAfterStats = 3'600'000;
        savedPages = MainController::pageTimes;
        standIn.PointProgramAtIt();
        Net::ResetForceCurlForTest();
    }

    ~ShellFixture()
    {
        window.reset();
        // Requests the window left running end here, as they do when the program quits, not when
        // the stand-in they wait on goes.
        HttpJob::EndCurlRuns();
        MainController::times = saved;
        MainController::pageTimes = savedPages;
        Net::ResetForceCurlForTest();
    }

    void WriteStarter(const CatalogueFixture& catalogue) const
    {
        QDir().mkpath(folder.File("Data"));
        catalogue.Write(folder.File("Data/pelloquin-starter.sqlite"));
    }

    // Starts from this settings file (the stand-in's addresses are added to it).
    void Settings(const QByteArray& text)
    {
        folder.Write("UserData/pelloquin-settings.ini", text);
        Prefs::ResetForTest();
        standIn.PointProgramAtIt();
    }

    void Open()
    {
        window = std::make_unique<MainWindow>();
        window->Open();
    }

    // Opens the window on screen first, as the program does. A window larger than the test screen fits
    // itself to it as it opens; its content is given the wanted size back afterwards.
    void OpenShown(QSize content = QSize(1200, 760))
    {
        window = std::make_unique<MainWindow>();
        window->resize(content);
        window->show();
        window->Open();
        Resize(content);
    }

    // Resizes the window until its content has the given size; a top-level window takes its new size
    // only when the window system has answered.
    bool Resize(QSize content) const
    {
        QWidget* inside = window->centralWidget();
        return inside
            && WaitFor(
                [&] {
                    if (inside->size() != content)
                        window->resize(content + window->size() - inside->size());
                    return inside->size() == content;
                },
                5'000);
    }

    // Runs the start-up chain to its end: the catalogue loaded (when there is one) and the splash gone.
    bool WaitUntilStarted(int ms = 30'000) const
    {
        MainController& controller = Controller();
        return WaitFor([&] { return controller.Ready() && controller.Splash().Fraction() == -1.0; }, ms);
    }

    MainController& Controller() const { return *window->Controller(); }

    // Runs the event loop until the condition holds; false after the time-out.
    static bool WaitFor(const std::function<bool()>& condition, int ms = 15'000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > ms)
                return false;
            QTest::qWait(10);
        }
        return true;
    }

    ProgramFolder folder;
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    std::unique_ptr<MainWindow> window;

private:
    MainController::Times saved;
    MainController::PageTimes savedPages;
};
