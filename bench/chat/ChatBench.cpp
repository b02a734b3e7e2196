// Speed of the global chat on the Friends page (DejaVu Sans 9, a 600 by 400 list): a poll of 200 new
// 300-character messages taken into a full chat (the oldest dropped, every row rebuilt), a rebuild at a
// new width, and a full list of rows painted, each to stay under its bound (50, 50 and 8 ms). The
// flood bench takes 20,000 messages in 100 polls and reports what is held then against after 200.

#include "FriendsFakeHost.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/social/ChatPanel.h"
#include "mainwindow/social/Friends.h"

#include "WindowBenchMain.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

std::unique_ptr<FriendsFakeHost> host;
std::unique_ptr<Friends> page;
qint64 nextId = 1;

// A poll's worth of messages: words of varied length, now and then one too long for a row.
Json Poll(int count, int length)
{
    Json records = Json::array();
    for (int n = 0; n < count; ++n, ++nextId) {
        std::string text;
        for (int word = 0; int(text.size()) < length; ++word)
            text += (word % 17 == 16 ? std::string(60, 'w') : std::string(3 + word % 7, 'a' + word % 26))
                + " ";
        text.resize(std::size_t(length));
        records.push_back({{"id", nextId}, {"login", std::string("p") + std::to_string(n % 9)},
            {"name", std::string("Player ") + std::to_string(n % 9)}, {"text", text},
            {"ts", 1'700'000'000 + nextId}});
    }
    return records;
}

ChatPanel& Chat()
{
    return page->Chat();
}

ListBox* List()
{
    return page->Controls().FrChatList;
}

double ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

void BM_TakePollIntoFullChat(benchmark::State& state)
{
    Chat().AddChat(Poll(200, 300));
    for (auto _ : state)
        Chat().AddChat(Poll(200, 300));
    state.counters["rows"] = double(List()->RowCount());
}

void BM_RebuildAtNewWidth(benchmark::State& state)
{
    Chat().AddChat(Poll(200, 300));
    int width = 600;
    for (auto _ : state) {
        width = width == 600 ? 640 : 600;
        List()->resize(width, 400);
        Chat().RebuildChat();
    }
    state.counters["rows"] = double(List()->RowCount());
}

void BM_PaintFullList(benchmark::State& state)
{
    Chat().AddChat(Poll(200, 300));
    QImage image(List()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        List()->render(&image);
}

void BM_FloodHeldAfterTwentyThousand(benchmark::State& state)
{
    for (auto _ : state) {
        Chat().ReloadChat();
        Chat().AddChat(Poll(200, 300));
        const double rowsAt200 = List()->RowCount();
        const double kbAt200 = ResidentKb();
        for (int poll = 0; poll < 100; ++poll)
            Chat().AddChat(Poll(200, 300));
        state.counters["rows_after_200"] = rowsAt200;
        state.counters["rows_after_20000"] = double(List()->RowCount());
        state.counters["messages_after_20000"] = double(Chat().Messages().Messages().size());
        state.counters["rss_growth_kb"] = ResidentKb() - kbAt200;
    }
}

BENCHMARK(BM_TakePollIntoFullChat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildAtNewWidth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFullList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodHeldAfterTwentyThousand)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    return RunWindowBenchmarks(
        argc, argv,
        [&folder] {
            LocalDB::UseProgramFolderForTest(folder.path());
            Prefs::ResetForTest();
            host = std::make_unique<FriendsFakeHost>();
            host->signedIn = true;
            host->shell.SetCurrentPage(Page::Friends);
            page = std::make_unique<Friends>(*host);
            page->SyncFriendsArea();
            // No poll reaches out: the benches hand the chat its records.
            host->signedIn = false;
            List()->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
            Friends::FrPut(List(), 10, 10, 600, 400);
            host->window.show();
            return page->Built();
        },
        [] {
            page.reset();
            host.reset();
        });
}
