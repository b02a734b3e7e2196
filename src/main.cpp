#include "app/App.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"

#include <QLabel>
#include <QTimer>

int main(int argc, char** argv)
{
    App app(argc, argv);
    LocalDB::DataFolder();
    Prefs::Read(QStringLiteral("tab"), QStringLiteral("0"));

    QLabel window(QStringLiteral("Pelloquin"));
    window.setWindowTitle(QStringLiteral("Pelloquin"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(1200, 760);
    window.show();

    // Lets scripted runs and tests end the program on their own.
    const int quitAfter = qEnvironmentVariableIntValue("PELLOQUIN_QUIT_AFTER_MS");
    if (quitAfter > 0)
        QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit);
    return app.exec();
}
