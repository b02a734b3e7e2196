#pragma once

// What one update check ends in: silence, a message, an offer, a mandatory update, or a quit. A pure
// function of the two channels' records, the settings it reads and the running program's facts; the
// caller shows what it says and writes the settings it names.

#include "update/UpdateInfo.h"

#include <QString>

#include <optional>

namespace Updater {

struct DecisionInputs {
    std::optional<UpdateInfo> stable;
    std::optional<UpdateInfo> beta;
    bool manual = false;
    bool betaBuild = false;
    bool wantsBeta = false;
    int build = 0;
    // Settings as read: update_check (default "1"), update_skip, installed_build, installed_md5.
    QString updateCheck = QStringLiteral("1");
    QString updateSkip;
    QString installedBuild;
    QString installedMD5;
    // Why this installation cannot replace its own files; empty when it can (a portable installation).
    QString notSelfUpdating;
    // The site's host name, and its downloads page ("<host>/downloads") as the messages name them.
    QString siteName;
    QString downloadsPage;
};

// A message dialog: the action button is the default; an empty caption hides a button.
struct UpdateDialog {
    QString title;
    QString message;
    QString explanation;
    QString action;
    QString cancel;
    QString alternate;
};

struct Decision {
    enum class Kind {
        Nothing, // end silently
        Tell, // `text` in a message box (the status line emptied first)
        TellAndQuit, // `text`, then the program quits
        Mandatory, // the mandatory update dialog for `package`
        Offer, // `dialog`; the action installs `package`, the alternate skips with `skipKey`
    };
    Kind kind = Kind::Nothing;
    QString text;
    UpdateDialog dialog;
    std::optional<Package> package;
    bool packageBeta = false;
    QString notes;
    QString minMessage;
    QString skipKey;
    bool mandatory = false; // a minimum build above this build is in force
    // installed_build and installed_md5 to write (the first sight of the running build's package).
    std::optional<std::pair<QString, QString>> installed;
};

Decision Decide(const DecisionInputs& in);

// The mandatory update dialog for a chosen package, and its retry after a failure.
UpdateDialog MandatoryDialog(
    const Package& package, bool beta, const QString& notes, const QString& minMessage, int build);
UpdateDialog MandatoryAgainDialog(qint64 build, const QString& downloadsPage);

// Megabytes (1,048,576 bytes) rounded to a whole number, thousands grouped.
QString MegabyteText(double bytes);

} // namespace Updater
