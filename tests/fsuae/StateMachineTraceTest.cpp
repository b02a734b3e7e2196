// A saved state holds the state of every board of the Amiga that made it, and FS-UAE's restorers set
// each board up as the state says, whether the Amiga that restores it has the board or not. States made
// by the distribution's FS-UAE on "another computer" for the usual models pass the check and restore on
// this computer's settings for the same model; a part for a board the game's Amiga does not have, and
// chipset switches other than FS-UAE's for it, are refused, though FS-UAE dies on some of them as they
// come. These cases never run beside another test that runs the real fs-uae.

#include "fsuae/ServerConfig.h"
#include "fsuae/StateCheck.h"
#include "fsuae/StateMedia.h"
#include "support/StateBuilder.h"

#include <QRegularExpression>

#include "StateTraced.h"

#include <gtest/gtest.h>

namespace state_machine_trace_test {

using state_traced::Put;

const char* const kHardware = "it holds a part for hardware this game's Amiga does not have";
const char* const kChipset = "it sets up the Amiga's chipset or boards other than this game's Amiga has them";

QString ServerOf(const QString& model)
{
    return "amiga_model = " + model + "\nload_state = 1\nnetplay_port = 25101";
}

FSUAE::StateMedia MediaOf(const QString& server)
{
    FSUAE::LeftOut left;
    return FSUAE::StateMediaOf(FSUAE::ServerSettings(server, left));
}

bool Restored(const QString& log)
{
    return log.contains("State restored");
}

class FsuaeMachines : public state_traced::StateTraced {
protected:
    // The state the other computer's FS-UAE makes of the model, its Amiga reset.
    void MakeModelState(const QString& model, QByteArray& state)
    {
        ASSERT_NO_FATAL_FAILURE(
            MakeStateOn("amiga_model = " + model, "made-" + QString(model).replace('/', '-'),
                QRegularExpression("hardreset, memory cleared"), state));
    }
};

// Each usual model's state passes the check for a game of that model and restores whole from the settings
// this program writes for it; on an A500 game, a state of another model is refused.
TEST_F(FsuaeMachines, TheUsualModelsStatesPassTheCheckAndRestore)
{
    for (const QString model : {"A500", "A1200", "A4000", "CD32", "CDTV"}) {
        SCOPED_TRACE(model.toStdString());
        QByteArray made;
        ASSERT_NO_FATAL_FAILURE(MakeModelState(model, made));
        const QString server = ServerOf(model);
        const FSUAE::CheckedState checked = FSUAE::CheckNetworkState(made, MediaOf(server));
        ASSERT_EQ(checked.refusal, "");
        const QByteArray settings = server.toUtf8();
        ASSERT_TRUE(Put(Slot(settings.constData()), checked.data));
        const fsuae_traced::TracedRun run = Load(settings.constData(), Restored);
        EXPECT_TRUE(Restored(run.log)) << LogEnd(run.log);
        EXPECT_EQ(run.crashes, QStringList());
        if (model != "A500") {
            EXPECT_NE(FSUAE::CheckNetworkState(made, MediaOf(ServerOf("A500"))).refusal, "");
        }
    }
}

// One part of each board an A500 floppy game's Amiga does not have, and the chipset switches of another
// Amiga, in the state the other computer's FS-UAE made of the game: each refused. As it comes, FS-UAE
// dies on the switches of the CDTV's SCSI and on switches all on.
TEST_F(FsuaeMachines, APartForHardwareTheGameDoesNotHaveIsRefused)
{
    QByteArray made;
    ASSERT_NO_FATAL_FAILURE(MakeState(false, made));
    const QByteArray chipset = StateBuilder::DataOf(made, "CHPX");
    ASSERT_EQ(chipset.size(), 39);
    QByteArray cdtvScsi = chipset;
    cdtvScsi[14] = 1;
    QByteArray graphics = StateBuilder::Fields().U32(2).U32(0x41).U32(0).bytes;
    for (int i = 0; graphics.size() < 833; ++i)
        graphics.append(char(i * 37 + 11));
    using StateBuilder::Fields;
    const struct {
        const char* what;
        QByteArray name;
        QByteArray data;
        const char* reason;
        bool crashes; // FS-UAE ends on a signal with it as it comes
    } cases[] = {
        {"a graphics card", "P96 ", graphics, kHardware, false},
        {"CD32's Akiko", "CD32", QByteArray(118, '\0'), kHardware, false},
        {"CDTV's CD", "CDTV", Fields().U32(1).Raw(QByteArray(55, '\0')).bytes, kHardware, false},
        {"a network card", "2065", QByteArray(11, '\1'), kHardware, false},
        {"Gayle's IDE", "GAYL", Fields().U8(1).Raw(QByteArray(5, '\0')).bytes, kHardware, false},
        {"an IDE drive", "IDE ", Fields().U32(0).U64(0).Str("").bytes, kHardware, false},
        {"a CD drive", "CDU0", StateBuilder::Cd(""), kHardware, false},
        {"hard drives", "FSYC", Fields().U32(2).U64(1).U64(1).bytes, kHardware, false},
        {"Action Replay", "ACTR", Fields().U8(0).U8(0).bytes, kHardware, false},
        {"the CDTV's SCSI switched on", "CHPX", cdtvScsi, kChipset, true},
        {"every switch on", "CHPX", QByteArray(39, char(0xff)), kChipset, true},
    };
    const FSUAE::StateMedia media = MediaOf(kFloppyServer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray state = StateBuilder::WithChunk(made, StateBuilder::PlainChunk(c.name, c.data));
        EXPECT_EQ(FSUAE::CheckNetworkState(state, media).refusal, c.reason);
        if (c.crashes) {
            ASSERT_TRUE(Put(Slot(kFloppyServer), state));
            const fsuae_traced::TracedRun raw = Load(kFloppyServer, [](const QString&) { return false; });
            EXPECT_TRUE(raw.crashes.join('\n').contains("SIGSEGV")) << LogEnd(raw.log);
        }
    }
}

} // namespace state_machine_trace_test
