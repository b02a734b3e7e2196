// The self-updater in the window, driven against the stand-in service with a throw-away program
// folder: offers, downloads with progress, failures that change nothing, the mandatory retry loop
// and the beta option.

#include "NoOwnTemporaryFolder.h"
#include "PackageMaker.h"

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "mainwindow/updates/SelfUpdate.h"
#include "mainwindow/updates/UpdateHost.h"
#include "platform/platform.h"
#include "support/AnotherUsers.h"
#include "support/ProgramFolder.h"
#include "support/StandIn.h"
#include "update/UpdateDecision.h"
#include "update/UpdateRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FakeHost : public UpdateHost {
public:
    void ShowStatus(const QString& text) override { statuses << text; }
    void Tell(const QString& message) override { tells << message; }
    Answer Ask(const Updater::UpdateDialog& dialog) override
    {
        dialogs << dialog.title + QStringLiteral(" | ") + dialog.message;
        return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
    }
    void Quit() override { ++quits; }
    void SplashStep(double, const QString& caption) override { steps << caption; }
    void StartTips() override { }
    void CoverWithSplash() override { covered = true; }
    void UncoverSplash() override { covered = false; }
    void HideSplash() override { }
    void UntickBetaBox() override { ++unticks; }
    void Restart() override { ++restarts; }

    QStringList statuses;
    QStringList tells;
    QStringList dialogs;
    QStringList steps;
    QList<Answer> answers;
    int quits = 0;
    int unticks = 0;
    int restarts = 0;
    bool covered = false;
};

QString Md5Of(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

class SelfUpdateDriven : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.Running());
        site.PointProgramAtIt();
        SelfUpdate::times = {20, 20, 5, 1, 1};
        program.Write(QStringLiteral("pelloquin"), "old program");
        program.Write(QStringLiteral("FS-UAE/Data/mine.txt"), "mine");
        LocalDB::DataFolder();
        QDir().mkpath(site.Root() + QStringLiteral("/downloads"));
        ASSERT_TRUE(MakePackage(site.Root() + QStringLiteral("/downloads/package.tgz"),
            {FileEntry(QStringLiteral("Pelloquin/pelloquin"), "new program", 0755),
                FileEntry(QStringLiteral("Pelloquin/FS-UAE/Data/mine.txt"), "theirs")}));
        package = LocalDB::ReadAll(
            site.Root() + QStringLiteral("/downloads/package.tgz"), LocalDB::kSmallFileMost);
        before = TreeHash(program.Path());
    }
    void TearDown() override { SelfUpdate::times = {}; }

    // version.json of the stable channel offering build 340 with the entry's fields.
    void Offer(const QString& fields, qint64 minBuild = 0) const
    {
        site.Put(QStringLiteral("downloads/version.json"),
            QStringLiteral(
                R"({"min_build": %1, "notes": "Faster.", "packages": {"linux": {"build": 340, "version": "2.0", %2}}})")
                .arg(minBuild)
                .arg(fields)
                .toUtf8());
    }
    void OfferPackage(qint64 minBuild = 0) const
    {
        Offer(QStringLiteral(R"("file": "package.tgz", "size": %1, "md5": "%2")")
                  .arg(package.size())
                  .arg(Md5Of(package)),
            minBuild);
    }
    int PackageRequests() const
    {
        int count = 0;
        for (const StandInRequest& request : site.Requests())
            count += request.path == QLatin1String("/downloads/package.tgz");
        return count;
    }
    // Waits until the check and any update it started are over.
    bool Settled(SelfUpdate& updates) const
    {
        return QTest::qWaitFor([&] { return !updates.Checking() && !updates.UpdateBusy(); }, 30'000);
    }

    StandIn site{QStringLiteral(PELLOQUIN_STANDIN)};
    ProgramFolder program;
    FakeHost host;
    QByteArray package;
    QByteArray before;
};

