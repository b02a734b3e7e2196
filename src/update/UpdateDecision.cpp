/*
 * Decides from the fetched update records and the local state what the person is told or offered,
 * and composes the texts. Decide only reads its inputs and returns a Decision, so storing the
 * results and showing dialogs is left to the caller. Its checks run in a fixed order: the minimum
 * build comes first, so that neither the update setting nor a skipped version can hide a mandatory
 * update; then come the setting, a missing package, an up-to-date build, the skip, and last a copy
 * that cannot update itself.
 */
#include "update/UpdateDecision.h"

#include <QLocale>

#include <algorithm>

namespace Updater {

namespace {

const QString kBreak = QStringLiteral("\n");
// Built from kBreak and so declared after it: within one file such constants are initialised in
// order.
const QString kTwoBreaks = kBreak + kBreak;

bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString BuildWord(bool beta)
{
    return beta ? QStringLiteral("beta build ") : QStringLiteral("build ");
}

QString NotesBlock(const QString& notes, int most)
{
    if (notes.isEmpty())
        return {};
    return QStringLiteral("What's new:") + kBreak + notes.left(most) + kTwoBreaks;
}

// Kilobytes below a megabyte, where whole megabytes would say 0 or 1 for any small package.
QString DownloadSizeText(qint64 bytes)
{
    // 300 bytes round to 0 and are raised to "1 KB"; 1,047,552 bytes give "1,023 KB"; 1,572,864
    // bytes are 1,536 KB, so they go on to MegabyteText, where 1.5 rounds to "2 MB".
    const qint64 kilobytes = std::max<qint64>(1, qRound64(double(bytes) / 1024.0));
    if (kilobytes < 1024)
        return QLocale(QLocale::English).toString(kilobytes) + QStringLiteral(" KB");
    return MegabyteText(double(bytes)) + QStringLiteral(" MB");
}

QString DownloadLine(qint64 size)
{
    return QStringLiteral("Download: ") + DownloadSizeText(size)
        + QStringLiteral(". Your settings, favorites and saved states are kept. Pelloquin restarts by "
                         "itself as soon as it is installed.");
}

// The record whose package is considered: the stable one, or the beta one when it is at least as new.
const UpdateInfo* Chosen(const DecisionInputs& in)
{
    // A record without a package is treated as absent. At equal builds the beta wins: stable 120
    // and beta 120 give the beta, stable 121 and beta 120 the stable one. The result points into
    // the inputs and must not outlive them.
    const UpdateInfo* stable = in.stable && in.stable->package ? &*in.stable : nullptr;
    const UpdateInfo* beta = in.beta && in.beta->package ? &*in.beta : nullptr;
    if (beta && (!stable || beta->package->build >= stable->package->build))
        return beta;
    return stable;
}

QString NoAutomaticUpdate(const DecisionInputs& in)
{
    return QStringLiteral("This Pelloquin (build %1) can't be used any more, and there is no automatic "
                          "update for this system.")
               .arg(in.build)
        + kTwoBreaks + QStringLiteral("Please download the newest Pelloquin from ") + in.downloadsPage
        + QStringLiteral(" (your UserData folder keeps your settings).");
}

QString ElsewhereText(const DecisionInputs& in, const Package& package, bool beta)
{
    return QStringLiteral("Pelloquin ") + package.version + QStringLiteral(" ") + BuildWord(beta)
        + QString::number(package.build) + QStringLiteral(" is available.") + kTwoBreaks
        + QStringLiteral("This copy does not update itself (") + in.notSelfUpdating
        + QStringLiteral("). Get the new build from your system's packages or from ") + in.downloadsPage
        + QStringLiteral(".");
}

Decision OfferDialog(const DecisionInputs& in, Decision out, bool goingBack, bool changedFiles)
{
    const Package& p = *out.package;
    const QString word = BuildWord(out.packageBeta);
    UpdateDialog& d = out.dialog;
    d.title = QStringLiteral("Pelloquin update");
    d.cancel = QStringLiteral("Later");
    QString begins;
    if (goingBack) {
        d.message = QStringLiteral("Go back to the stable Pelloquin (build %1)?").arg(p.build);
        begins = QStringLiteral("You use beta build %1 and beta builds are turned off. ").arg(in.build);
        d.action = QStringLiteral("Install stable build and Restart");
    } else {
        // Set for newer builds and changed copies only; going back to stable has nothing to skip.
        d.alternate = QStringLiteral("Skip this version");
        if (changedFiles) {
            d.message = QStringLiteral("A newer copy of ") + word + QString::number(p.build)
                + QStringLiteral(" is available.");
            begins = QStringLiteral("Build %1 was updated on %2 after you installed it (same build number, "
                                    "different files). ")
                         .arg(p.build)
                         .arg(in.siteName);
            d.action = QStringLiteral("Reinstall and Restart Pelloquin");
        } else {
            d.message = QStringLiteral("Pelloquin ") + p.version + QStringLiteral(" ") + word
                + QString::number(p.build) + QStringLiteral(" is available (you have ")
                + (in.betaBuild ? QStringLiteral("beta ") : QString())
                + QStringLiteral("build %1).").arg(in.build);
            d.action = QStringLiteral("Update and Restart Pelloquin");
        }
    }
    QString warning;
    // Shown only on the step from a stable build to a beta one; someone already on a beta build is
    // not warned again.
    if (out.packageBeta && !in.betaBuild)
        warning
            = QStringLiteral("A beta build has the newest changes before everyone else, and it can be less "
                             "stable. Turn off Options > Beta builds to go back to the stable version.")
            + kTwoBreaks;
    d.explanation = begins + warning + NotesBlock(out.notes, 900) + DownloadLine(p.size);
    out.kind = Decision::Kind::Offer;
    return out;
}

} // namespace

QString MegabyteText(double bytes)
{
    QLocale english(QLocale::English);
    return english.toString(qRound64(bytes / 1048576.0));
}

Decision Decide(const DecisionInputs& in)
{
    Decision out;
    const UpdateInfo* chosen = Chosen(in);
    qint64 minBuild = in.stable ? in.stable->minBuild : 0;
    out.minMessage = in.stable ? in.stable->message : QString();
    // The beta record can raise the minimum only for a running beta build, and its message
    // replaces the stable one along with the number, even when it is empty.
    if (in.betaBuild && in.beta && in.beta->minBuild > minBuild) {
        minBuild = in.beta->minBuild;
        out.minMessage = in.beta->message;
    }
    if (chosen) {
        out.package = chosen->package;
        out.packageBeta = chosen->beta;
        out.notes = chosen->notes;
    }
    if (minBuild > in.build) {
        out.mandatory = true;
        // A package that is itself below the minimum would not help: with build 100 running, a
        // minimum of 110 and a package of 105, the person is told to download by hand. Testing
        // chosen first keeps the empty package from being read.
        if (!chosen || out.package->build < minBuild || !in.notSelfUpdating.isEmpty()) {
            out.kind = Decision::Kind::TellAndQuit;
            out.text = NoAutomaticUpdate(in);
        } else {
            out.kind = Decision::Kind::Mandatory;
        }
        return out;
    }
    if (!in.manual && in.updateCheck == QLatin1String("0"))
        return out;
    if (!chosen) {
        if (!in.manual)
            return out;
        const UpdateInfo* refusing = in.stable && !in.stable->refused.isEmpty() ? &*in.stable
            : in.beta && !in.beta->refused.isEmpty()                            ? &*in.beta
                                                                                : nullptr;
        out.kind = Decision::Kind::Tell;
        out.text = refusing
            ? QStringLiteral("The update on %1 for this system cannot be verified (%2), so it "
                             "is not offered.")
                  .arg(in.siteName, refusing->refused)
            : QStringLiteral("No update information for this system on %1 yet.").arg(in.siteName);
        return out;
    }
    const Package& p = *out.package;
    // True when a beta build runs, beta builds are turned off and the stable package is not newer,
    // as with beta 120 and stable 118. A stable 121 is an ordinary update instead. Going back is
    // offered only on a manual check.
    const bool goingBack = in.betaBuild && !in.wantsBeta && !out.packageBeta && p.build <= in.build;
    if (goingBack && !in.manual)
        return out;
    bool changedFiles = false;
    if (!goingBack && p.build == in.build && !p.md5.isEmpty() && out.packageBeta == in.betaBuild) {
        // With no MD5 on record for the running build, the package's MD5 is handed back in
        // out.installed as the one to remember, and nothing is offered. Once one is recorded, a
        // different MD5 under the same build number means the files were replaced on the site.
        if (in.installedBuild != QString::number(in.build) || in.installedMD5.isEmpty())
            out.installed = std::make_pair(QString::number(in.build), p.md5.toLower());
        else
            changedFiles = !Same(in.installedMD5, p.md5);
    }
    if (p.build <= in.build && !changedFiles && !goingBack) {
        if (in.manual) {
            out.kind = Decision::Kind::Tell;
            out.text = QStringLiteral("You have the latest Pelloquin (")
                + (in.betaBuild ? QStringLiteral("beta ") : QString())
                + QStringLiteral("build %1).").arg(in.build);
        }
        return out;
    }
    // A newer build is skipped by number, such as "121". For changed files the MD5 is added, so
    // skipping one copy of a build does not silence a later copy with other contents. A manual
    // check ignores the skip.
    out.skipKey = QString::number(p.build);
    if (changedFiles)
        out.skipKey += QLatin1Char('-') + p.md5.toLower();
    if (!in.manual && Same(in.updateSkip, out.skipKey))
        return out;
    // Checked this late so that a copy that cannot update itself still respects the skip and is
    // told only about builds worth getting.
    if (!in.notSelfUpdating.isEmpty()) {
        out.kind = Decision::Kind::Tell;
        out.text = ElsewhereText(in, p, out.packageBeta);
        return out;
    }
    return OfferDialog(in, out, goingBack, changedFiles);
}

// Sets no alternate choice: the person either updates or quits. The server's message, when there
// is one, comes before the fixed explanation, and the notes are cut at 700 characters against 900
// in the optional offer.
UpdateDialog MandatoryDialog(
    const Package& package, bool beta, const QString& notes, const QString& minMessage, int build)
{
    UpdateDialog d;
    d.title = QStringLiteral("Pelloquin update needed");
    d.message = QStringLiteral("Please update Pelloquin to ") + (beta ? QStringLiteral("beta ") : QString())
        + QStringLiteral("build %1 before you go on.").arg(package.build);
    if (!minMessage.isEmpty())
        d.explanation = minMessage + kTwoBreaks;
    d.explanation += QStringLiteral("This version (build %1) can't be used any more: the servers and other "
                                    "players need the new one.")
                         .arg(build)
        + kTwoBreaks + NotesBlock(notes, 700) + DownloadLine(package.size);
    d.action = QStringLiteral("Update and Restart Pelloquin");
    d.cancel = QStringLiteral("Quit Pelloquin");
    return d;
}

// The retry form needs only the build number and the downloads page, so it can be shown without
// the package record.
UpdateDialog MandatoryAgainDialog(qint64 build, const QString& downloadsPage)
{
    UpdateDialog d;
    d.title = QStringLiteral("Pelloquin update needed");
    d.message = QStringLiteral("Pelloquin has to be updated to build %1 before it can be used.").arg(build);
    d.explanation = QStringLiteral("The update did not finish. Try again, or download Pelloquin from ")
        + downloadsPage + QStringLiteral(".");
    d.action = QStringLiteral("Try again");
    d.cancel = QStringLiteral("Quit Pelloquin");
    return d;
}

} // namespace Updater
