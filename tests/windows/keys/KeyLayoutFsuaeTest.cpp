// Keyboard layouts as the distribution's FS-UAE reads them, on an X server of its own: the file the
// window saves, chosen for a joystick port in a written configuration, and every key the window
// offers.

#include "windows/keys/KeyLayoutDialog.h"

#include "fsuae/ConfigWriter.h"
#include "keys/LayoutKeys.h"
#include "support/FsuaeFolder.h"
#include "support/Installed.h"
#include "support/Printers.h"
#include "support/XDisplay.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace key_layout_fsuae_test {

// How long FS-UAE may take to read its ports, within the test entry's own time limit.
constexpr int kStartMs = 300'000;

class LayoutInFsuae : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(NotInstalled({"fs-uae", "Xvfb"}), "");
        emulator = QStandardPaths::findExecutable("fs-uae");
        ASSERT_TRUE(screen.Started());
        QDir().mkpath(Keyboards());
    }
    void TearDown() override
    {
        if (emulatorRun.state() != QProcess::NotRunning) {
            emulatorRun.kill();
            emulatorRun.waitForFinished();
        }
    }

    QString Keyboards() const { return folder.Fsuae("Data/Devs/Keyboards"); }
    QString Log() const { return folder.Fsuae("Cache/Logs/fs-uae.log.txt"); }

    // Starts FS-UAE on the configuration with the FS-UAE folder as its base, until its log holds the
    // key lines it read for port 1; the log. The wait follows the one process started here: a busy
    // computer (other emulators drawing with the software renderer) slows its start, so it waits as long
    // as that process runs, and stops at once with the reason when it ends before.
    QString RunUntilPortConfigured(const QString& configFile)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromUtf8(screen.Name()));
        environment.insert("SDL_AUDIODRIVER", "dummy");
        // On the test's own X server, whatever display the computer's session offers.
        environment.insert("SDL_VIDEODRIVER", "x11");
        environment.remove("WAYLAND_DISPLAY");
        emulatorRun.setProcessEnvironment(environment);
        emulatorRun.start(emulator, {"--base_dir=" + folder.Fsuae(), configFile});
        EXPECT_TRUE(emulatorRun.waitForStarted());
        QString log;
        const bool settled = QTest::qWaitFor(
            [&] {
                // Read after looking at the process, so that the log of one that ended is whole.
                const bool ended = emulatorRun.state() == QProcess::NotRunning;
                log = ReadLog();
                return ended || PortConfigured(log);
            },
            kStartMs);
        EXPECT_TRUE(settled && PortConfigured(log))
            << "FS-UAE did not read a layout for port 1: " << qPrintable(HowItStands()) << "\n"
            << qPrintable(log.right(4000));
        return log;
    }

    // How FS-UAE ended, or that it still runs.
    QString HowItStands() const
    {
        if (emulatorRun.state() != QProcess::NotRunning)
            return QStringLiteral("still starting after %1 s").arg(kStartMs / 1000);
        if (emulatorRun.exitStatus() == QProcess::CrashExit)
            return QStringLiteral("it was ended by a signal");
        return QStringLiteral("it ended with exit code %1").arg(emulatorRun.exitCode());
    }

    QString ReadLog() const
    {
        QFile file(Log());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Whether the log holds the whole block of key lines read for a port.
    static bool PortConfigured(const QString& log)
    {
        const qsizetype at = log.indexOf(" for amiga (from ");
        if (at < 0)
            return false;
        // The block is whole once another whole line follows it; the log is written in chunks, so the
        // text after the last line break may be a cut line.
        QStringList after = log.mid(at).split('\n').mid(1);
        if (!after.isEmpty())
            after.removeLast();
        for (const QString& line : after) {
            if (!line.isEmpty() && !line.startsWith("key_"))
                return true;
        }
        return false;
    }

    // The code FS-UAE gave each "key_<name>" line it read from the layout file.
    static QMap<QString, QString> KeyCodes(const QString& log)
    {
        QMap<QString, QString> codes;
        static const QRegularExpression line(
            QStringLiteral("^key_(\\S+) \\((\\d+)\\) => action"), QRegularExpression::MultilineOption);
        for (auto match = line.globalMatch(log); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            codes.insert(found.captured(1), found.captured(2));
        }
        return codes;
    }

    FsuaeFolder folder;
    QString emulator;
    XDisplay screen{"800x600x24"};
    QProcess emulatorRun;
};

TEST_F(LayoutInFsuae, ALayoutSavedByTheWindowIsReadForItsPort)
{
    KeyLayoutDialog window(nullptr, Keyboards());
    QTimer::singleShot(0, &window, [&] {
        window.findChild<QLineEdit*>("NameField")->setText("Arrows");
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text() == "Save")
                QTest::mouseClick(button, Qt::LeftButton);
    });
    ASSERT_EQ(window.Run(QString()), "Arrows");

    const QString config
        = FSUAE::WriteConfig("Layout Check", "amiga_model = A500", {"joystick_port_1 = Arrows"}, false);
    ASSERT_FALSE(config.isEmpty());
    const QString log = RunUntilPortConfigured(config);
    EXPECT_TRUE(log.contains("read config for Arrows for amiga (from " + Keyboards() + "/Arrows.ini)"))
        << qPrintable(log.right(4000));
    const QMap<QString, QString> codes = KeyCodes(log);
    for (const char* key : {"up", "down", "left", "right", "rctrl", "ralt"}) {
        EXPECT_TRUE(codes.contains(key)) << key;
        EXPECT_NE(codes.value(key), "8192") << key;
    }
}

TEST_F(LayoutInFsuae, EveryOfferedKeyIsARealKey)
{
    QByteArray text = "[device]\r\ntype = keyboard\r\nattached = 1\r\n\r\n[amiga]\r\nkey_madeupname = 2\r\n";
    for (int i = 0; i < Keys::LayoutKeyCount(); ++i)
        text += QByteArray("key_") + Keys::LayoutKeyAt(i).name + " = 1\r\n";
    folder.WriteFsuae("Data/Devs/Keyboards/Every.ini", text);
    const QString config
        = FSUAE::WriteConfig("Every Key", "amiga_model = A500", {"joystick_port_1 = Every"}, false);
    const QMap<QString, QString> codes = KeyCodes(RunUntilPortConfigured(config));
    ASSERT_TRUE(codes.contains("madeupname"));
    const QString unknown = codes.value("madeupname");
    QStringList asUnknown;
    for (int i = 0; i < Keys::LayoutKeyCount(); ++i) {
        const QString key = QString::fromLatin1(Keys::LayoutKeyAt(i).name);
        EXPECT_TRUE(codes.contains(key)) << key.toStdString();
        if (codes.value(key) == unknown)
            asUnknown.append(key);
    }
    EXPECT_EQ(asUnknown, QStringList()) << "these land where a made-up name lands";
}

} // namespace key_layout_fsuae_test
