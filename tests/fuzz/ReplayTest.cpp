// Every input kept for a fuzz target, fed to it once: the faults the fuzzers found stay mended, and the
// seeds keep every reader's checks running in the ordinary test build, without a fuzzing engine.

#include "Replay.h"

#include "support/FsuaeFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace Fuzz {

QMap<QString, Body>& Targets()
{
    static QMap<QString, Body> targets;
    return targets;
}

} // namespace Fuzz

namespace {

const QString kCorpus = QStringLiteral(PELLOQUIN_FUZZ_CORPUS);

TEST(FuzzReplay, EveryTargetHasKeptInputsAndEveryKeptInputHasItsTarget)
{
    const QStringList folders = QDir(kCorpus).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(folders, QStringList(Fuzz::Targets().keys()));
    for (const QString& folder : folders)
        EXPECT_FALSE(QDir(kCorpus + QLatin1Char('/') + folder).isEmpty(QDir::Files)) << folder.toStdString();
}

TEST(FuzzReplay, EveryKeptInputPassesItsTargetsChecks)
{
    const FsuaeFolder folder;
    Fuzz::UseFolder(&folder);
    const auto& targets = Fuzz::Targets();
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        const QDir folder(kCorpus + QLatin1Char('/') + it.key());
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray input = file.readAll();
            SCOPED_TRACE((it.key() + QLatin1Char('/') + name).toStdString());
            Fuzz::Run(
                it.value(), reinterpret_cast<const std::uint8_t*>(input.constData()), size_t(input.size()));
        }
    }
}

} // namespace
