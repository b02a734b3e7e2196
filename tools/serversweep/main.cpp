// serversweep SEED COUNT WORK [MOST]: draws COUNT game-server configurations from SEED (ServerTexts,
// up to MOST settings each), writes each anew as this program writes a server's settings, and runs the
// distribution's fs-uae on it (on the X display of DISPLAY) until the Amiga's Kickstart has set up its
// expansion boards and reached its file systems (AROS's "afs-handler" in the log), FS-UAE ends, or a
// minute has passed (a CPU set up to run slowly). Prints each configuration that did not boot, with
// what was written, and the log's end of each that ended FS-UAE; exits 1 when one did.

#include "ServerTexts.h"
#include "fsuae/ServerConfig.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QThread>

namespace {

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Run {
    bool booted = false;
    bool ended = false;
    QString how; // how it ended, or that it still ran
    QString log;
};

Run Started(const QString& base, const QString& settings)
{
    QDir(base).removeRecursively();
    QDir().mkpath(base);
    const QString file = base + QStringLiteral("/Sweep.fs-uae");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {false, true, QStringLiteral("could not write ") + file, {}};
    out.write(QStringLiteral("[fs-uae]\nbase_dir = %1\n%2\n").arg(base, settings).toUtf8());
    out.close();
    QProcess fsuae;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    fsuae.setProcessEnvironment(environment);
    fsuae.setStandardOutputFile(QProcess::nullDevice());
    fsuae.setStandardErrorFile(QProcess::nullDevice());
    fsuae.start(QStringLiteral("fs-uae"), {file});
    const QString logFile = base + QStringLiteral("/Cache/Logs/fs-uae.log.txt");
    QDeadlineTimer deadline(60'000);
    Run run;
    while (!deadline.hasExpired() && !run.booted && fsuae.state() != QProcess::NotRunning) {
        fsuae.waitForFinished(200);
        run.booted = Read(logFile).contains(QLatin1String("\"afs-handler\""));
    }
    run.ended = fsuae.state() == QProcess::NotRunning && !run.booted;
    if (run.ended)
        run.how = fsuae.exitStatus() == QProcess::CrashExit
            ? QStringLiteral("ended by a signal")
            : QStringLiteral("ended with status %1").arg(fsuae.exitCode());
    else if (!run.booted)
        run.how = QStringLiteral("still running, not yet at its file systems");
    fsuae.kill();
    fsuae.waitForFinished(10'000);
    run.log = Read(logFile);
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream out(stdout);
    if (arguments.size() < 4) {
        out << "usage: serversweep SEED COUNT WORK [MOST]\n";
        return 2;
    }
    const quint32 seed = arguments[1].toUInt();
    const int count = arguments[2].toInt();
    const QString base = QDir(arguments[3]).absolutePath();
    const int most = arguments.value(4, QStringLiteral("12")).toInt();
    ServerTexts texts(seed);
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const QString text = texts.Next(most);
        FSUAE::LeftOut left;
        const QString settings = FSUAE::ServerSettings(text, base, left);
        const Run run = Started(base, settings);
        out << "seed " << seed << " text " << i << ": " << (run.booted ? "boots" : run.how) << "\n";
        if (!run.booted)
            out << "-- server's text:\n" << text << "-- written:\n" << settings << "\n";
        if (run.ended) {
            ++failed;
            QStringList logEnd = run.log.split('\n');
            logEnd.removeIf([](const QString& line) {
                return line.startsWith(QLatin1String("[AUDIO]")) || line.startsWith(QLatin1String("openal"));
            });
            out << "-- log's end:\n"
                << logEnd.mid(std::max<qsizetype>(0, logEnd.size() - 12)).join('\n') << "\n";
        }
        out.flush();
    }
    out << "seed " << seed << ": " << failed << " of " << count << " ended FS-UAE\n";
    return failed == 0 ? 0 : 1;
}
