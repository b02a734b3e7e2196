// The response-time check of the game servers: up to three plain requests per server, one after the
// other, the best time shown after the server's name in the host server pop-up.

#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "appearance/MenuList.h"
#include "core/HttpJob.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/sessions/HostChoice.h"
#include "mainwindow/sessions/ServerRequests.h"
#include "mainwindow/sessions/ServersHost.h"
#include "mainwindow/shell/WindowShell.h"
#include "platform/platform.h"

#include <QComboBox>

// Sends round 1 to every server at once; the answer handler in PingSend asks for the next round,
// so servers run side by side while one server's requests follow each other.
void GameServers::PingServers()
{
    LAST_STEP("MainController.PingServers");
    if (pings.Running())
        return;
    pings.Begin();
    pingJobs.clear();
    host.Shell().ShowStatus(PingBook::CheckingText());
    for (int i = 0; i < urls.size(); ++i)
        PingSend(i, 1);
}

void GameServers::PingSend(int server, int round)
{
    LAST_STEP("MainController.PingSend");
    auto job = std::make_shared<HttpJob>();
    // The job's address is the key both in `pings` and in `pingJobs`, where the shared pointer
    // keeps the job alive.
    HttpJob* id = job.get();
    connect(id, &HttpJob::ContentReceived, this, [this](HttpJob* answered) {
        int i = 0;
        int next = 0;
        const bool held = pings.Answered(quint64(quintptr(answered)), Platform::MicrosecondClock(), i, next);
        pingJobs.remove(answered);
        if (!held)
            return;
        if (next > 0)
            PingSend(i, next);
        ShowPings();
    });
    connect(id, &HttpJob::Error, this, [this](HttpJob* failed) {
        const bool held = pings.Failed(quint64(quintptr(failed)));
        pingJobs.remove(failed);
        if (held)
            ShowPings();
    });
    pingJobs.insert(id, job);
    // Entered before Send, so that an answer or a failure finds its entry; the clock is read last,
    // next to the sending.
    pings.Sent(quint64(quintptr(id)), server, round, Platform::MicrosecondClock());
    job->SetReplyLimit(ServerRequests::kMostReply);
    try {
        job->Send("GET", urls.at(server), times.pingTimeoutS);
    } catch (const std::exception&) {
        // A Send that throws leaves nothing to wait for, so both entries made above are taken
        // back.
        pings.Forget(quint64(quintptr(id)));
        pingJobs.remove(id);
    }
}

void GameServers::ShowPings()
{
    LAST_STEP("MainController.ShowPings");
    if (ui.HostServerMenu) {
        // Clearing and refilling reports changes; while busy, OnHostServerChanged ignores them and
        // the stored choice stays.
        WindowShell::BusyScope busy(host.Shell());
        const int row = ui.HostServerMenu->currentIndex();
        ui.HostServerMenu->clear();
        ui.HostServerMenu->addItems(HostChoice::Rows(pings.RowTexts(names)));
        MenuList::FitToItems(ui.HostServerMenu);
        // With 3 servers, rows 0 to 4 are put back (servers, this computer, no server); a later
        // row is an action and cannot stay chosen.
        if (row >= 0 && row <= names.size() + 1)
            ui.HostServerMenu->setCurrentIndex(row);
    }
    const QString status = pings.Status(names);
    if (!status.isEmpty())
        host.Shell().ShowStatus(status);
}