TEST_F(SelfUpdateDriven, OfferAcceptedDownloadsInstallsAndAsksForTheRestart)
{
    OfferPackage();
    site.SetRule(QStringLiteral("/downloads/package.tgz"), {0, 150, std::nullopt, 0, 0});
    host.answers = {UpdateHost::Answer::Action};
    SelfUpdate updates(host);
    updates.CheckForUpdates(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.restarts == 1; }, 30'000));
    EXPECT_EQ(host.dialogs,
        QStringList({QStringLiteral(
            "Pelloquin update | Pelloquin 2.0 build 340 is available (you have build 339).")}));
    EXPECT_TRUE(host.statuses.contains(QStringLiteral("Downloading the update...")));
    EXPECT_TRUE(
        host.statuses
            .filter(QRegularExpression(QStringLiteral("^Downloading the update: \\d+ of 0 MB\\.\\.\\.$")))
            .size()
        > 0);
    EXPECT_TRUE(host.statuses.contains(QStringLiteral("Checking and installing the update...")));
    EXPECT_TRUE(host.statuses.contains(
        QStringLiteral("Update installed: close and open Pelloquin to use build 340.")));
    EXPECT_TRUE(host.steps.contains(QStringLiteral("Build 340 is installed. Restarting Pelloquin...")));
    EXPECT_EQ(program.Read(QStringLiteral("pelloquin")), QByteArray("new program"));
    EXPECT_EQ(program.Read(QStringLiteral("FS-UAE/Data/mine.txt")), QByteArray("mine"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("installed_build"), QString()), QStringLiteral("340"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("installed_md5"), QString()), Md5Of(package));
    EXPECT_TRUE(host.tells.isEmpty()) << host.tells.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(host.covered);
    bool asked = false;
    for (const StandInRequest& request : site.Requests())
        asked |= request.target == QStringLiteral("/downloads/package.tgz?md5=") + Md5Of(package);
    EXPECT_TRUE(asked);
}

struct FailureCase {
    const char* name;
    const char* file; // served in place of the package, with the package's size and MD5
    std::optional<QByteArray> content; // none: not there
    const char* tell; // how the message begins
};

TEST_F(SelfUpdateDriven, FailedDownloadsChangeNothing)
{
    QByteArray damaged = package;
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
    const QList<FailureCase> cases = {
        {"not found", "missing.tgz", std::nullopt, "The update could not be downloaded (404)."},
        {"cut short", "cut.tgz", package.left(package.size() / 2),
            "The download is incomplete. Please try again."},
        {"too long", "long.tgz", package + QByteArray(5000, 'x'), "The download stopped: "},
        {"damaged", "damaged.tgz", damaged, "The download doesn't match its check-sum"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.content)
            site.Put(QStringLiteral("downloads/") + QString::fromUtf8(c.file), *c.content);
        Offer(QStringLiteral(R"("file": "%1", "size": %2, "md5": "%3")")
                  .arg(QString::fromUtf8(c.file))
                  .arg(package.size())
                  .arg(Md5Of(package)));
        host = FakeHost();
        host.answers = {UpdateHost::Answer::Action};
        SelfUpdate updates(host);
        updates.CheckForUpdates(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !host.tells.isEmpty(); }, 30'000));
        ASSERT_EQ(host.tells.size(), 1);
        EXPECT_TRUE(host.tells[0].startsWith(QString::fromUtf8(c.tell))) << host.tells[0].toStdString();
        EXPECT_TRUE(host.tells[0].contains(QStringLiteral("Nothing was changed.")));
        EXPECT_EQ(host.statuses.last(), QStringLiteral("Update failed."));
        EXPECT_FALSE(updates.UpdateBusy());
        EXPECT_FALSE(host.covered);
        EXPECT_EQ(host.restarts, 0);
        EXPECT_FALSE(QFileInfo::exists(updates.PackageFile()));
        EXPECT_EQ(TreeHash(program.Path()), before);
    }
}

