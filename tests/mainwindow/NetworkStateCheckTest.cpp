// Saved states from the network read against the game's media before they reach a slot: a state that
// names what the game's media cannot stand for is said on the status line and in the states log with
// where it came from and why, is never written, leaves the slot's own state as it was, and the join goes
// on or stops as when the host's state cannot be had; a state made on another computer is written with
// this computer's paths, and fetching it again asks nothing.

#include "core/LocalDB.h"
#include "fsuae/ServerConfig.h"
#include "fsuae/StateCheck.h"
#include "fsuae/StateMedia.h"
#include "mainwindow/states/SavedStates.h"
#include "mainwindow/states/StateLog.h"
#include "support/FsuaeFolder.h"
#include "support/StandIn.h"
#include "support/StateBuilder.h"

#include "StatesFakeHost.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace network_state_check_test {

using StateBuilder::PlainChunk;

class NetworkStateCheck : public testing::Test {
protected:
    NetworkStateCheck()
    {
        standIn.PointProgramAtIt();
        host.shell.SetCurrentPage(Page::Join);
        session.GameName = QStringLiteral("Game");
        session.ServerUrl = standIn.Url(QStringLiteral("/s1/"));
        session.Port = QStringLiteral("27000");
        file = states.StateFileToWrite(QStringLiteral("Game"), 2);
    }

    // The settings FS-UAE is given for a server's configuration that starts from "host.uss" in slot 2.
    static QString Settings(const QString& media)
    {
        FSUAE::LeftOut left;
        return FSUAE::ServerSettings(
            media + QStringLiteral("\nload_state = 2\n# SaveStateFile = host.uss\n#ServerSaveState = 2\n"),
            left);
    }

    // The host's state and the game's shared state of slot 2 are these bytes.
    void Serve(const QByteArray& state) const
    {
        StandInRule rule;
        rule.body = state;
        ASSERT_TRUE(standIn.SetRule(QStringLiteral("/s1/save-states/host.uss"), rule));
        standIn.Put(QStringLiteral("save-states/Game/Saved State 2.uss"), state);
    }

    QStringList LogLines() const
    {
        QStringList lines = QString::fromUtf8(LocalDB::ReadAll(StateLog::File(), LocalDB::kSmallFileMost))
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = line.mid(21); // after the date, the time and two blanks
        return lines;
    }

    FsuaeFolder fsuae;
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    StatesFakeHost host;
    PageControls ui;
    SavedStates states{ui, host};
    NetSession session;
    QString file;
};

// A state that mounts this computer's whole disk as the game's drive: refused for a game without that
// drive, by the join (asked as a state that could not be had, or joined without unattended) and by the
// shared states (the start goes on), with the slot's own state left as it was.
TEST_F(NetworkStateCheck, ARefusedStateIsSaidAndNeverWritten)
{
    const QString config = Settings(QStringLiteral("amiga_model = A500"));
    const QByteArray hostile = StateBuilder::State(
        {PlainChunk("CYCS", "the host's"), PlainChunk("FSYS", StateBuilder::DriveData({.root = "/"}))});
    const QString refusal = FSUAE::CheckNetworkState(hostile, FSUAE::StateMediaOf(config)).refusal;
    ASSERT_FALSE(refusal.isEmpty());
    ASSERT_NO_FATAL_FAILURE(Serve(hostile));
    ASSERT_TRUE(LocalDB::WriteAll(file, "mine"));
    const QString said
        = QStringLiteral("Saved State 2 from 127.0.0.1 was not used: ") + refusal + QLatin1Char('.');
    const QString logged = QStringLiteral("Saved State 2 from ") + session.ServerUrl
        + QStringLiteral("save-states/host.uss was not used: ") + refusal + QLatin1Char('.');

    for (const QString& answer : {QStringLiteral("Cancel"), QStringLiteral("Join anyway")}) {
        SCOPED_TRACE(answer.toStdString());
        PressAnswers answers({answer});
        EXPECT_EQ(states.FetchSessionState(session, config), answer == QLatin1String("Join anyway"));
        EXPECT_EQ(
            answers.headings, QStringList{QStringLiteral("The host's saved state could not be downloaded.")});
        EXPECT_EQ(host.shell.StatusText(), said);
        const QStringList log = LogLines();
        ASSERT_GE(log.size(), 2);
        EXPECT_EQ(log[log.size() - 2], logged);
        EXPECT_EQ(log.last(), QStringLiteral("JOIN result: could not be downloaded"));
    }

    states.SetUnattendedJoin(true);
    EXPECT_TRUE(states.FetchSessionState(session, config));
    EXPECT_EQ(host.asked.size(), 2);
    EXPECT_EQ(host.shell.StatusText(), said);
    states.SetUnattendedJoin(false);

    // The shared state: said, and the start goes on without a question.
    host.shell.ShowStatus(QString());
    EXPECT_TRUE(states.FetchServerStates(QStringLiteral("Game"), config));
    EXPECT_EQ(host.shell.StatusText(), said);
    EXPECT_EQ(host.asked.size(), 2);
    EXPECT_TRUE(LogLines().last().endsWith(QStringLiteral(" was not used: ") + refusal + QLatin1Char('.')))
        << qPrintable(LogLines().last());

    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "mine");
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).path() + QStringLiteral("/Backups")));
}

// The state of another computer's FS-UAE folder names its own copy of the game's disk: the slot gets the
// state with this computer's copy in its place, and the same state fetched again is the one already
// there, so nothing is asked or written.
TEST_F(NetworkStateCheck, AnotherComputersStateIsWrittenForThisOneAndFoundEqualAgain)
{
    const QString config = Settings(QStringLiteral("floppy_drive_0 = Game.adf"));
    const QString ours = fsuae.Fsuae(QStringLiteral("Floppies/Game.adf"));
    ASSERT_EQ(FSUAE::StateMediaOf(config).floppies, QStringList{ours});
    const QByteArray theirs = StateBuilder::State({PlainChunk("CYCS", "the host's"),
        PlainChunk("DSK0", StateBuilder::Floppy("/home/other/FS-UAE/Floppies/Game.adf"))});
    ASSERT_NO_FATAL_FAILURE(Serve(theirs));

    EXPECT_TRUE(states.FetchSessionState(session, config));
    const QByteArray written = LocalDB::ReadAll(file, LocalDB::kSmallFileMost);
    EXPECT_EQ(written, FSUAE::CheckNetworkState(theirs, FSUAE::StateMediaOf(config)).data);
    const QByteArray disk = StateBuilder::DataOf(written, "DSK0");
    EXPECT_TRUE(disk.contains(QFile::encodeName(ours) + '\0')) << disk.toStdString();
    EXPECT_FALSE(written.contains("/home/other"));
    EXPECT_EQ(LogLines().last(), QStringLiteral("JOIN result: ready"));

    const QDateTime before = QFileInfo(file).lastModified();
    PressAnswers answers({QStringLiteral("Cancel, and open my saved states folder")});
    EXPECT_TRUE(states.FetchSessionState(session, config));
    EXPECT_TRUE(states.FetchServerStates(QStringLiteral("Game"), config));
    EXPECT_TRUE(answers.headings.isEmpty()) << qPrintable(answers.headings.join(QLatin1Char('\n')));
    EXPECT_EQ(QFileInfo(file).lastModified(), before);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), written);
    EXPECT_TRUE(QDir(QFileInfo(file).path() + QStringLiteral("/Backups")).isEmpty());
}

} // namespace network_state_check_test
