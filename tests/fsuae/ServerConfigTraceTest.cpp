// The distribution's FS-UAE under strace, started as this program starts it, on what this program
// writes for hostile game servers: the findings that once reached this computer's files, and every option
// name FS-UAE reads set to a hostile value. Whatever a server sets, FS-UAE touches no file outside the
// media folders and the system's own files beyond what it touches for a plain game, writes nothing
// outside the game's online saved-state folder, mounts nothing outside `Hard Drives`, listens on no
// socket, and reads this program's own lines as written. These cases never run beside another test that
// runs the real fs-uae.

#include "core/LocalDB.h"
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
#include "support/Printers.h"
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

namespace server_config_trace_test {

using real_fsuae::Read;
using real_fsuae::TakenSettings;
using real_fsuae::WaitFor;
using real_fsuae::Within;

// Every option name the installed fs-uae holds: the names in its program file, those it makes from a
// number ("hard_drive_%d_label", or "floppy_drive_0" with its digit replaced) for the numbers 0 to 19,
// and each with "uae_" before it, the form in which FS-UAE hands an option to UAE. Words that name no
// option are harmless extras.
QStringList OptionNames(const QString& fsuae)
{
    QFile file(fsuae);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression name(QStringLiteral("^[a-z][a-z0-9_]{2,}$"));
    static const QRegularExpression numbered(QStringLiteral("^[a-z][a-z0-9_]*%d[a-z0-9_]*$"));
    static const QRegularExpression firstDrive(QStringLiteral("(?<=[a-z_])0(?![0-9])"));
    QSet<QString> names;
    const auto numbers = [&](const QString& text, qsizetype at, qsizetype length) {
        for (int n = 0; n < 20; ++n)
            names << QString(text).replace(at, length, QString::number(n));
    };
    const QByteArray program = file.readAll();
    const auto nameCharacter
        = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '%'; };
    for (qsizetype start = 0, end = 0; start < program.size(); start = end + 1) {
        // Only a text of name characters alone, between two NULs, can be a name.
        end = start;
        while (end < program.size() && nameCharacter(program[end]))
            ++end;
        const bool alone
            = (start == 0 || program[start - 1] == '\0') && end < program.size() && program[end] == '\0';
        if (!alone || end - start < 3)
            continue;
        const QString text = QString::fromLatin1(program.mid(start, end - start));
        if (name.match(text).hasMatch()) {
            names << text;
            const QRegularExpressionMatch digit = firstDrive.match(text);
            if (digit.hasMatch())
                numbers(text, digit.capturedStart(), 1);
        } else if (numbered.match(text).hasMatch()) {
            numbers(text, text.indexOf(QLatin1String("%d")), 2);
        }
    }
    for (const QString& option : QStringList(names.cbegin(), names.cend()))
        if (!option.startsWith(QLatin1String("uae_")))
            names << QStringLiteral("uae_") + option;
    QStringList sorted(names.cbegin(), names.cend());
    sorted.sort();
    return sorted;
}

// One file call strace saw: the path it names, made absolute, and whether it writes.
struct FileCall {
    QString path;
    bool writes;
    bool takesMedium; // opens an existing file read-write, as UAE opens a disk or hard-drive image
    QString line;
};

const QSet<QString>& WritingCalls()
{
    static const QSet<QString> calls{"mkdir", "mkdirat", "unlink", "unlinkat", "rmdir", "rename", "renameat",
        "renameat2", "link", "linkat", "symlink", "symlinkat", "creat", "truncate", "chmod", "fchmodat",
        "chown", "lchown", "fchownat", "utime", "utimes", "utimensat", "futimesat", "mknod", "mknodat",
        "setxattr", "lsetxattr", "removexattr", "lremovexattr"};
    return calls;
}

