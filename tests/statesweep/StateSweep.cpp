// Random bytes over every kind of part of a saved state, in the states the distribution's FS-UAE makes
// of the usual models on "another computer", read by the check a network state goes through; each state
// the check gives back is restored by FS-UAE from the settings this program writes for a game of that
// model, under strace. Nothing the check takes may end FS-UAE on a signal. Each part is replaced by
// random bytes of its length, by itself (or a part of zeros where the model's state has none) with one
// to four random bytes changed, and by itself with random bytes wherever the check takes them, once for
// each seed 1 to STATE_SWEEP_SEEDS (2 unless set); the models are those of STATE_SWEEP_MODELS (a
// comma-separated list, all five unless set) and the parts those of STATE_SWEEP_PARTS (all unless set).
// A restored Amiga runs STATE_SWEEP_SECONDS (3 unless set) before FS-UAE is ended. A state that ended
// FS-UAE is kept in build/test/state-sweep/ to load again. Run by scripts/state-sweep; it never runs
// beside another program that runs the real fs-uae.

#include "fsuae/ServerConfig.h"
#include "fsuae/StateCheck.h"
#include "fsuae/StateMedia.h"
#include "support/StateBuilder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "StateTraced.h"

#include <gtest/gtest.h>

#include <optional>

namespace state_sweep {

using StateBuilder::Fields;

QStringList Listed(const char* variable, const QString& all)
{
    const QString value = qEnvironmentVariable(variable);
    return (value.isEmpty() ? all : value).split(',', Qt::SkipEmptyParts);
}

int Number(const char* variable, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(variable, &ok);
    return ok && value > 0 ? value : fallback;
}

// The parts a state of some model or settings holds that the state of the model swept may not, each
// as FS-UAE writes it with its fields zero.
QList<StateBuilder::Part> OtherParts()
{
    const auto zeros = [](qsizetype size) { return QByteArray(size, '\0'); };
    return {
        {"P96 ", Fields().U32(2).U32(0x40).Raw(zeros(825)).bytes},
        {"CD32", zeros(118)},
        {"CDTV", Fields().U32(1).Raw(zeros(55)).bytes},
        {"GAYL", Fields().U8(1).Raw(zeros(5)).bytes},
        {"IDE ", Fields().U32(0).U64(0).Str("").Raw(zeros(48)).bytes},
        {"2065", zeros(11)},
        {"FSYC", Fields().U32(2).Raw(zeros(16)).bytes},
        {"CDU0", StateBuilder::Cd("")},
        {"ACTR", Fields().U8(0).U8(0).bytes},
        {"HRTM", Fields().U8(0).U8(0).U32(0).Str("").U32(0).bytes},
        {"MMU ", Fields().U32(68030).U32(0).bytes},
        {"FPU ", Fields().U32(68882).U32(0xc0000000).Raw(zeros(138)).bytes},
        {"DSD0", Fields().U32(1).U16(0).U32(0x100).U16(0).U32(0).U32(0).Raw(zeros(34)).bytes},
        {"BLIT", zeros(4)},
        {"CPUT", Fields().U32(2).Raw(zeros(114)).bytes},
        {"SCSD", zeros(24)},
        {"DMWP", Fields().U32(1).U32(0).bytes},
        {"PRAM", zeros(4 << 20)},
    };
}

// Every part of the state but its head and end, then the other parts it has none of.
QList<StateBuilder::Part> PartsToSweep(const QByteArray& state)
{
    QList<StateBuilder::Part> parts;
    QList<QByteArray> names;
    for (const StateBuilder::Part& part : StateBuilder::Parts(state)) {
        if (part.name != "ASF " && part.name != "END " && !names.contains(part.name)) {
            parts.append(part);
            names.append(part.name);
        }
    }
    for (const StateBuilder::Part& part : OtherParts()) {
        if (!names.contains(part.name))
            parts.append(part);
    }
    return parts;
}

QByteArray RandomBytes(QRandomGenerator& random, qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// Where a part's fields are checked, random bytes in them are mostly refused: each byte of the part in
// turn, in a random order, is given a random value the check still takes with the others, so that every
// field the check leaves free is random. Parts larger than this are left to the other variants.
constexpr qsizetype kMostWalked = 4096;

QByteArray Walked(QRandomGenerator& random, const QByteArray& state, const StateBuilder::Part& part,
    const FSUAE::StateMedia& media)
{
    QByteArray data = part.data;
    QList<qsizetype> places;
    for (qsizetype i = 0; i < data.size() && data.size() <= kMostWalked; ++i)
        places.insert(random.bounded(int(places.size()) + 1), i);
    for (const qsizetype at : places) {
        const char before = data[at];
        data[at] = char(random.bounded(256));
        const QByteArray tried = StateBuilder::WithChunk(state, StateBuilder::PlainChunk(part.name, data));
        if (!FSUAE::CheckNetworkState(tried, media).refusal.isEmpty())
            data[at] = before;
    }
    return data;
}

QByteArray Changed(QRandomGenerator& random, QByteArray data)
{
    const int changes = 1 + int(random.bounded(4));
    for (int i = 0; i < changes && !data.isEmpty(); ++i)
        data[random.bounded(int(data.size()))] = char(random.bounded(256));
    return data;
}

class StateSweep : public state_traced::StateTraced {
protected:
    // FS-UAE run on the state in the slot until it has run the Amiga restored for the given time, or ended.
    fsuae_traced::TracedRun Run(const QString& server, int seconds)
    {
        std::optional<QDeadlineTimer> after;
        return Load(server.toUtf8().constData(), [&](const QString& log) {
            if (!after && log.contains("State restored"))
                after = QDeadlineTimer(seconds * 1000);
            return after && after->hasExpired();
        });
    }

    void Keep(const QString& name, const QByteArray& state)
    {
        const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/state-sweep");
        QDir().mkpath(folder);
        state_traced::Put(folder + "/" + name + ".uss", state);
    }
};

TEST_F(StateSweep, NothingTheCheckTakesEndsFsuaeOnASignal)
{
    const int seeds = Number("STATE_SWEEP_SEEDS", 2);
    const int seconds = Number("STATE_SWEEP_SECONDS", 3);
    const QStringList only = Listed("STATE_SWEEP_PARTS", {});
    for (const QString& model : Listed("STATE_SWEEP_MODELS", "A500,A1200,A4000,CD32,CDTV")) {
        QByteArray made;
        ASSERT_NO_FATAL_FAILURE(
            MakeStateOn("amiga_model = " + model, "made-" + QString(model).replace('/', '-'),
                QRegularExpression("hardreset, memory cleared"), made));
        const QString server = "amiga_model = " + model + "\nload_state = 1\nnetplay_port = 25101";
        FSUAE::LeftOut left;
        const FSUAE::StateMedia media = FSUAE::StateMediaOf(FSUAE::ServerSettings(server, left));
        for (const StateBuilder::Part& part : PartsToSweep(made)) {
            const QString name = QString::fromLatin1(part.name).trimmed();
            if (!only.isEmpty() && !only.contains(name))
                continue;
            int taken = 0;
            int crashed = 0;
            QStringList refusals;
            for (int seed = 1; seed <= seeds; ++seed) {
                QRandomGenerator random{quint32(seed)};
                const QByteArray variants[] = {RandomBytes(random, part.data.size()),
                    Changed(random, part.data), Walked(random, made, part, media)};
                for (int variant = 0; variant < 3; ++variant) {
                    const QByteArray state = StateBuilder::WithChunk(
                        made, StateBuilder::PlainChunk(part.name, variants[variant]));
                    const FSUAE::CheckedState checked = FSUAE::CheckNetworkState(state, media);
                    if (!checked.refusal.isEmpty()) {
                        if (!refusals.contains(checked.refusal))
                            refusals.append(checked.refusal);
                        continue;
                    }
                    ++taken;
                    ASSERT_TRUE(state_traced::Put(Slot(server.toUtf8().constData()), checked.data));
                    const fsuae_traced::TracedRun run = Run(server, seconds);
                    if (run.crashes.isEmpty())
                        continue;
                    ++crashed;
                    const QString kept = QStringLiteral("%1-%2-%3-%4")
                                             .arg(QString(model).replace('/', '-'), name)
                                             .arg(seed)
                                             .arg(variant);
                    Keep(kept, checked.data);
                    ADD_FAILURE() << kept.toStdString()
                                  << " ends FS-UAE: " << run.crashes.join('\n').toStdString() << "\n"
                                  << LogEnd(run.log);
                }
            }
            std::printf("%s %s: %d of %d taken, %d ended FS-UAE; refused as: %s\n", qPrintable(model),
                qPrintable(name), taken, 3 * seeds, crashed, qPrintable(refusals.join("; ")));
            std::fflush(stdout);
        }
    }
}

} // namespace state_sweep