TEST_F(SelfUpdateDriven, HostilePackageIsRefusedByName)
{
    ASSERT_TRUE(MakePackage(site.Root() + QStringLiteral("/downloads/package.tgz"),
        {FileEntry(QStringLiteral("Pelloquin/pelloquin"), "new program"),
            FileEntry(QStringLiteral("Pelloquin/../../escape.txt"), "x")}));
    package
        = LocalDB::ReadAll(site.Root() + QStringLiteral("/downloads/package.tgz"), LocalDB::kSmallFileMost);
    OfferPackage();
    host.answers = {UpdateHost::Answer::Action};
    SelfUpdate updates(host);
    updates.CheckForUpdates(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.tells.isEmpty(); }, 30'000));
    EXPECT_TRUE(host.tells[0].contains(QStringLiteral("Pelloquin/../../escape.txt")))
        << host.tells[0].toStdString();
    EXPECT_EQ(TreeHash(program.Path()), before);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(LocalDB::TempFolder()).path() + QStringLiteral("/escape.txt")));
    EXPECT_FALSE(QFileInfo::exists(LocalDB::TempFolder() + QStringLiteral("/escape.txt")));
}

// With no temporary folder of the person's own nothing is downloaded, into the shared temporary folder
// or anywhere else, and the person is told why.
TEST_F(SelfUpdateDriven, NoTemporaryFolderOfTheirOwnDownloadsNothing)
{
    const NoOwnTemporaryFolder none(program);
    const QStringList shared = QDir(Platform::SystemTempFolder()).entryList(QDir::AllEntries | QDir::Hidden);
    OfferPackage();
    host.answers = {UpdateHost::Answer::Action};
    SelfUpdate updates(host);
    updates.CheckForUpdates(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.tells.isEmpty(); }, 30'000));
    EXPECT_TRUE(host.tells[0].startsWith(
        QStringLiteral("The download could not start: no folder of your own was found to put it in.")))
        << host.tells[0].toStdString();
    EXPECT_EQ(host.statuses.last(), QStringLiteral("Update failed."));
    EXPECT_FALSE(updates.UpdateBusy());
    EXPECT_EQ(PackageRequests(), 0);
    EXPECT_EQ(TreeHash(program.Path()), before);
    EXPECT_EQ(QDir(Platform::SystemTempFolder()).entryList(QDir::AllEntries | QDir::Hidden), shared);
    EXPECT_EQ(none.WorkEntries(), QStringList());
}

TEST_F(SelfUpdateDriven, EntriesThatCannotBeVerifiedAreNotDownloaded)
{
    for (const QString& fields : {QStringLiteral(R"("file": "package.tgz", "size": 10, "md5": "")"),
             QStringLiteral(R"("file": "package.tgz", "size": 0, "md5": "%1")").arg(Md5Of(package))}) {
        Offer(fields);
        host = FakeHost();
        SelfUpdate updates(host);
        updates.CheckForUpdates(true);
        ASSERT_TRUE(Settled(updates));
        ASSERT_EQ(host.tells.size(), 1);
        EXPECT_TRUE(host.tells[0].contains(QStringLiteral("cannot be verified")));
        EXPECT_TRUE(host.dialogs.isEmpty());
    }
    EXPECT_EQ(PackageRequests(), 0);
}

TEST_F(SelfUpdateDriven, AFolderOfAnotherOwnerIsToldWhereToGetTheBuild)
{
    const AnotherUsers others({program.Path()});
    OfferPackage();
    SelfUpdate updates(host);
    updates.CheckForUpdates(true);
    ASSERT_TRUE(Settled(updates));
    ASSERT_EQ(host.tells.size(), 1);
    EXPECT_TRUE(host.tells[0].contains(QStringLiteral("system's packages or from 127.0.0.1/downloads")))
        << host.tells[0].toStdString();
    EXPECT_TRUE(host.dialogs.isEmpty());
    EXPECT_EQ(PackageRequests(), 0);
}

