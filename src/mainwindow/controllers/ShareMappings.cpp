// Sending the controller mappings of FS-UAE's `Controllers` folder to the maker's service.

#include "mainwindow/controllers/PadInput.h"

#include "app/App.h"
#include "core/Build.h"
#include "core/Net.h"
#include "core/WebBase.h"
#include "fsuae/Folders.h"
#include "input/MappingShare.h"
#include "mainwindow/controllers/PadHost.h"
#include "mainwindow/shell/WindowShell.h"

#include <QUrl>

namespace {

constexpr int kSendSeconds = 20;

// The texts of the files that are sent, each once: a saved mapping's GUID file and name file hold
// the same text.
QStringList TextsToSend(const QStringList& files)
{
    // The texts keep the order of their files. A file with no text to send is left out, so the
    // list can be shorter than the folder's and its size is the total shown to the user.
    QStringList texts;
    for (const QString& file : files) {
        const QString text = MappingShare::SentText(file);
        if (!text.isEmpty() && !texts.contains(text))
            texts.append(text);
    }
    return texts;
}

} // namespace

// The mapping texts are gathered first, then the user is asked, and only a yes starts the sending.
// Each text is one request of its own, so a failure in the middle leaves the earlier ones sent.
void PadInput::ShareControllerMappings()
{
    LAST_STEP("MainController.ShareControllerMappings");
    const QString fsuae = FSUAE::Folder();
    if (fsuae.isEmpty()) {
        host.Tell(QStringLiteral(
            "FS-UAE was not found: install fs-uae, or choose its folder on the Options tab first."));
        return;
    }
    const QStringList texts = TextsToSend(MappingShare::MappingFiles(fsuae + QStringLiteral("/Controllers")));
    if (texts.isEmpty()) {
        host.Tell(
            QStringLiteral("There are no controller mappings in FS-UAE/Controllers yet.\n\nMake one with the "
                           "controller menu: -- Map controller buttons --"));
        return;
    }
    // The login is optional: when it is empty, both the sender's name and the wording of the
    // question leave it out, so the question matches what is sent.
    const QString login = host.TwitchLogin();
    const QString who = host.NameTag() + (login.isEmpty() ? QString() : QStringLiteral(" / ") + login);
    const QString os = FSUAE::OSName();
    const qsizetype total = texts.size();
    if (!host.Ask(QStringLiteral("Share controller mappings"),
            QStringLiteral("Send your %1 controller mapping(s) to Pelloquin?").arg(total),
            QStringLiteral(
                "The Pelloquin team looks at them and adds good ones to a later Pelloquin, so the same "
                "controllers work for everyone without mapping.\n\nSent with them: your name-tag")
                + (login.isEmpty() ? QString() : QStringLiteral(" and Twitch name")) + QStringLiteral(" (")
                + who + QStringLiteral("), ") + os + QStringLiteral(" and the Pelloquin build."),
            QStringLiteral("Send")))
        return;
    const QString app = QStringLiteral("1.0.2 build %1").arg(Build::Number);
    const QString domain = QUrl(Net::ServiceBase()).host();
    // Each text ends up in exactly one of these counters, so after the loop they add up to total.
    qint64 sent = 0;
    qint64 known = 0;
    qint64 failed = 0;
    QString reason;
    for (qsizetype i = 0; i < total; ++i) {
        // The text counts from 1 while the bar gets the number already finished: the first of 5
        // reads 1 of 5 with the bar at 0.
        host.ShowProgress(QStringLiteral("Sending controller mappings: %1 of %2...").arg(i + 1).arg(total),
            int(i), int(total));
        const QString& text = texts[i];
        int status = 0;
        const QByteArray body = Net::SendSync("POST", Net::ServiceUrl(QStringLiteral("/api/controllers.php")),
            Net::Pack(QString::fromUtf8(MappingShare::Form(text, app, os, who))),
            "application/x-www-form-urlencoded", QByteArray(), kSendSeconds, status);
        const MappingShare::Answer answer = MappingShare::ReadReply(status, body, domain);
        if (answer.kind == MappingShare::Reply::Sent || answer.kind == MappingShare::Reply::Known) {
            // A text the service already had is counted apart from the new ones but is no failure,
            // and the loop goes on.
            ++(answer.kind == MappingShare::Reply::Known ? known : sent);
            continue;
        }
        ++failed;
        // Only the latest reason is kept, so after several different failures the report names the
        // last one.
        reason = answer.reason;
        if (answer.kind == MappingShare::Reply::NoService) {
            // Without the service the rest would fail too, so they are counted unsent and the loop
            // ends. With 5 texts and the second one failing, i is 1: one failure plus 5 - 1 - 1 =
            // 3 makes 4.
            failed += total - i - 1;
            break;
        }
    }
    // Both ways out of the loop, the early break included, come through here, so the progress
    // display is taken down before the message appears.
    host.HideProgress();
    QString report = QStringLiteral("Sent %1 controller mapping(s). Thank you!").arg(sent);
    if (known > 0)
        report += QStringLiteral(" %1 had been sent before.").arg(known);
    // The reason is joined on after arg has run, so a percent sign in it isn't taken for a
    // placeholder.
    if (failed > 0)
        report += QStringLiteral(" %1 could not be sent: ").arg(failed) + reason;
    shell.ShowStatus(report);
    host.Tell(report);
}
