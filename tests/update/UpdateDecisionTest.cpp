// What an update check ends in, as a table of the inputs that matter.

#include "update/UpdateDecision.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

using Updater::Decision;
using Outcome = Updater::Decision::Kind;

const QString kDecisionMd5 = QStringLiteral("0123456789abcdef0123456789abcdef");

Updater::UpdateInfo Record(std::optional<qint64> build, bool beta = false, qint64 minBuild = 0)
{
    Updater::UpdateInfo info;
    info.beta = beta;
    info.minBuild = minBuild;
    if (build)
        info.package = Updater::Package{
            *build, 52'428'800, QStringLiteral("x.tgz"), kDecisionMd5, {}, QStringLiteral("2.0")};
    return info;
}

Updater::DecisionInputs Inputs(bool manual)
{
    Updater::DecisionInputs in;
    in.manual = manual;
    in.build = 339;
    in.installedBuild = QStringLiteral("339");
    in.installedMD5 = kDecisionMd5;
    in.siteName = QStringLiteral("www.site.example");
    in.downloadsPage = QStringLiteral("www.site.example/downloads");
    return in;
}

struct DecisionCase {
    const char* name;
    Updater::DecisionInputs in;
    Outcome kind;
    qint64 build; // the package considered, 0 for none
    const char* text; // the start of the message or the dialog's message
};

TEST(UpdateDecision, OutcomesByCase)
{
    QList<DecisionCase> cases;
    auto add
        = [&](const char* name, bool manual, auto&& change, Outcome kind, qint64 build, const char* text) {
              Updater::DecisionInputs in = Inputs(manual);
              change(in);
              cases.append({name, in, kind, build, text});
          };
    add(
        "newer build offered", false, [](auto& in) { in.stable = Record(345); }, Outcome::Offer, 345,
        "Pelloquin 2.0 build 345 is available (you have build 339).");
    add(
        "beta wins a tie", true,
        [](auto& in) {
            in.stable = Record(345);
            in.beta = Record(345, true);
        },
        Outcome::Offer, 345, "Pelloquin 2.0 beta build 345 is available (you have build 339).");
    add(
        "newer stable beats beta", true,
        [](auto& in) {
            in.stable = Record(346);
            in.beta = Record(345, true);
        },
        Outcome::Offer, 346, "Pelloquin 2.0 build 346");
    add(
        "up to date, automatic", false, [](auto& in) { in.stable = Record(339); }, Outcome::Nothing, 339, "");
    add(
        "up to date, manual", true, [](auto& in) { in.stable = Record(338); }, Outcome::Tell, 338,
        "You have the latest Pelloquin (build 339).");
    add(
        "no record, manual", true, [](auto&) {}, Outcome::Tell, 0,
        "No update information for this system on www.site.example yet.");
    add(
        "no record, automatic", false, [](auto&) {}, Outcome::Nothing, 0, "");
    add(
        "unverifiable entry, manual", true,
        [](auto& in) {
            in.stable = Record(std::nullopt);
            in.stable->refused = QStringLiteral("it has no usable check-sum and size");
        },
        Outcome::Tell, 0, "The update on www.site.example for this system cannot be verified");
    add(
        "offers turned off", false,
        [](auto& in) {
            in.stable = Record(345);
            in.updateCheck = QStringLiteral("0");
        },
        Outcome::Nothing, 345, "");
    add(
        "offers turned off, manual still offers", true,
        [](auto& in) {
            in.stable = Record(345);
            in.updateCheck = QStringLiteral("0");
        },
        Outcome::Offer, 345, "Pelloquin 2.0 build 345");
    add(
        "skipped, automatic", false,
        [](auto& in) {
            in.stable = Record(345);
            in.updateSkip = QStringLiteral("345");
        },
        Outcome::Nothing, 345, "");
    add(
        "skipped, manual", true,
        [](auto& in) {
            in.stable = Record(345);
            in.updateSkip = QStringLiteral("345");
        },
        Outcome::Offer, 345, "Pelloquin 2.0 build 345");
    add(
        "mandatory", false, [](auto& in) { in.stable = Record(345, false, 340); }, Outcome::Mandatory, 345,
        "");
    add(
        "minimum 339 is no mandate", false, [](auto& in) { in.stable = Record(339, false, 339); },
        Outcome::Nothing, 339, "");
    add(
        "mandatory without a package", false,
        [](auto& in) {
            in.stable = Record(344, false, 345);
            in.updateCheck = QStringLiteral("0");
        },
        Outcome::TellAndQuit, 344, "This Pelloquin (build 339) can't be used any more");
    add(
        "beta minimum not enforced in a stable build", false,
        [](auto& in) { in.beta = Record(345, true, 400); }, Outcome::Offer, 345,
        "Pelloquin 2.0 beta build 345");
    add(
        "republished build", true,
        [](auto& in) {
            in.stable = Record(339);
            in.installedMD5 = QString(32, QLatin1Char('f'));
        },
        Outcome::Offer, 339, "A newer copy of build 339 is available.");
    add(
        "same MD5 in capitals", true,
        [](auto& in) {
            in.stable = Record(339);
            in.installedMD5 = kDecisionMd5.toUpper();
        },
        Outcome::Tell, 339, "You have the latest");
    add(
        "first sight", true,
        [](auto& in) {
            in.stable = Record(339);
            in.installedBuild.clear();
            in.installedMD5.clear();
        },
        Outcome::Tell, 339, "You have the latest");
    add(
        "going back, manual", true,
        [](auto& in) {
            in.betaBuild = true;
            in.stable = Record(338);
        },
        Outcome::Offer, 338, "Go back to the stable Pelloquin (build 338)?");
    add(
        "going back, automatic", false,
        [](auto& in) {
            in.betaBuild = true;
            in.stable = Record(338);
        },
        Outcome::Nothing, 338, "");
    add(
        "not portable: where to get it", false,
        [](auto& in) {
            in.stable = Record(345);
            in.notSelfUpdating = QStringLiteral("its folder belongs to another user");
        },
        Outcome::Tell, 345, "Pelloquin 2.0 build 345 is available.");
    add(
        "not portable and mandatory: quit", true,
        [](auto& in) {
            in.stable = Record(345, false, 340);
            in.notSelfUpdating = QStringLiteral("it was installed with the system");
        },
        Outcome::TellAndQuit, 345,
        "This Pelloquin (build 339) can't be used any more, and there is no automatic");
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Decision d = Updater::Decide(c.in);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.package ? d.package->build : 0, c.build);
        const QString said = d.kind == Outcome::Offer ? d.dialog.message : d.text;
        if (*c.text)
            EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.text))) << said.toStdString();
        else
            EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    }
}

