// The search for open games: every server's "gameport/" listing, its port folders and their session
// files, one asynchronous request each; a generation number drops the answers of an older search.
// Listings are bounded: at most kMostPorts port folders per server and kMostFilesPerPort files each.

#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "core/HttpJob.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/sessions/FinderTexts.h"
#include "mainwindow/sessions/ServerRequests.h"
#include "mainwindow/sessions/ServersHost.h"
#include "mainwindow/shell/WindowShell.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

void GameServers::OnRefreshPressed()
{
    LAST_STEP("MainController.OnRefreshPressed");
    RefreshSessions();
}

// Empties the list at once but leaves the asking to AskSessions after a short delay, so that
// several presses in a row cause one search.
void GameServers::RefreshSessions()
{
    LAST_STEP("MainController.RefreshSessions");
    if (ui.SessionList) {
        ui.SessionList->clear();
        FitSessionColumns();
    }
    current.reset();
    if (urls.isEmpty()) {
        SessionStatus(FinderTexts::NoServers());
        return;
    }
    SessionStatus(FinderTexts::Looking(urls.size()));
    // A call is already waiting and will serve this refresh too.
    if (asking)
        return;
    asking = true;
    host.Shell().Later(times.askDelayMs, this, &GameServers::AskSessions);
}

void GameServers::AskSessions()
{
    LAST_STEP("MainController.AskSessions");
    // Cleared before the early return below; otherwise a later refresh would wait for a call that
    // never comes.
    asking = false;
    // FillServers may have emptied the list during the delay.
    if (urls.isEmpty())
        return;
    // Raised before the first FindGet, which stamps each entry with it.
    findGen++;
    findJobs.clear();
    findHeld.clear();
    findCount = 0;
    if (ui.SessionList)
        ui.SessionList->clear();
    current.reset();
    for (int i = 0; i < urls.size(); ++i) {
        // A server without an entry in `alive` is unknown, which differs from false: old marks go
        // until its new answer is in.
        alive.remove(ServerBase(i));
        FindEntry entry;
        entry.server = i;
        FindGet(ServerBase(i) + QStringLiteral("gameport/"), entry);
    }
    RepaintLights();
    AskLobbyList();
}

// Sends one request of the search. `findJobs` remembers what was asked, under the job's address,
// and `findHeld` keeps the job alive until the answer.
void GameServers::FindGet(const QString& url, const FindEntry& entry)
{
    LAST_STEP("MainController.FindGet");
    auto job = std::make_shared<HttpJob>();
    HttpJob* id = job.get();
    connect(id, &HttpJob::ContentReceived, this,
        [this](HttpJob* answered, const QString&, int status, const QByteArray& body) {
            OnFindContent(answered, status, body);
        });
    connect(id, &HttpJob::Error, this, [this](HttpJob* failed) { OnFindError(failed); });
    FindEntry sent = entry;
    // Stamped here, so callers building an entry need not set the generation.
    sent.gen = findGen;
    // Both maps are filled before Send, so that the handlers and the catch below find the entry.
    findJobs.insert(id, sent);
    findHeld.insert(id, job);
    job->SetReplyLimit(
        entry.kind == FindEntry::Cfg ? ServerRequests::kMostSessionFile : ServerRequests::kMostReply);
    try {
        job->Send("GET", url, times.findTimeoutS);
    } catch (const std::exception&) {
        findJobs.remove(id);
        findHeld.remove(id);
        if (entry.kind == FindEntry::List)
            MarkServer(ServerBase(entry.server), false);
        // The failed request may have been the last one open, so the end of the search is checked
        // here as well.
        FindDone();
    }
}

// Takes a request out of both maps, so it is handled once. False means an unknown job or one of an
// older search; the caller then drops the answer.
bool GameServers::TakeFindEntry(HttpJob* job, FindEntry& entry)
{
    const auto found = findJobs.constFind(job);
    if (found == findJobs.constEnd())
        return false;
    // Copied first, since erasing ends the iterator's life.
    entry = *found;
    findJobs.erase(found);
    findHeld.remove(job);
    return entry.gen == findGen;
}

void GameServers::OnFindContent(HttpJob* job, int status, const QByteArray& body)
{
    LAST_STEP("MainController.OnFindContent");
    FindEntry entry;
    // The server list may have been refilled while the request was out, so the index is checked
    // again.
    if (!TakeFindEntry(job, entry) || entry.server < 0 || entry.server >= urls.size())
        return;
    const QString base = ServerBase(entry.server);
    // Any status but 200 on the listing, a 404 for example, marks the server as not answering.
    if (entry.kind == FindEntry::List)
        MarkServer(base, status == 200);
    // The follow-up requests must be entered before FindDone, which would otherwise see nothing
    // open and report the end too early.
    if (status == 200)
        FindNext(entry, base, QString::fromUtf8(body));
    FindDone();
}

