// The distribution's FS-UAE under strace, started as this program starts it, on what this program
// writes for hostile game servers: the findings that once reached this computer's files, and every option
// name FS-UAE reads set to a hostile value. Whatever a server sets, FS-UAE touches no file outside the
// media folders and the system's own files beyond what it touches for a plain game, writes nothing
// outside the game's online saved-state folder, mounts nothing outside `Hard Drives`, listens on no
// socket, and reads this program's own lines as written. These cases never run beside another test that
// runs the real fs-uae.

#include "core/LocalDB.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/Folders.h"
#include "fsuae/ServerConfig.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include "FsuaeTraced.h"
#include "RealFsuae.h"

#include <functional>

#include <gtest/gtest.h>

namespace server_config_trace_test {

using fsuae_traced::FsuaeTraced;
using fsuae_traced::TracedRun;
using real_fsuae::Read;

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
