#include "support/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The built program starts from a folder of its own, settles its data folder there and quits cleanly.
TEST(ProgramRun, StartsUsesItsDataFolderAndQuits)
{
    const QString built = QStringLiteral(PELLOQUIN_BUILD_DIR "/pelloquin");
    ASSERT_TRUE(QFileInfo::exists(built)) << built.toStdString();
    ProgramFolder folder;
    const QString program = folder.File("pelloquin");
    ASSERT_TRUE(QFile::copy(built, program));

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("PELLOQUIN_QUIT_AFTER_MS", "300");
    run.setProcessEnvironment(environment);
    run.start(program, {});
    ASSERT_TRUE(run.waitForFinished(60'000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo(folder.File("UserData")).isDir());
}

} // namespace
