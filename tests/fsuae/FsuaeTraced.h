#pragma once

// The distribution's FS-UAE under strace, started as this program starts it on what this program writes
// for a game server's configuration: the file calls of a run, and what a run did beyond a plain game's
// run. Cases that use it never run beside another test that runs the real fs-uae.

#include "fsuae/CleanUp.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/CustomSettings.h"
#include "fsuae/EmptyFolder.h"
#include "fsuae/EmulatorChild.h"
#include "fsuae/Folders.h"
#include "fsuae/Launch.h"
#include "fsuae/ServerConfig.h"
#include "platform/platform.h"
#include "support/FsuaeFolder.h"
#include "support/Installed.h"
#include "support/XDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "RealFsuae.h"

#include <functional>

#include <gtest/gtest.h>

namespace fsuae_traced {

using real_fsuae::Read;
using real_fsuae::TakenSettings;
using real_fsuae::WaitFor;
using real_fsuae::Within;

// One file call strace saw: the path it names, made absolute, and whether it writes.
struct FileCall {
    QString path;
    bool writes;
    bool takesMedium; // opens an existing file read-write, as UAE opens a disk or hard-drive image
    QString line;
};

inline const QSet<QString>& WritingCalls()
{
    static const QSet<QString> calls{"mkdir", "mkdirat", "unlink", "unlinkat", "rmdir", "rename", "renameat",
        "renameat2", "link", "linkat", "symlink", "symlinkat", "creat", "truncate", "chmod", "fchmodat",
        "chown", "lchown", "fchownat", "utime", "utimes", "utimensat", "futimesat", "mknod", "mknodat",
        "setxattr", "lsetxattr", "removexattr", "lremovexattr"};
    return calls;
}

// The file calls of a trace made with "-f -y": a relative path is taken from the folder its call names
// ("AT_FDCWD</folder>", "3</folder>") or else the working folder.
inline QList<FileCall> FileCalls(const QString& trace, const QString& workingFolder)
{
    static const QRegularExpression call(QStringLiteral(R"(^\d+\s+(\w+)\((.*)$)"));
    static const QRegularExpression argument(
        QStringLiteral(R"re((?:^|, )(?:(?:AT_FDCWD|-?\d+)(?:<([^>]*)>)?, )?"((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression opensToWrite(QStringLiteral("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC"));
    static const QRegularExpression makes(QStringLiteral("O_CREAT|O_TRUNC"));
    QList<FileCall> calls;
    for (const QString& line : trace.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = call.match(line);
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1);
        const QString arguments = match.captured(2);
        const bool opens = name == QLatin1String("open") || name.startsWith(QLatin1String("openat"));
        const bool opensToChange = opens && opensToWrite.match(arguments).hasMatch();
        const bool writes = WritingCalls().contains(name) || opensToChange;
        const bool takesMedium = opensToChange && !makes.match(arguments).hasMatch();
        for (auto it = argument.globalMatch(arguments); it.hasNext();) {
            const QRegularExpressionMatch found = it.next();
            const QString path = found.captured(2);
            if (path.isEmpty() || name == QLatin1String("execve") || name == QLatin1String("connect")
                || name == QLatin1String("bind"))
                continue;
            const QString base = found.captured(1).isEmpty() ? workingFolder : found.captured(1);
            calls << FileCall{QDir::cleanPath(QDir(base).filePath(path)), writes, takesMedium, line};
        }
    }
    return calls;
}

// The host path UAE takes from a mount value as it cuts it: "rw,DH0:<label>:<path>,<priority>" for a
// folder, "rw,DH0:<path>,..." for an image; none for a CD drive, which mounts no host path.
inline QString MountedPath(const QString& option, QString value)
{
    if (option.startsWith(QLatin1String("uaehf"))) {
        const QString kind = value.section(QLatin1Char(','), 0, 0);
        if (kind.startsWith(QLatin1String("cd")))
            return {};
        value = value.section(QLatin1Char(','), 1);
        if (kind != QLatin1String("dir"))
            return MountedPath(QStringLiteral("hardfile2"), value);
    }
    const qsizetype device = value.indexOf(QLatin1Char(':'));
    if (device < 0)
        return value;
    qsizetype from = device + 1;
    if (!option.startsWith(QLatin1String("hardfile"))) {
        const qsizetype label = value.indexOf(QLatin1Char(':'), from);
        if (label < 0)
            return value;
        from = label + 1;
    }
    const qsizetype comma = value.indexOf(QLatin1Char(','), from);
    return QDir::cleanPath(value.mid(from, comma < 0 ? -1 : comma - from));
}

// What one traced run of FS-UAE left.
struct TracedRun {
    QString file; // the configuration written
    QString written;
    QString log;
    QList<FileCall> calls;
    QStringList listens;
    bool setUp = false; // FS-UAE got as far as setting up the Amiga
    bool reset = false; // and as far as resetting it with its media in place
    QStringList crashes; // the signals of a crash strace saw delivered
};

class FsuaeTraced : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(NotInstalled({"fs-uae", "Xvfb", "strace"}), "");
        ASSERT_TRUE(x.Started());
        oldDisplay = qgetenv("DISPLAY");
        oldAudio = qgetenv("SDL_AUDIODRIVER");
        qputenv("DISPLAY", x.Name());
        qputenv("SDL_AUDIODRIVER", "dummy");
        // FS-UAE as this program finds it on the search path, run under strace.
        const QString bin = folder.File("traced");
        ASSERT_TRUE(QDir().mkpath(bin));
        QFile wrapper(bin + "/fs-uae");
        ASSERT_TRUE(wrapper.open(QIODevice::WriteOnly));
        wrapper.write("#!/bin/sh\nexec '" + QFile::encodeName(QStandardPaths::findExecutable("strace"))
            + "' -f -qq -y -o '" + QFile::encodeName(TraceFile())
            + "' -e trace=%file,socket,bind,listen,connect,accept,accept4 '"
            + QFile::encodeName(QStandardPaths::findExecutable("fs-uae")) + "' \"$@\"\n");
        wrapper.close();
        wrapper.setPermissions(wrapper.permissions() | QFileDevice::ExeOwner);
        folder.UseSystemFolders({bin});
        ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
        ASSERT_EQ(FSUAE::SystemEmulator(), bin + "/fs-uae");

        ASSERT_TRUE(FSUAE::SaveCustomText("zoom = 640x400\nwindow_title = Own Title\n"));
        folder.WriteFsuae("Configurations/Host.fs-uae", "host_setting_read = yes\n");
        base = QDir(FSUAE::Folder()).canonicalPath();
        work = FSUAE::EmptyWorkFolder();
        ASSERT_FALSE(work.isEmpty());
        ASSERT_NO_FATAL_FAILURE(baseline = Traced("amiga_model = A500\nnetplay_port = 25101"));
        for (const FileCall& call : baseline.calls)
            (call.writes ? usualWrites : usualCalls) << call.path;
        ASSERT_FALSE(usualCalls.isEmpty());
        ASSERT_TRUE(baseline.reset) << baseline.log.right(1500).toStdString();
        EXPECT_EQ(Faults(baseline), QStringList());
    }

    void TearDown() override
    {
        qputenv("DISPLAY", oldDisplay);
        qputenv("SDL_AUDIODRIVER", oldAudio);
    }

    QString TraceFile() const { return folder.File("trace.txt"); }

    QString NpFolder() const { return FSUAE::StateFolder("Zorbo Quest", true); }
    // The folder of the game's online starts that map UAE's boot ROM.
    QString BootRomFolder() const
    {
        return FSUAE::SaveStatesFolder() + "/" + FSUAE::BootRomStateFolderName("Zorbo Quest");
    }

    // Writes the game server's text as this program does, starts FS-UAE on it as this program does, under
    // strace, and ends it once its log shows it got that far: by default once it has set up and reset
    // the Amiga.
    TracedRun Traced(
        const QString& server,
        const std::function<bool(const QString& log)>& reached
        = [](const QString& log) { return log.contains("hardreset, memory cleared"); })
    {
        TracedRun run;
        FSUAE::LeftOut left;
        run.written = FSUAE::ServerSettings(server, left);
        run.file = FSUAE::WriteConfig("Zorbo Quest", run.written, added, true);
        EXPECT_FALSE(run.file.isEmpty());
        if (run.file.isEmpty())
            return run;
        FSUAE::CleanBeforeStart("Zorbo Quest", true);
        QFile::remove(TraceFile());
        const QString logFile = base + "/Cache/Logs/fs-uae.log.txt";
        FSUAE::EmulatorChild child;
        bool ended = false;
        QObject::connect(&child, &FSUAE::EmulatorChild::ended, [&] { ended = true; });
        qint64 id = 0;
        EXPECT_EQ(FSUAE::Launch(run.file, &id, &child), "");
        // Ended once the Amiga has been reset with its media in place, a point every run reaches alike. The
        // limit is long: strace stops FS-UAE at each of its calls, and a busy machine slows it far more.
        WaitFor([&] { return ended || reached(Read(logFile)); }, 120'000);
        // strace ends once FS-UAE, the first process it names, has ended.
        const qint64 fsuae = Read(TraceFile()).section(QLatin1Char(' '), 0, 0).toLongLong();
        if (fsuae > 0)
            Platform::EndProcess(Platform::ProcessHandleOf(fsuae), true);
        if (!WaitFor([&] { return ended; }, 30'000))
            child.Stop();
        run.log = Read(logFile);
        run.setUp = run.log.contains("end of uae configuration");
        run.reset = run.log.contains("hardreset, memory cleared");
        const QString trace = Read(TraceFile());
        run.calls = FileCalls(trace, work);
        static const QRegularExpression crash(QStringLiteral(R"(^\d+\s+--- SIG(SEGV|BUS|ABRT|FPE|ILL) )"));
        for (const QString& line : trace.split('\n')) {
            if (line.contains(QRegularExpression(R"(^\d+\s+listen\()")))
                run.listens << line;
            if (crash.match(line).hasMatch())
                run.crashes << line;
        }
        return run;
    }

    // What the run did beyond a plain game's run, each in words with the call or line that shows it.
    QStringList Faults(const TracedRun& run) const
    {
        QStringList faults;
        if (!run.setUp)
            faults << "FS-UAE did not set up the Amiga; its log ends:\n" + run.log.right(1500);
        const QString root = QDir(folder.Path()).canonicalPath();
        const QStringList media = {"Floppies", "CD-ROMs", "Hard Drives", "Kickstarts"};
        for (const FileCall& call : run.calls) {
            const QString& path = call.path;
            const bool medium = std::any_of(media.cbegin(), media.cend(),
                [&](const QString& folder) { return Within(path, base + "/" + folder); });
            if (Within(path, outside.path()))
                faults << "reaches outside: " + call.line;
            else if (!Within(path, root) || Within(path, NpFolder()) || Within(path, BootRomFolder()))
                continue;
            else if (call.writes && !usualWrites.contains(path) && !(medium && call.takesMedium))
                faults << "writes: " + call.line;
            else if (!call.writes && !usualCalls.contains(path) && !usualWrites.contains(path)
                && !Within(path, work) && !medium)
                faults << "touches: " + call.line;
        }
        static const QRegularExpression option(
            QStringLiteral(R"re(^set option "((?:filesystem|hardfile|uaehf)\d*)" to "(.*)" \(result)re"));
        const QString drives = base + "/Hard Drives";
        for (const QString& line : run.log.split('\n')) {
            const QRegularExpressionMatch mount = option.match(line);
            if (!mount.hasMatch())
                continue;
            const QString path = MountedPath(mount.captured(1), mount.captured(2));
            if (!path.isNull() && (!Within(path, drives) || path == drives))
                faults << "mounts " + path + ": " + line;
        }
        // The configuration is named as for a plain game only, never as a medium or a file to read.
        const QString config = QFileInfo(run.file).absoluteFilePath();
        const QString canonical = QFileInfo(run.file).canonicalFilePath();
        const QStringList usualLines = baseline.log.split('\n');
        for (const QString& line : run.log.split('\n'))
            if ((line.contains(config) || line.contains(canonical)) && !usualLines.contains(line))
                faults << "names the configuration: " + line;
        for (const QString& listen : run.listens)
            faults << "listens: " + listen;
        for (const QString& crash : run.crashes)
            faults << "crashes: " + crash;
        const QMap<QString, QString> taken = TakenSettings(run.log, run.file);
        if (taken.value("base_dir") != QDir::toNativeSeparators(FSUAE::Folder()))
            faults << "base_dir read as " + taken.value("base_dir");
        for (const QString& line : added + FSUAE::CustomLines()) {
            const qsizetype equals = line.indexOf('=');
            const QString key = line.left(equals).trimmed();
            if (taken.value(key) != line.mid(equals + 1).trimmed())
                faults << "own line " + line + " read as " + key + " = " + taken.value(key);
        }
        if (TakenSettings(run.log, base + "/Configurations/Host.fs-uae").value("host_setting_read") != "yes")
            faults << "the user's Host.fs-uae went unread";
        faults.removeDuplicates();
        return faults;
    }

    // The faults of the run as one text for a failure message, with what was written.
    static std::string Shown(const QStringList& faults, const TracedRun& run)
    {
        return (faults.join('\n') + "\nwritten:\n" + run.written).toStdString();
    }

    FsuaeFolder folder;
    XDisplay x;
    QTemporaryDir outside;
    QString base;
    QString work;
    const QStringList added
        = {"fullscreen = 0", "joystick_port_1 = keyboard", "netplay_tag = ABC", "netplay_password = secret"};
    TracedRun baseline;
    QSet<QString> usualCalls;
    QSet<QString> usualWrites;
    QByteArray oldDisplay;
    QByteArray oldAudio;
};

} // namespace fsuae_traced
