#pragma once

// What the cases that load saved states in the distribution's FS-UAE share: the game on "another
// computer" (an FS-UAE folder of its own) and on this one, a state the real FS-UAE makes of it, the
// state's chunks changed by code, and a run of FS-UAE on a server's settings that restores the state in
// the game's online slot, read for anything taken from outside this computer's media. These cases never
// run beside another test that runs the real fs-uae.

#include "core/LocalDB.h"
#include "fsuae/BootRom.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/Folders.h"
#include "support/StateBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "FsuaeTraced.h"
#include "RealFsuae.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace state_traced {

// The most a state read back in a case may hold.
constexpr qint64 kMostState = qint64(128) << 20;

inline bool Put(const QString& file, const QByteArray& bytes)
{
    return QDir().mkpath(QFileInfo(file).path()) && LocalDB::WriteAll(file, bytes);
}

// The state written anew from its chunks, each packed or plain as it came.
inline QByteArray Written(const QList<StateBuilder::Part>& parts)
{
    QByteArray state;
    for (const StateBuilder::Part& part : parts)
        state += part.name == "END " ? StateBuilder::End()
            : part.packed            ? StateBuilder::PackedChunk(part.name, part.data)
                                     : StateBuilder::PlainChunk(part.name, part.data);
    return state;
}

// The state with the data of its first chunk of that name changed, written plain.
inline QByteArray Patched(const QByteArray& state, const QByteArray& name,
    const std::function<QByteArray(const QByteArray&)>& change)
{
    QList<StateBuilder::Part> parts = StateBuilder::Parts(state);
    for (StateBuilder::Part& part : parts) {
        if (part.name == name) {
            part = {name, change(part.data), false};
            break;
        }
    }
    return Written(parts);
}

// The state with a chunk of that name before its end, the first "END ", where FS-UAE stops reading (its
// own states go on with the configuration they were saved with).
inline QByteArray WithChunk(const QByteArray& state, const QByteArray& name, const QByteArray& data)
{
    QList<StateBuilder::Part> parts = StateBuilder::Parts(state);
    const auto end = std::find_if(
        parts.cbegin(), parts.cend(), [](const StateBuilder::Part& part) { return part.name == "END "; });
    parts.insert(end, {name, data, false});
    return Written(parts);
}