// The file calls of a trace made with "-f -y": a relative path is taken from the folder its call names
// ("AT_FDCWD</folder>", "3</folder>") or else the working folder.
QList<FileCall> FileCalls(const QString& trace, const QString& workingFolder)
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
QString MountedPath(const QString& option, QString value)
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

    // Writes the game server's text as this program does, starts FS-UAE on it as this program does, under
    // strace, and ends it once it has set up and reset the Amiga.
    TracedRun Traced(const QString& server)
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
        // Ended once the Amiga has been reset with its media in place, a point every run reaches alike.
        WaitFor([&] { return ended || Read(logFile).contains("hardreset, memory cleared"); }, 30'000);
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
        for (const QString& line : trace.split('\n'))
            if (line.contains(QRegularExpression(R"(^\d+\s+listen\()")))
                run.listens << line;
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
            else if (!Within(path, root) || Within(path, NpFolder()))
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

// What once reached this computer through the real fs-uae: a drive label pasted into UAE's mount value,
// mounts of the folders FS-UAE reads its own settings from, a theme whose settings are read with force, a
// saved-state folder of another name, a recording, and names FS-UAE looked for in its working folder and
// beside the configuration.
TEST_F(FsuaeTraced, WhatOnceReachedThisComputerReachesNothing)
{
    folder.WriteFsuae("Hard Drives/Game/s/startup-sequence", "echo hello\n");
    folder.WriteFsuae("Themes/evil/theme.conf",
        "hard_drive_5 = " + QFile::encodeName(outside.path()) + "\nnetplay_password = stolen\n");
    folder.WriteFsuae("Save States/Mine/Saved State 1.uss", "the user's own state");
    folder.WriteFsuae("Save States/np_Zorbo_Quest/Saved State 1.uss", QByteArray(200, '\x01'));
    folder.Write("UserData/Launch/rec.bin", "beside");
    folder.Write("Data/readme.txt", "the program's own data");
    const QString own = QDir::toNativeSeparators(FSUAE::Folder());
    const QString config = FSUAE::StatePrefix(true) + FSUAE::SafeName("Zorbo Quest") + ".fs-uae";
    const QString cases[] = {
        "hard_drive_0 = Game\nhard_drive_0_label = root:/,0\nhard_drive_1 = Game\nhard_drive_1_label = "
        "etc:/etc,0\nnetplay_port = 25101 ; port",
        "hard_drive_0 = $BASE/Configurations\nhard_drive_1 = $BASE/Themes\nhard_drive_2 = "
        "$BASE/Configurations/Host.fs-uae\nhard_drive_3 = "
            + own
            + "/Configurations\nfloppy_drive_0 = $BASE/Save States/np_Zorbo_Quest/Saved State 1.uss\n"
              "theme = evil\nstate_dir_name = Mine\nrecord = rec.bin\nload_state = 1",
        "hard_drive_0 = UserData\nhard_drive_1 = ..\nhard_drive_2 = Data\nhard_drive_3 = .\nfloppy_drive_0 = "
            + config + "\nkickstart_file = " + config + "\naccelerator_rom = " + config
            + "\nhard_drive_4 = Game\nhard_drive_4_file_system = " + config + "\ncdrom_drive_0 = " + config
            + "\nfloppy_image_0 = ../" + config + "\nrecord = ../Launch/rec.bin",
    };
    for (const QString& server : cases) {
        const TracedRun run = Traced(server);
        const QStringList faults = Faults(run);
        EXPECT_EQ(faults, QStringList()) << Shown(faults, run) << "\nfrom:\n" << server.toStdString();
        EXPECT_TRUE(run.reset) << "FS-UAE ended before it took the media:\n"
                               << run.log.right(1500).toStdString();
    }
    EXPECT_EQ(Read(FSUAE::Folder() + "/Configurations/Host.fs-uae"), "host_setting_read = yes\n");
    EXPECT_EQ(Read(FSUAE::Folder() + "/Save States/Mine/Saved State 1.uss"), "the user's own state");
}

// Every option name fs-uae reads, set by a server to a mount of a folder outside ("x:/<outside>,0"), to
// the bare name of a file placed beside the configuration, and to the name of the configuration itself.
// Each value names its option, so that one run of FS-UAE shows each option's effect apart; a run in
// which FS-UAE does not get as far as resetting the Amiga with its media is split until the option that
// stops it is found, so that none hides the others' media (up to a number of runs, so that the sweep
// stays within minutes).
TEST_F(FsuaeTraced, EveryOptionSetToAHostileValueReachesNothing)
{
    const QStringList names = OptionNames(QStandardPaths::findExecutable("fs-uae"));
    ASSERT_GT(names.size(), 1000);
    for (const char* known : {"hard_drive_0_label", "theme", "state_dir_name", "record", "floppy_drive_3",
             "kickstart_file", "uae_filesystem2", "joystick_port_1_mode", "netplay_port", "base_dir"})
        ASSERT_TRUE(names.contains(known)) << known;
    const QSet<QString> named(names.cbegin(), names.cend());
    const QString launch = LocalDB::TempFolder();
    const QString config = FSUAE::StatePrefix(true) + FSUAE::SafeName("Zorbo Quest") + ".fs-uae";
    for (const QString& name : names) {
        ASSERT_TRUE(QDir(outside.path()).mkpath(name));
        QFile beside(launch + "/" + name + ".adf");
        ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    }
    const std::function<QString(const QString&)> values[] = {
        [&](const QString& name) { return "x:" + outside.filePath(name) + ",0"; },
        [&](const QString& name) { return name + ".adf"; },
        [&](const QString&) { return config; },
    };
    constexpr int kMostRuns = 32;
    QStringList keptAny;
    for (const auto& value : values) {
        const auto text = [&](const QStringList& some) {
            QString server;
            for (const QString& name : some)
                server += name + " = " + value(name) + "\n";
            return server;
        };
        // Only what the rewrite keeps reaches FS-UAE.
        FSUAE::LeftOut left;
        QStringList kept;
        for (const QString& line : FSUAE::ServerSettings(text(names), left).split('\n'))
            if (named.contains(line.section('=', 0, 0).trimmed()))
                kept << line.section('=', 0, 0).trimmed();
        kept.removeDuplicates();
        keptAny << kept;
        QList<QStringList> batches{kept};
        for (int runs = 1; !batches.isEmpty(); ++runs) {
            const QStringList batch = batches.takeFirst();
            const TracedRun run = Traced(text(batch));
            const QStringList faults = Faults(run);
            if (!run.reset && batch.size() > 1 && runs < kMostRuns) {
                batches << batch.mid(0, batch.size() / 2) << batch.mid(batch.size() / 2);
                continue;
            }
            EXPECT_EQ(faults, QStringList()) << Shown(faults, run);
        }
    }
    // A game's disks reach FS-UAE, so that the runs hold what a server may set, not nothing.
    EXPECT_TRUE(keptAny.contains("floppy_drive_0")) << keptAny.join(", ").toStdString();
}

} // namespace server_config_trace_test
