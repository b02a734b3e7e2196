#include "app/App.h"
#include "core/Curl.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/controller/MainController.h"
#include "platform/platform.h"

#include <QAction>
#include <QTimer>

int main(int argc, char** argv)
{
    // A file-size limit is met like a full disk: the write fails and is reported.
    Platform::SurviveFileSizeLimit();
    App app(argc, argv);
    if (!app.Opening())
        return app.OpeningExitCode();

    MainWindow window;
    window.show();
    window.Open();
    // Ended by the system (a log-out, kill, Ctrl+C in a terminal), the program quits as File > Exit
    // does, with no box to wait on: the requests still running end and their files go, and the settings
    // are saved. Asked again, it ends its curl children and their files at once.
    Platform::OnEndRequest(
        &window, [&window] { window.FileQuit()->trigger(); }, &Net::EndCurlAtOnce);

    // Lets scripted runs and tests end the program on their own, counted from the end of start-up, so
    // that a slow machine still runs the start whole.
    const int quitAfter = qEnvironmentVariableIntValue("PELLOQUIN_QUIT_AFTER_MS");
    if (quitAfter > 0)
        QObject::connect(window.Controller(), &MainController::StartedUp, &app,
            [&app, quitAfter] { QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit); });
    return app.exec();
}