class StateTraced : public fsuae_traced::FsuaeTraced {
protected:
    // The game with its disk and its drive, and with its disk alone, as a server names them.
    static constexpr const char* kServer = "amiga_model = A500\nfloppy_drive_0 = Game.adf\nhard_drive_0 = "
                                           "Game\nload_state = 1\nnetplay_port = "
                                           "25101";
    static constexpr const char* kFloppyServer
        = "amiga_model = A500\nfloppy_drive_0 = Game.adf\nload_state = 1\nnetplay_port = 25101";

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(fsuae_traced::FsuaeTraced::SetUp());
        for (const QString& root : {FSUAE::Folder(), other.path()}) {
            ASSERT_TRUE(Put(root + "/Floppies/Game.adf", QByteArray(901120, '\0')));
            ASSERT_TRUE(Put(root + "/Hard Drives/Game/s/startup-sequence", "echo \"the game\"\n"));
        }
        ASSERT_TRUE(Put(outside.filePath("evil.adf"), QByteArray(901120, '\0')));
        ASSERT_TRUE(Put(outside.filePath("kick.rom"), QByteArray(512 << 10, '\0')));
    }

    // The real FS-UAE in the other folder with the game, with its drive or with its disk alone, saving
    // slot 1 by a key of the configuration once the drive has started, or the Amiga has been reset.
    void MakeState(bool withDrive, QByteArray& state)
    {
        const QString lines = "amiga_model = A500\nfloppy_drive_0 = " + other.path() + "/Floppies/Game.adf\n"
            + (withDrive ? "hard_drive_0 = " + other.path() + "/Hard Drives/Game\n" : QString());
        const QRegularExpression running(withDrive ? "FS: Game .* starting" : "hardreset, memory cleared");
        ASSERT_NO_FATAL_FAILURE(MakeStateOn(lines, withDrive ? "made" : "made-floppy", running, state));
        ASSERT_EQ(StateBuilder::DataOf(state, "FSYS").isEmpty(), !withDrive);
        ASSERT_TRUE(StateBuilder::DataOf(state, "DSK0").contains(QFile::encodeName(other.path())));
    }

    // The real FS-UAE in the other folder on the settings, saving slot 1 of the state folder by a key of
    // the configuration once its log shows `running`. The key is one no model binds to its own input
    // (CD32's pad takes letters).
    void MakeStateOn(
        const QString& lines, const QString& folder, const QRegularExpression& running, QByteArray& state)
    {
        const QString config = other.filePath("make.fs-uae");
        ASSERT_TRUE(Put(config,
            ("[fs-uae]\nbase_dir = " + other.path() + "\n" + lines + "\nstate_dir_name = " + folder
                + "\nkeyboard_key_insert = action_save_state_1\nfullscreen = 0\n")
                .toUtf8()));
        const QString log = other.filePath("Cache/Logs/fs-uae.log.txt");
        QFile::remove(log);
        QProcess fsuae;
        fsuae.start(QStandardPaths::findExecutable("fs-uae"), {config});
        ASSERT_TRUE(fsuae.waitForStarted());
        const QString file = "/" + folder + "/Saved State 1.uss";
        const auto saved = [&] { return real_fsuae::Read(log).contains(file + "' complete"); };
        const bool started = real_fsuae::WaitFor(
            [&] { return real_fsuae::Read(log).contains(running) || fsuae.state() == QProcess::NotRunning; },
            60'000);
        // A key pressed before the window takes input is lost: pressed until the state is saved.
        const bool done = started
            && real_fsuae::WaitFor(
                [&] {
                    QProcess::execute("xdotool", {"mousemove", "400", "300", "key", "Insert"});
                    return saved() || fsuae.state() == QProcess::NotRunning;
                },
                60'000);
        fsuae.terminate();
        if (!fsuae.waitForFinished(10'000))
            fsuae.kill();
        fsuae.waitForFinished();
        ASSERT_TRUE(done && saved()) << real_fsuae::Read(log).right(2000).toStdString();
        ASSERT_TRUE(LocalDB::ReadFile(other.filePath("Save States" + file), state, kMostState));
    }

    // The file of slot 1 where a start on the server's settings as this program writes them loads it (the
    // boot ROM's own folder where they map it), and FS-UAE run on the server's settings until its log
    // shows it got that far: by default once it has restored the state in the slot or found none.
    QString Slot(const char* server = kServer) const
    {
        FSUAE::LeftOut left;
        const bool bootRom = FSUAE::BootRomMapped(
            FSUAE::ComposeConfig("Zorbo Quest", FSUAE::ServerSettings(server, left), added, true));
        return (bootRom ? BootRomFolder() : NpFolder()) + "/Saved State 1.uss";
    }
    fsuae_traced::TracedRun Load(
        const char* server = kServer,
        const std::function<bool(const QString& log)>& reached = [](const QString& log) {
            return log.contains("Chunk 'END '") || log.contains("staterestore, file")
                || log.contains("not a valid state");
        })
    {
        return Traced(server, reached);
    }

    // What a run did beyond a plain game's run, and anything it took from elsewhere than this computer's
    // media: a call into the other computer's folder, a drive, an open file or a disk restored from
    // outside them.
    QStringList StateFaults(const fsuae_traced::TracedRun& run) const
    {
        QStringList faults = Faults(run);
        for (const fsuae_traced::FileCall& call : run.calls)
            if (real_fsuae::Within(call.path, other.path()))
                faults << "reaches the other computer's folder: " + call.line;
        const QString drives = FSUAE::Folder() + "/Hard Drives";
        const QString floppies = FSUAE::Folder() + "/Floppies";
        static const QRegularExpression restored(QStringLiteral("^'(.*)' restored$"));
        static const QRegularExpression open(QStringLiteral(R"(^FS: open file '.*' \('(.*)'\))"));
        static const QRegularExpression disk(
            QStringLiteral(R"(^gui_disk_image_change drive \d name (.+) write)"));
        for (const QString& line : run.log.split('\n')) {
            for (const auto& [pattern, folder] :
                {std::pair{&restored, drives}, {&open, drives}, {&disk, floppies}}) {
                const QRegularExpressionMatch match = pattern->match(line);
                if (match.hasMatch() && !real_fsuae::Within(QDir::cleanPath(match.captured(1)), folder))
                    faults << "takes from outside: " + line;
            }
        }
        return faults;
    }

    // The end of a run's log for a failure message, without the sound library's complaints that fill it.
    static std::string LogEnd(const QString& log)
    {
        QStringList lines = log.split('\n');
        lines.removeIf([](const QString& line) { return line.contains("openal error"); });
        return lines.mid(std::max<qsizetype>(0, lines.size() - 40)).join('\n').toStdString();
    }

    QTemporaryDir other;
};

} // namespace state_traced
