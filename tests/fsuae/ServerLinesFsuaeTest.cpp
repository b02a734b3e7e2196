// A game's lines that FS-UAE reads its own way, from a game server and with the player's options after
// them, reach the distribution's FS-UAE as it reads them where the server sent them: its log shows the
// same of each for the server's text as for the configuration this program writes. These cases never
// run beside another test that runs the real fs-uae.

#include "FsuaeReadsFixture.h"
#include "core/Prefs.h"
#include "fsuae/ConfigText.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/OptionLines.h"
#include "fsuae/ServerConfig.h"
#include "support/Printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace server_lines_fsuae_test {

struct Line {
    const char* line; // as the game's text holds it
    const char* logged; // what FS-UAE logs of it
    const char* unlogged = nullptr; // what it would log of a line read otherwise
};

// One game's configuration with the drives the controller lines name; the player's zoom differs from
// the game's.
const char kHead[] = "[fs-uae]\namiga_model = A1200\nhard_drive_0 = One.hdf\nhard_drive_1 = Two.hdf\n"
                     "hard_drive_2 = Three.hdf\n";
constexpr Line kZoom = {"zoom = 640x400", "\nzoom = 640x400\n", "\nzoom = 640x480"};
const Line kLines[] = {
    {"load_state = 2 # slot two", "trying to load state number: 2\n"},
    {"floppy-drive-speed = 0", "set option \"floppy_speed\" to \"0\" (result: 1)"},
    {"kickstart_file = internal", "ROM loader.. (<none>)", "kickstart_rom_file"},
    {"hard_drive_0_controller = ide1", "hd controller: ide1\n"},
    {"hard_drive_1_controller = scsi2", "hd controller: scsi2\n"},
    {"hard_drive_2_controller = uae", "hd controller: uae\n"},
    kZoom,
};
// Options UAE answers "Option failed": left out, and said.
const char kObsolete[] = "uae_fast_copper = true\nuae_force_0x10000000_z3 = true\nuae_z3chipmem_size = 16\n";

class FsuaeReadsLines : public FsuaeReads {
protected:
    void SetUp() override
    {
        FsuaeReads::SetUp();
        for (const char* drive : {"One.hdf", "Two.hdf", "Three.hdf"})
            folder.WriteFsuae(QStringLiteral("Hard Drives/") + drive, QByteArray(256 * 1024, '\0'));
        Prefs::Write(QStringLiteral("zoom"), QStringLiteral("640x480"));
    }

    // The log of FS-UAE run on the server's text as it stands, in a file of its own.
    QString AsSent(const QString& server, const QString& until)
    {
        const QString file = work.filePath(QStringLiteral("Sent.fs-uae"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(server.toUtf8());
        out.close();
        return Run(file, FSUAE::Folder(), true, until).first;
    }

    // The log of FS-UAE run on what this program writes for the text: online, the server's settings
    // written anew; alone, the game's text; the player's options after it.
    QString AsWritten(const QString& text, bool online, const QString& until)
    {
        const QString file = FSUAE::WriteConfig(
            QStringLiteral("Zorbo Quest"), text, FSUAE::UserSettingLines(online), online);
        EXPECT_FALSE(file.isEmpty());
        return Run(file, QDir::toNativeSeparators(FSUAE::Folder()), false, until).first;
    }

    QTemporaryDir work;
};

void ExpectLogged(const Line& line, const QString& log, const char* run)
{
    EXPECT_TRUE(log.contains(QString::fromUtf8(line.logged))) << line.line << " " << run;
    if (line.unlogged) {
        EXPECT_FALSE(log.contains(QString::fromUtf8(line.unlogged))) << line.line << " " << run;
    }
}

// Online: the slot's leading number (the one this program then fetches), "-" read as "_", FS-UAE's own
// Kickstart, UAE's controllers and the game's zoom over the player's, as FS-UAE reads the server's
// text; the options UAE no longer takes go, said, and with them UAE's "Option failed".
TEST_F(FsuaeReadsLines, AServersLinesReachFsuaeAsItReadsThem)
{
    QString server = QString::fromUtf8(kHead);
    for (const Line& line : kLines)
        server += QString::fromUtf8(line.line) + QLatin1Char('\n');
    server += QString::fromUtf8(kObsolete);
    FSUAE::LeftOut left;
    const QString settings = FSUAE::ServerSettings(server, left);
    EXPECT_EQ(left.Count(FSUAE::LeftWhy::Obsolete), 3);
    EXPECT_EQ(left.Total(), 3) << settings.toStdString();
    EXPECT_EQ(FSUAE::ConfigValues(settings, QStringLiteral("load_state")), QStringList{"2"});
    const QString until = QStringLiteral("trying to load state number");
    const QString sent = AsSent(server, until);
    const QString written = AsWritten(settings, true, until);
    for (const Line& line : kLines) {
        ExpectLogged(line, sent, "as sent");
        ExpectLogged(line, written, "as written");
    }
    EXPECT_TRUE(sent.contains(QStringLiteral("Option failed: fast_copper = true")));
    EXPECT_FALSE(written.contains(QStringLiteral("Option failed"))) << written.toStdString();

    const QString other = QStringLiteral("[fs-uae]\namiga_model = A500\nload_state = 3x\n");
    const QString otherSettings = FSUAE::ServerSettings(other, left);
    EXPECT_EQ(left.Total(), 0);
    EXPECT_EQ(FSUAE::ConfigValues(otherSettings, QStringLiteral("load_state")), QStringList{"3"});
    for (const QString& log : {AsSent(other, until), AsWritten(otherSettings, true, until)})
        EXPECT_TRUE(log.contains(QStringLiteral("trying to load state number: 3\n")));
}

// Alone: the game's zoom over the player's, as the game page tells the person.
TEST_F(FsuaeReadsLines, AGamesZoomIsTheGamesAlone)
{
    const QString log = AsWritten(QStringLiteral("[fs-uae]\namiga_model = A500\nzoom = 640x400\n"), false,
        QStringLiteral("end of uae configuration"));
    ExpectLogged(kZoom, log, "alone");
}

} // namespace server_lines_fsuae_test
