// A small program for the end-to-end test of the self-updater, built twice with different builds.
// "--update <address> <md5> <size> <build>" downloads the package into the temporary folder, installs
// it over its own folder and restarts; started without arguments (as the restart starts it) it sweeps
// what the update left and writes its build into "started-build.txt" in its folder.

#include "core/HttpJob.h"
#include "core/LocalDB.h"
#include "update/UpdateAddress.h"
#include "update/UpdateRun.h"
#include "update/Updater.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--update")) {
        Updater::UpdateJob job;
        job.md5 = args[3];
        job.size = args[4].toLongLong();
        job.build = args[5].toLongLong();
        job.tempFolder = LocalDB::TempFolder();
        job.package = QDir(job.tempFolder).filePath(Updater::PackageName(job.build, args[2]));
        auto download = std::make_shared<HttpJob>();
        QString failed = QStringLiteral("no answer");
        QObject::connect(download.get(), &HttpJob::FileReceived, &app,
            [&](HttpJob*, const QString&, int status, const QString&) {
                failed = status == 200 ? Updater::RunUpdate(job) : QStringLiteral("status %1").arg(status);
                app.exit(failed.isEmpty() ? 0 : 1);
            });
        QObject::connect(download.get(), &HttpJob::Error, &app, [&](HttpJob*, const QString& message) {
            failed = message;
            app.exit(1);
        });
        download->SetReplyLimit(job.size);
        download->Send("GET", args[2], job.package, 60);
        if (app.exec() != 0)
            return Fail(failed);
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
