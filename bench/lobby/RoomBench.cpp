// Speed of the lobby room: one poll of a full lobby drawn into the room (rows, texts, buttons), a
// repaint of the room at 1280x800, and a chat line added to an empty chat and to one that holds its
// 1,000 lines (the same cost). The poll and the repaint have to stay under 8 ms.

#include "RoomFakeHost.h"
#include "RoomLobbyHost.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"

#include "WindowBenchMain.h"

#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// These four refer to each other: the client points to lobbyHost, the room holds on to roomHost
// and the client, and lobbyHost points back to the room. Main therefore builds them in this order
// and drops them in reverse.
std::unique_ptr<RoomLobbyHost> lobbyHost;
std::unique_ptr<LobbyClient> client;
std::unique_ptr<RoomFakeHost> roomHost;
std::unique_ptr<LobbyRoom> room;

// Builds the state as a JSON object, not as bytes, since reading a reply is not measured here. It
// has 11 entries, nine seats and two spectators, which the setup in main counts again as rows.
Json FullState()
{
    Json entries = Json::array();
    for (int seat = 1; seat <= 9; ++seat) {
        // Seats pair up by member: seat 4 belongs to member 2, is local, is named "P4" and has the
        // owner "P2".
        const int member = (seat + 1) / 2;
        entries.push_back({{"slot", seat}, {"member", std::string("member-") + std::to_string(member)},
            {"local", seat % 2 == 0 ? 1 : 0}, {"name", std::string("P") + std::to_string(seat)},
            {"ready", seat % 2}, {"confirmed", 0}, {"controller", "Gamepad F310"},
            {"you", member == 1 ? 1 : 0}, {"host", member == 1 ? 1 : 0}, {"geo", "Oslo, Norway"},
            {"build", 339}, {"owner", std::string("P") + std::to_string(member)}});
    }
    for (int spectator = 20; spectator < 22; ++spectator)
        entries.push_back({{"slot", 0}, {"member", std::string("member-") + std::to_string(spectator)},
            {"local", 0}, {"name", std::string("S") + std::to_string(spectator)}, {"ready", 0},
            {"confirmed", 0}, {"spectator", 1}, {"controller", ""}, {"you", 0}, {"host", 0}, {"build", 339}});
    return {{"server_name", "Oslo"}, {"server", "http://127.0.0.1:9/"}, {"host", 1}, {"connections", 7},
        {"game", "Speedball 2 (ECS)"}, {"title", "Speedball 2"}, {"players", 9}, {"game_max", 9},
        {"slots", entries}, {"reserved", Json::array()}, {"countdown", 6.5}};
}

// Applies the same full state in each iteration. The state is built before the loop, so only the
// client's work and the room's drawing of it are timed.
void BM_RoomPollFullLobby(benchmark::State& state)
{
    const Json full = FullState();
    for (auto _ : state)
        client->ApplyLobbyState(full, true);
    state.counters["rows"] = double(room->List()->RowCount());
}

void BM_RoomRepaint1280x800(benchmark::State& state)
{
    for (auto _ : state) {
        // Grabbing renders the widget into a pixmap at once, without waiting for the screen. The
        // conversion to an image is part of the measured time.
        QImage image = roomHost->content.grab().toImage();
        benchmark::DoNotOptimize(image);
    }
}

// The room is shared by the benchmarks, so the chat is cleared first and then filled with the
// wanted number of lines before the timing starts.
void AddLines(benchmark::State& state, int kept)
{
    room->ClearChat();
    const QString line = QStringLiteral("12:00  P1:  A line of chat about the next game");
    for (int i = 0; i < kept; ++i)
        room->AddChatLine(line);
    for (auto _ : state)
        room->AddChatLine(line);
    state.counters["blocks"] = double(room->Chat()->blockCount());
}

void BM_ChatLineToEmptyChat(benchmark::State& state)
{
    AddLines(state, 0);
}
void BM_ChatLineToFullChat(benchmark::State& state)
{
    AddLines(state, 1'000);
}

BENCHMARK(BM_RoomPollFullLobby)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomRepaint1280x800)->Unit(benchmark::kMillisecond);
// The count is fixed because each iteration leaves a line behind: a number chosen by the library
// could fill the "empty" chat far beyond 1,000 lines and measure something else.
BENCHMARK(BM_ChatLineToEmptyChat)->Unit(benchmark::kMicrosecond)->Iterations(1'000);
BENCHMARK(BM_ChatLineToFullChat)->Unit(benchmark::kMicrosecond)->Iterations(1'000);

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(
        argc, argv,
        [] {
            lobbyHost = std::make_unique<RoomLobbyHost>();
            client = std::make_unique<LobbyClient>(lobbyHost.get());
            roomHost = std::make_unique<RoomFakeHost>();
            roomHost->content.resize(1280, 800);
            // The list ends at 1264 across and 760 down, so it lies inside the 1280x800 content.
            roomHost->listRect = QRect(300, 160, 964, 600);
            room = std::make_unique<LobbyRoom>(*roomHost, *client);
            // Set only now, as the room needs the client and the client needs this host. It comes
            // before the lobby opens, so that the states applied later reach the room.
            lobbyHost->room = room.get();
            roomHost->content.show();
            client->OpenLobby(9, false, 0);
            const LobbySent create = lobbyHost->sent.value(0);
            emit create.job->ContentReceived(
                create.job, create.url, 200, R"({"key":"k","member":"member-1","id":"L1"})");
            client->ApplyLobbyState(FullState(), true);
            // The 11 rows are the nine seats and two spectators of FullState. Any other number
            // means the state did not reach the list, and the setup reports failure.
            return client->HasKey() && room->List()->RowCount() == 11;
        },
        [] {
            room.reset();
            roomHost.reset();
            client.reset();
            lobbyHost.reset();
        });
}