TEST_F(SelfUpdateDriven, MandatoryUpdateAsksAgainUntilThePersonQuits)
{
    OfferPackage(340);
    QFile::remove(site.Root() + QStringLiteral("/downloads/package.tgz"));
    host.answers = {UpdateHost::Answer::Action, UpdateHost::Answer::Action, UpdateHost::Answer::Cancel};
    SelfUpdate updates(host);
    updates.AutoUpdateCheck();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.quits == 1; }, 30'000));
    EXPECT_TRUE(updates.UpdateMandatory());
    ASSERT_EQ(host.dialogs.size(), 3);
    EXPECT_EQ(host.dialogs[0],
        QStringLiteral("Pelloquin update needed | Please update Pelloquin to build 340 before you go on."));
    const QString again = QStringLiteral(
        "Pelloquin update needed | Pelloquin has to be updated to build 340 before it can be used.");
    EXPECT_EQ(host.dialogs[1], again);
    EXPECT_EQ(host.dialogs[2], again);
    EXPECT_EQ(host.tells.size(), 2);
    EXPECT_EQ(PackageRequests(), 2);
    EXPECT_EQ(TreeHash(program.Path()), before);
}

TEST_F(SelfUpdateDriven, MandatoryWithoutAPackageTellsAndQuits)
{
    Offer(QStringLiteral(R"("file": "package.tgz", "size": 10, "md5": "")"), 345);
    SelfUpdate updates(host);
    updates.AutoUpdateCheck();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.quits == 1; }, 30'000));
    ASSERT_EQ(host.tells.size(), 1);
    EXPECT_TRUE(host.tells[0].contains(QStringLiteral("there is no automatic update for this system")));
}

TEST_F(SelfUpdateDriven, BetaOptionDeclinedTurnsItOffAndDoesNotCheck)
{
    Prefs::Write(QStringLiteral("dev_updates"), QStringLiteral("1"));
    SelfUpdate updates(host);
    updates.BetaOptionChanged();
    EXPECT_EQ(host.dialogs,
        QStringList({QStringLiteral("Beta builds | Get development (beta) builds of Pelloquin?")}));
    EXPECT_EQ(Prefs::Read(QStringLiteral("dev_updates"), QString()), QStringLiteral("0"));
    EXPECT_EQ(host.unticks, 1);
    EXPECT_FALSE(updates.Checking());

    OfferPackage();
    site.Put(QStringLiteral("downloads/_beta/version.json"), QByteArray("{}"));
    Prefs::Write(QStringLiteral("dev_updates"), QStringLiteral("1"));
    host.answers = {UpdateHost::Answer::Action, UpdateHost::Answer::Cancel};
    updates.BetaOptionChanged();
    ASSERT_TRUE(Settled(updates));
    bool askedBeta = false;
    for (const StandInRequest& request : site.Requests())
        askedBeta |= request.path == QLatin1String("/downloads/_beta/version.json");
    EXPECT_TRUE(askedBeta);
    EXPECT_EQ(host.dialogs.last(),
        QStringLiteral("Pelloquin update | Pelloquin 2.0 build 340 is available (you have build 339)."));
}

TEST_F(SelfUpdateDriven, ManualCheckDuringAnUpdateIsRefused)
{
    OfferPackage();
    site.SetRule(QStringLiteral("/downloads/package.tgz"), {0, 400, std::nullopt, 0, 0});
    host.answers = {UpdateHost::Answer::Action};
    SelfUpdate updates(host);
    updates.CheckForUpdates(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return updates.UpdateBusy(); }, 30'000));
    updates.CheckForUpdates(true);
    EXPECT_EQ(host.tells, QStringList({QStringLiteral("An update is already being downloaded.")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.restarts == 1; }, 30'000));
}

} // namespace