TEST(UpdateDecision, OfferDialogAndSkipKeys)
{
    Updater::DecisionInputs in = Inputs(true);
    in.beta = Record(345, true);
    in.beta->notes = QString(1000, QLatin1Char('n'));
    Decision d = Updater::Decide(in);
    EXPECT_EQ(d.dialog.title, QStringLiteral("Pelloquin update"));
    EXPECT_EQ(d.dialog.action, QStringLiteral("Update and Restart Pelloquin"));
    EXPECT_EQ(d.dialog.cancel, QStringLiteral("Later"));
    EXPECT_EQ(d.dialog.alternate, QStringLiteral("Skip this version"));
    EXPECT_TRUE(d.dialog.explanation.startsWith(QStringLiteral("A beta build has the newest changes")));
    EXPECT_TRUE(d.dialog.explanation.contains(
        QStringLiteral("What's new:\n") + QString(900, QLatin1Char('n')) + QStringLiteral("\n\n")));
    EXPECT_TRUE(d.dialog.explanation.endsWith(
        QStringLiteral("Download: 50 MB. Your settings, favorites and saved states "
                       "are kept. Pelloquin restarts by itself as soon as it is installed.")));
    EXPECT_EQ(d.skipKey, QStringLiteral("345"));

    in = Inputs(true);
    in.stable = Record(339);
    in.installedMD5 = QString(32, QLatin1Char('f'));
    in.stable->package->md5 = kDecisionMd5.toUpper();
    d = Updater::Decide(in);
    EXPECT_EQ(d.skipKey, QStringLiteral("339-") + kDecisionMd5);
    EXPECT_EQ(d.dialog.action, QStringLiteral("Reinstall and Restart Pelloquin"));

    in = Inputs(true);
    in.stable = Record(339);
    in.installedBuild.clear();
    d = Updater::Decide(in);
    ASSERT_TRUE(d.installed);
    EXPECT_EQ(d.installed->first, QStringLiteral("339"));
    EXPECT_EQ(d.installed->second, kDecisionMd5);
}

// The download's size in the offer and in the mandatory dialog: kilobytes below a megabyte, whole
// megabytes from there on.
TEST(UpdateDecision, TheDownloadSizeIsOneAReaderCanUse)
{
    const struct {
        qint64 bytes;
        const char* shown;
    } cases[] = {
        {1, "1 KB"},
        {4'096, "4 KB"},
        {307'200, "300 KB"},
        {1'048'000, "1,023 KB"},
        {1'048'575, "1 MB"},
        {1'048'576, "1 MB"},
        {1'572'864, "2 MB"},
        {52'428'800, "50 MB"},
        {1'073'741'824, "1,024 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const QString line = QStringLiteral("Download: ") + QLatin1String(c.shown)
            + QStringLiteral(". Your settings, favorites and saved states are kept. Pelloquin restarts by "
                             "itself as soon as it is installed.");
        Updater::DecisionInputs in = Inputs(true);
        in.stable = Record(345);
        in.stable->package->size = c.bytes;
        EXPECT_TRUE(Updater::Decide(in).dialog.explanation.endsWith(line));
        const Updater::Package p{345, c.bytes, QStringLiteral("x.tgz"), kDecisionMd5, {}, {}};
        EXPECT_TRUE(Updater::MandatoryDialog(p, false, QString(), QString(), 339).explanation.contains(line));
    }
}

TEST(UpdateDecision, MandatoryDialogs)
{
    const Updater::Package p{345, 1'073'741'824, QStringLiteral("x.tgz"), kDecisionMd5, {}, {}};
    const auto d = Updater::MandatoryDialog(p, true, QString(800, QLatin1Char('n')), QString(), 339);
    EXPECT_EQ(d.message, QStringLiteral("Please update Pelloquin to beta build 345 before you go on."));
    EXPECT_TRUE(d.explanation.startsWith(QStringLiteral("This version (build 339)")));
    EXPECT_TRUE(d.explanation.contains(QString(700, QLatin1Char('n')) + QStringLiteral("\n\n")));
    EXPECT_TRUE(d.explanation.contains(QStringLiteral("Download: 1,024 MB.")));
    EXPECT_EQ(d.cancel, QStringLiteral("Quit Pelloquin"));
    const auto again = Updater::MandatoryAgainDialog(345, QStringLiteral("s.example/downloads"));
    EXPECT_EQ(
        again.message, QStringLiteral("Pelloquin has to be updated to build 345 before it can be used."));
    EXPECT_EQ(again.action, QStringLiteral("Try again"));
}

} // namespace
