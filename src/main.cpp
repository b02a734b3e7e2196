#include "app/App.h"
#include "app/InstanceWindow.h"

#include <QLabel>
#include <QTimer>

int main(int argc, char** argv)
{
    App app(argc, argv);
    if (!app.Opening())
        return 0;

    QLabel window(QStringLiteral("Pelloquin"));
    window.setWindowTitle(QStringLiteral("Pelloquin Meridian Edition"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(1200, 760);
    window.show();
    AnnounceInstanceWindow(&window);

    // Lets scripted runs and tests end the program on their own.
    const int quitAfter = qEnvironmentVariableIntValue("PELLOQUIN_QUIT_AFTER_MS");
    if (quitAfter > 0)
        QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit);
    return app.exec();
}
