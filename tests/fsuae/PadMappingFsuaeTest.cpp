// A controller mapping file as the distribution's FS-UAE reads it. FS-UAE always has one input
// device, its keyboard, and looks for its mapping as "keyboard_0_0_0_0_<system>.conf": a file written
// for a controller of that name and no buttons, axes, hats or balls is read for a game's port 1.

#include "fsuae/ConfigWriter.h"
#include "fsuae/CoreVersion.h"
#include "fsuae/PadMappingFile.h"
#include "support/FsuaeFolder.h"
#include "support/Installed.h"
#include "support/Printers.h"
#include "support/XDisplay.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

namespace pad_mapping_fsuae_test {

TEST(PadMappingInFsuae, AWrittenMappingIsReadForPortOne)
{
    ASSERT_EQ(NotInstalled({"fs-uae", "Xvfb"}), "");
    FsuaeFolder folder;
    XDisplay x;
    ASSERT_TRUE(x.Started());

    FSUAE::PadMapping mapping;
    mapping.name = "Keyboard";
    mapping.picture = "Xbox";
    mapping.date = QDate(2026, 1, 2);
    mapping.lines = {{"button_0", "south_button"}, {"hat_0_up", "dpad_up"}, {"axis_0_neg", "lstick_left"}};
    mapping.key = "space";
    mapping.buttonTwo = "west_button"; // the distribution's FS-UAE is older than 3.2.35
    const QString fileName = FSUAE::MappingFileName(mapping.name, 0, 0, 0, 0);
    ASSERT_EQ(fileName, "keyboard_0_0_0_0_linux.conf");
    const QString path = folder.Fsuae("Controllers/" + fileName);
    ASSERT_EQ(FSUAE::WriteMappingFile(path, FSUAE::MappingText(mapping)), "");

    const QString config
        = FSUAE::WriteConfig("Mapping Check", "amiga_model = A500", {"joystick_port_1 = keyboard"}, false);
    ASSERT_FALSE(config.isEmpty());
    QProcess emulator;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromUtf8(x.Name()));
    environment.insert("SDL_AUDIODRIVER", "dummy");
    emulator.setProcessEnvironment(environment);
    emulator.start(QStandardPaths::findExecutable("fs-uae"), {"--base_dir=" + folder.Fsuae(), config});
    ASSERT_TRUE(emulator.waitForStarted());

    // The block of mapping lines for the port is whole once the emulator goes on to the next device's
    // configuration; other threads' lines may fall between its lines. The log is written in chunks,
    // so only whole lines count.
    const QString head = "read config for keyboard_0_0_0_0_linux for amiga (from " + path + ")";
    QStringList block;
    QDeadlineTimer deadline(60'000);
    bool whole = false;
    while (!whole && !deadline.hasExpired()) {
        QThread::msleep(100);
        QFile file(folder.Fsuae("Cache/Logs/fs-uae.log.txt"));
        const QString log = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        const qsizetype at = log.indexOf(head);
        if (at < 0)
            continue;
        QStringList lines = log.mid(at).split('\n').mid(1);
        if (!lines.isEmpty())
            lines.removeLast();
        block.clear();
        for (const QString& line : lines) {
            if (line.startsWith("[INPUT] ")) {
                whole = true;
                break;
            }
            if (line.contains(" => action "))
                block.append(line);
        }
    }
    emulator.kill();
    emulator.waitForFinished();
    ASSERT_TRUE(whole) << "FS-UAE did not read the mapping for port 1";
    for (const char* input : {"button_0 (", "hat_0_up (", "axis_0_neg (", "key_space ("}) {
        const bool mapped = std::any_of(block.begin(), block.end(),
            [&](const QString& line) { return line.startsWith(input) && line.contains(" => action "); });
        EXPECT_TRUE(mapped) << input << "\n" << block.join('\n').toStdString();
    }
}

} // namespace pad_mapping_fsuae_test
