// The streamer's state on the Host page's broadcast check box, asked every so often while that page
// is shown.

#include "mainwindow/broadcast/Broadcast.h"

#include "app/App.h"
#include "app/PlainText.h"
#include "appearance/AmigaCheck.h"
#include "core/HttpJob.h"
#include "core/JsonRead.h"
#include "mainwindow/broadcast/BroadcastTexts.h"
#include "mainwindow/broadcast/TwitchJson.h"
#include "mainwindow/lobby/LobbyWire.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/shell/WindowShell.h"

#include <nlohmann/json.hpp>

// One round of the status poll. It schedules the next round before sending, so a failed request
// does not end the chain; only leaving the Host page does.
void Broadcast::StreamerStatusTick()
{
    LAST_STEP("MainController.StreamerStatusTick");
    // Cleared before the page check, so that after leaving the page the flag rightly says that no
    // round is pending.
    pages.SetStreamerStatusScheduled(false);
    if (shell.CurrentPage() != Page::Host)
        return;
    pages.SetStreamerStatusScheduled(true);
    shell.Later(times.streamerStatus, this, &Broadcast::StreamerStatusTick);
    // The last request has not been answered yet: this round sends nothing, and the next is
    // already scheduled.
    if (statusJob)
        return;
    auto job = std::make_shared<HttpJob>();
    connect(job.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob* answered, const QString&, int status, const QByteArray& body) {
            OnStreamerStatus(answered, status, body);
        });
    connect(job.get(), &HttpJob::Error, this, [this](HttpJob* failed) {
        // Only the job still held is cleared, so a late signal of an older one cannot drop its
        // successor.
        if (statusJob.get() == failed)
            statusJob.reset();
    });
    statusJob = job;
    try {
        job->Send(
            "GET", LobbyWire::LobbyUrl() + QStringLiteral("?action=streamer"), times.streamerStatusSeconds);
    } catch (const std::exception&) {
        // Left set, it would make each later round return early.
        statusJob.reset();
    }
}

void Broadcast::OnStreamerStatus(HttpJob* job, int status, const QByteArray& body)
{
    LAST_STEP("MainController.OnStreamerStatus");
    if (statusJob.get() != job)
        return;
    // Released before the status is looked at, so a failed answer also frees the next round. The
    // caption and tip then keep their last values.
    statusJob.reset();
    if (status != 200)
        return;
    const nlohmann::ordered_json reply = JsonRead::Parse(body.toStdString());
    if (!reply.is_discarded())
        ReadStreamerStatus(reply);
}

void Broadcast::ReadStreamerStatus(const nlohmann::ordered_json& reply)
{
    LAST_STEP("MainController.ReadStreamerStatus");
    // Presence is tested first because operator[] on a const object must not be given a missing
    // key. An unsuitable reply changes nothing.
    if (!reply.is_object() || !reply.contains("streamer"))
        return;
    const nlohmann::ordered_json& s = reply["streamer"];
    if (!s.is_object() || !s.contains("state") || !s["state"].is_string())
        return;
    const std::optional<nlohmann::ordered_json> object = s;
    streamerState = Twitch::OneLine(Twitch::JStr(object, "state"));
    streamerGame = Twitch::OneLine(Twitch::JStr(object, "game"));
    // Clamped while still a double, since converting one beyond the range of qint64 is undefined.
    // A value of 1e300 becomes 1000000000.
    streamerMinutes = static_cast<qint64>(std::clamp(Twitch::JNum(object, "minutes", 0), -1e9, 1e9));
    streamerLine = static_cast<qint64>(std::clamp(Twitch::JNum(object, "line", 0), -1e9, 1e9));
    ShowStreamerStatus();
}

void Broadcast::ShowStreamerStatus()
{
    LAST_STEP("MainController.ShowStreamerStatus");
    if (!ui.StreamCheck)
        return;
    const QString caption = BroadcastTexts::StatusCaption(streamerState);
    // The box is repainted only when the caption differs by more than letter case; the tip is set
    // each time, as the game or the minutes may have changed under the same caption.
    if (caption.compare(ui.StreamCheck->Caption(), Qt::CaseInsensitive) != 0) {
        ui.StreamCheck->SetCaption(caption);
        ui.StreamCheck->update();
    }
    const QString sentence
        = BroadcastTexts::StatusSentence({streamerState, streamerGame, streamerMinutes, streamerLine});
    ui.StreamCheck->setToolTip(PlainToolTip(BroadcastTexts::StatusTip(sentence, streamBaseTip)));
}