// Goes one level down: a listing leads to its port folders, a folder to its session files, and a
// file becomes a row. The caps allow one server 1 + 256 + 256 * 16 = 4353 requests in a search.
void GameServers::FindNext(const FindEntry& entry, const QString& base, const QString& body)
{
    const QString folder = base + QStringLiteral("gameport/");
    if (entry.kind == FindEntry::List) {
        const QStringList ports = Net::Links(body, Net::PortLinkPattern()).mid(0, ServerRequests::kMostPorts);
        for (const QString& port : ports) {
            FindEntry next;
            next.kind = FindEntry::Port;
            next.port = port;
            next.server = entry.server;
            FindGet(folder + port + QLatin1Char('/'), next);
        }
        return;
    }
    if (entry.kind == FindEntry::Port) {
        const QStringList files
            = Net::Links(body, Net::SessionLinkPattern()).mid(0, ServerRequests::kMostFilesPerPort);
        for (const QString& file : files) {
            FindEntry next;
            next.kind = FindEntry::Cfg;
            next.port = entry.port;
            next.file = file;
            next.server = entry.server;
            FindGet(folder + entry.port + QLatin1Char('/') + file, next);
        }
        return;
    }
    // What remains is a session file, whose body describes the game.
    AddSessionRow(NetSessionPtr::create(
        Net::ParseSession(names.value(entry.server), base, entry.port, entry.file, body)));
}

void GameServers::OnFindError(HttpJob* job)
{
    LAST_STEP("MainController.OnFindError");
    FindEntry entry;
    if (!TakeFindEntry(job, entry))
        return;
    // Only a failed listing turns the light; a port folder or file that fails costs just its rows.
    if (entry.kind == FindEntry::List && entry.server >= 0 && entry.server < urls.size())
        MarkServer(ServerBase(entry.server), false);
    FindDone();
}

void GameServers::AddSessionRow(const NetSessionPtr& session)
{
    LAST_STEP("MainController.AddSessionRow");
    if (ui.SessionList) {
        const QStringList texts{ShownGame(session->GameName), ServerRequests::Shown(session->ServerName),
            session->PlacesText(), session->Players, ServerRequests::Shown(session->Started)};
        auto* row = new QTreeWidgetItem(texts);
        // The row carries its session, which SelectedSession reads back when the row is chosen.
        row->setData(0, Qt::UserRole, QVariant::fromValue(session));
        ui.SessionList->addTopLevelItem(row);
        FitSessionColumns(texts);
    }
    findCount++;
    SessionStatus(FinderTexts::SoFar(findCount));
}

// A lobby's hint reads whole, and so does a heading in a large font.
void GameServers::FitSessionColumns(const QStringList& row)
{
    ListBox* list = ui.SessionList;
    const QFontMetrics cells(list->font(), list);
    const QFontMetrics headings = list->header()->fontMetrics();
    // With a style margin of 2 this is 2 * (2 + 1) + 4 = 10 pixels.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 4;
    bool grew = false;
    // Columns 0 and 3 are left out because they share the remaining width.
    for (const int column : {1, 2, 4}) {
        const int needed = margins
            + std::max(cells.horizontalAdvance(row.value(column)),
                headings.horizontalAdvance(list->Heading(column)));
        // Fit stands before "||" on purpose: the other way round, growth in column 1 would skip
        // fitting columns 2 and 4.
        grew = sessionColumns.Fit(column, needed) || grew;
    }
    if (grew)
        list->SetColumnWidths(sessionColumns.Text());
}

void GameServers::OnSessionColumnDragged(int column, int width)
{
    LAST_STEP("MainController.OnSessionColumnDragged");
    sessionColumns.Dragged(column, width);
}

// Called after each finished request; it reports the result only when no request of the present
// search is open.
void GameServers::FindDone()
{
    LAST_STEP("MainController.FindDone");
    for (const FindEntry& entry : std::as_const(findJobs)) {
        if (entry.gen == findGen)
            return;
    }
    qsizetype silent = 0;
    for (int i = 0; i < urls.size(); ++i) {
        const auto mark = alive.constFind(ServerBase(i));
        // Only servers marked false count as silent; those without a mark do not.
        if (mark != alive.constEnd() && !*mark)
            silent++;
    }
    SessionStatus(FinderTexts::Done(findCount, silent));
}
