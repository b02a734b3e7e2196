#include "app/App.h"
#include "mainwindow/MainWindow.h"
#include "platform/platform.h"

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

    // Lets scripted runs and tests end the program on their own.
    const int quitAfter = qEnvironmentVariableIntValue("PELLOQUIN_QUIT_AFTER_MS");
    if (quitAfter > 0)
        QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit);
    return app.exec();
}
