#pragma once

// The distribution's FS-UAE on an X server of the test's own, run on one configuration file until its
// log shows a line; then ended. Cases that use it never run beside another test that runs the real
// fs-uae.

#include "RealFsuae.h"
#include "fsuae/Folders.h"
#include "support/FsuaeFolder.h"
#include "support/Installed.h"
#include "support/XDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <utility>

class FsuaeReads : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(NotInstalled({"fs-uae", "Xvfb"}), "");
        ASSERT_TRUE(x.Started());
        folder.UseSystemFolders({QFileInfo(QStandardPaths::findExecutable("fs-uae")).path()});
        ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
        ASSERT_FALSE(FSUAE::SystemEmulator().isEmpty());
    }

    // Runs FS-UAE with the arguments until its log in the base folder holds the mark or it ends; then
    // ends it. Whether it was still running.
    bool RunUntil(const QStringList& arguments, const QString& base, const QString& mark, int ms)
    {
        QDir(base + "/Cache/Logs").removeRecursively();
        QProcess fsuae;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", x.Name());
        environment.insert("SDL_AUDIODRIVER", "dummy");
        fsuae.setProcessEnvironment(environment);
        fsuae.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        fsuae.setStandardOutputFile(QProcess::nullDevice());
        fsuae.start(FSUAE::SystemEmulator(), arguments);
        const QString logFile = base + "/Cache/Logs/fs-uae.log.txt";
        real_fsuae::WaitFor(
            [&] { return real_fsuae::Read(logFile).contains(mark) || fsuae.state() == QProcess::NotRunning; },
            ms);
        const bool running = fsuae.state() == QProcess::Running;
        fsuae.kill();
        fsuae.waitForFinished(10'000);
        return running;
    }

    // Runs FS-UAE on the file, with the base folder given, until its log shows `until` (by default, that
    // it has set up the Amiga); then ends it. Its log and its UAE option dump.
    std::pair<QString, QString> Run(const QString& file, const QString& base, bool giveBase,
        const QString& until = QStringLiteral("end of uae configuration"))
    {
        RunUntil(giveBase ? QStringList{"--base-dir=" + base, file} : QStringList{file}, base, until, 60'000);
        const QString log = real_fsuae::Read(base + "/Cache/Logs/fs-uae.log.txt");
        EXPECT_TRUE(log.contains(until)) << "FS-UAE did not log \"" << until.toStdString() << "\":\n"
                                         << log.right(2000).toStdString();
        return {log, real_fsuae::Read(base + "/Cache/Logs/debug.uae")};
    }

    // Runs FS-UAE on the file until the Amiga's Kickstart (FS-UAE's own, AROS) has set up its expansion
    // boards and reached its file systems ("afs-handler"), after its reset, its memory mapped, its CPU
    // and compiler at work, or FS-UAE ends; then ends it. Whether it was still running, and its log.
    std::pair<bool, QString> Start(const QString& file, const QString& base)
    {
        const bool running = RunUntil({file}, base, "\"afs-handler\"", 180'000);
        return {running, real_fsuae::Read(base + "/Cache/Logs/fs-uae.log.txt")};
    }

    FsuaeFolder folder;
    XDisplay x;
};
