// A small program for the end-to-end test of the self-updater, built twice with different builds.
// "--install <package> <md5> <size> <build>" installs the package over its own folder and restarts;
// started without arguments (as the restart starts it) it sweeps what the update left and writes its
// build into "started-build.txt" in its folder.

#include "core/LocalDB.h"
#include "update/UpdateRun.h"
#include "update/Updater.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--install")) {
        Updater::UpdateJob job;
        job.package = args[2];
        job.md5 = args[3];
        job.size = args[4].toLongLong();
        job.build = args[5].toLongLong();
        job.tempFolder = LocalDB::TempFolder();
        const QString failed = Updater::RunUpdate(job);
        if (!failed.isEmpty()) {
            std::fprintf(stderr, "%s\n", failed.toLocal8Bit().constData());
            return 1;
        }
        std::printf("installed\n");
        std::fflush(stdout);
        QTimer::singleShot(0, &app, &Updater::Restart);
        return app.exec();
    }
    Updater::CleanUp();
    QFile out(QDir(LocalDB::PortableBase()).filePath(QStringLiteral("started-build.txt")));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    out.write(QByteArray::number(PROBE_BUILD));
    return 0;
}
