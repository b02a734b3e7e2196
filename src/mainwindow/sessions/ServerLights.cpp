// The server lights of the Join page and of the lobby room: green when a server answered the last time
// it was asked, red when it did not, grey while nothing is known; and the health check that asks one
// server.

#include "mainwindow/sessions/ServerLights.h"
#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "appearance/Theme.h"
#include "core/HttpJob.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/sessions/ServerRequests.h"
#include "mainwindow/sessions/ServersHost.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kRowHeight = 16;
constexpr int kLight = 10;

} // namespace

namespace ServerLights {

// An unset value means not asked yet, which must stay apart from a plain "no": one is grey, the
// other red.
QColor Colour(std::optional<bool> answered)
{
    if (!answered)
        return QColor(0x8A, 0x8A, 0x8A);
    return *answered ? QColor(0x2E, 0xBD, 0x4E) : QColor(0xE0, 0x40, 0x2F);
}

void Draw(QPainter& g, int x, int y, const QColor& colour)
{
    // Without save and restore the missing pen would stay on the painter, and the names
    // OnServerHealthPaint draws next would not show.
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawEllipse(QRect(x, y, kLight, kLight));
    g.restore();
}

QString LobbyText(std::optional<bool> answered)
{
    if (!answered)
        return QStringLiteral("Game server: checking...");
    return *answered ? QStringLiteral("Game server: live") : QStringLiteral("Game server: not answering");
}

} // namespace ServerLights

void GameServers::MarkServer(const QString& base, bool answered)
{
    LAST_STEP("MainController.MarkServer");
    // A newer answer replaces the older one. The key is the base address as given, so lookups must
    // use the same spelling.
    alive.insert(base, answered);
    RepaintLights();
}

std::optional<bool> GameServers::ServerAnswered(const QString& base) const
{
    const auto mark = alive.constFind(base);
    // A server without an entry was not asked yet, or its first answer is still due.
    if (mark == alive.constEnd())
        return std::nullopt;
    return *mark;
}

QColor GameServers::ServerLight(const QString& base) const
{
    return ServerLights::Colour(ServerAnswered(base));
}

void GameServers::RepaintLights()
{
    // update() only queues a repaint, so several marks in a row may end in one paint. The signal
    // goes out even without a bar.
    if (ui.ServerHealthBar)
        ui.ServerHealthBar->update();
    emit lightsChanged();
}

// Asks one server without waiting and marks it when the reply, an error or a failed send comes in.
// Two maps with the job as key carry the state: one holds the job, the other the address it asked.
void GameServers::CheckServerHealth(const QString& base)
{
    LAST_STEP("MainController.CheckServerHealth");
    if (base.isEmpty())
        return;
    // One check per address at a time; a second call during a running check adds nothing.
    for (const QString& asked : std::as_const(healthBases)) {
        if (asked == base)
            return;
    }
    auto job = std::make_shared<HttpJob>();
    HttpJob* id = job.get();
    const auto finish = [this](HttpJob* done, bool answered) {
        // The entry also serves as a guard: once it is gone, a second signal from the same job
        // changes nothing.
        const auto found = healthBases.constFind(done);
        if (found == healthBases.constEnd())
            return;
        // Copied out, because erasing the entry ends the string it refers to.
        const QString checked = *found;
        healthBases.erase(found);
        healthJobs.remove(done);
        MarkServer(checked, answered);
    };
    // Only status 200 counts as answered; a reply such as 404 turns the light red.
    connect(id, &HttpJob::ContentReceived, this,
        [finish](HttpJob* done, const QString&, int status) { finish(done, status == 200); });
    connect(id, &HttpJob::Error, this, [finish](HttpJob* done) { finish(done, false); });
    // Both entries are made before Send, so that finish can find the job whenever its signal
    // arrives.
    healthJobs.insert(id, job);
    healthBases.insert(id, base);
    job->SetReplyLimit(ServerRequests::kMostReply);
    try {
        job->Send("GET", base + QStringLiteral("gameport/"), times.healthTimeoutS);
    } catch (const std::exception&) {
        // A send that throws is cleared here, or the leftover address would block later checks of
        // this server.
        healthBases.remove(id);
        healthJobs.remove(id);
        MarkServer(base, false);
    }
}

void GameServers::SizeHealthBar()
{
    LAST_STEP("MainController.SizeHealthBar");
    Canvas* bar = ui.ServerHealthBar;
    ListBox* list = ui.SessionList;
    if (!bar || !list)
        return;
    // The bar ends at the list's right edge, or 4 pixels before the streamer box when that is in
    // use, and is at least 100 wide.
    int right = list->x() + list->width();
    if (ui.StreamerCheck && host.IsStreamerClient())
        right = ui.StreamerCheck->x() - 4;
    const int width = std::max(100, right - bar->x());
    if (width != bar->width()) {
        bar->resize(width, bar->height());
        bar->update();
    }
}

// Lays out lights and names from left to right, starting a new row when the next name does not
// fit.
void GameServers::OnServerHealthPaint(Canvas* canvas, QPainter& g)
{
    LAST_STEP("MainController.OnServerHealthPaint");
    g.fillRect(canvas->rect(), Theme::Bg());
    QFont font = Theme::FamilyOn(g.font());
    font.setPointSize(11);
    g.setFont(font);
    g.setPen(Theme::Ink());
    const QFontMetrics metrics(font);
    int x = 2;
    int y = 0;
    for (int i = 0; i < urls.size(); ++i) {
        const QString name = names.value(i);
        // 14 pixels for the light and its space, then 12 of gap after the name.
        const int cell = metrics.horizontalAdvance(name) + 26;
        // The gap may hang over the edge, hence the 12 taken off: at x 200 a name 80 wide ends at
        // 294 and fits a width of 300. The first name of a row never wraps; it is shortened
        // instead.
        if (x > 2 && x + cell - 12 > canvas->width()) {
            x = 2;
            y += kRowHeight;
        }
        // A row may stick out by 2 pixels, so a height of 30 still holds two rows of 16. Servers
        // beyond the last row are not drawn.
        if (y + kRowHeight > canvas->height() + 2)
            break;
        // 3 pixels down centres the 10-pixel light in its 16-pixel row.
        ServerLights::Draw(g, x, y + 3, ServerLight(ServerBase(i)));
        const int room = std::max(0, canvas->width() - x - 14);
        g.drawText(x + 14, y + (metrics.ascent() + kRowHeight) / 2 - 1,
            metrics.elidedText(name, Qt::ElideRight, room));
        x += cell;
    }
}
