// Speed of a lobby reply on its way to the room's view: the bytes read and checked, the state applied
// (seats, rows, texts, seat pop-up, chat lines). A full lobby: nine seats with members and their
// further players, and two spectators. A poll with no chat or twenty new lines has to stay well under
// a millisecond; the first state after joining, with 500 earlier lines, under 20 ms.

#include "LobbyFakeHost.h"
#include "mainwindow/lobby/LobbyReply.h"

#include "WindowBenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// The client keeps a raw pointer to the host, so the host is made first and dropped last. Both
// live from the setup in main to its teardown, and the benchmarks in between share them.
std::unique_ptr<LobbyFakeHost> host;
std::unique_ptr<LobbyClient> client;

// Builds one row of the reply. Slot 0 marks a spectator, and a local entry is a further player of
// a member, with an owner added: Entry(2, 1, true) is named "P1x" and owned by "P1".
Json Entry(int slot, int member, bool local)
{
    const std::string name = std::string("P") + std::to_string(member) + (local ? "x" : "");
    Json e{{"slot", slot}, {"member", "member-" + std::to_string(member)}, {"local", local ? 1 : 0},
        {"name", name}, {"ready", member % 2}, {"confirmed", 0}, {"spectator", slot == 0 ? 1 : 0},
        {"controller", "Gamepad F310"}, {"you", member == 1 ? 1 : 0}, {"host", member == 1 ? 1 : 0},
        {"twitch", "tw" + std::to_string(member)}, {"geo", "Oslo, Norway"}, {"build", 339},
        {"quiet", member}};
    if (local)
        e["owner"] = std::string("P") + std::to_string(member);
    return e;
}

// Builds the whole reply as bytes, wrapped in a "state" object, so that the benchmark starts from
// the same form a server's answer has.
QByteArray Reply(int chatLines)
{
    Json entries = Json::array();
    // Two seats go to each member: seats 1 and 2 give member 1, seats 3 and 4 member 2, and seat 9
    // leaves member 5 alone. Even seats are the local further players.
    for (int seat = 1; seat <= 9; ++seat)
        entries.push_back(Entry(seat, (seat + 1) / 2, seat % 2 == 0));
    // The numbers 20 and 21 keep the spectators apart from the seated members 1 to 5.
    entries.push_back(Entry(0, 20, false));
    entries.push_back(Entry(0, 21, false));
    Json chat = Json::array();
    for (int i = 0; i < chatLines; ++i)
        chat.push_back({{"seq", 0}, {"who", std::string("P") + std::to_string(i % 9)}, {"game", 0},
            {"text", "A line of chat about the next game, number " + std::to_string(i)}, {"sys", 0},
            {"t", 1'700'000'000 + i}});
    const Json state{{"server_name", "Oslo"}, {"server", "http://127.0.0.1:9/"}, {"autostart", "full"},
        {"broadcast", 0}, {"stay", 1}, {"host", 1}, {"connections", 5}, {"launched", nullptr}, {"chat", chat},
        {"seq", 500}, {"countdown", -1}, {"closed", 0}, {"game", "Speedball 2 (ECS)"},
        {"title", "Speedball 2"}, {"players", 9}, {"game_max", 9}, {"slots", entries},
        {"reserved", Json::array()}, {"max_spectators", 2}, {"visibility", "public"}, {"locked", 0},
        {"player_seats", 9}, {"filled", 9}, {"round", 3}};
    return QByteArray::fromStdString(Json{{"state", state}}.dump());
}

// The reply is built once before the loop, so the time covers reading the bytes and applying the
// state, not making the JSON.
void Apply(benchmark::State& state, int chatLines)
{
    const QByteArray bytes = Reply(chatLines);
    for (auto _ : state) {
        const LobbyReply reply = LobbyReplyRead::Read(bytes);
        client->ApplyLobbyState(reply.state, true);
        // Emptied in each round, so that chat collected by the host does not pile up over the
        // iterations and slow the later ones.
        host->chat.clear();
    }
    state.counters["rows"] = double(host->room.rows.size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_PollNoChat(benchmark::State& state)
{
    Apply(state, 0);
}
void BM_PollTwentyLines(benchmark::State& state)
{
    Apply(state, 20);
}
void BM_FirstStateFiveHundredLines(benchmark::State& state)
{
    Apply(state, 500);
}

BENCHMARK(BM_PollNoChat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PollTwentyLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstStateFiveHundredLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(
        argc, argv,
        [] {
            host = std::make_unique<LobbyFakeHost>();
            client = std::make_unique<LobbyClient>(host.get());
            client->OpenLobby(9, false, 0);
            // Opening the lobby has put a request in the fake host's list. Its answer is delivered
            // by emitting the job's signal by hand, so no server is needed. The key in it is what
            // HasKey asks for below.
            const LobbySent create = host->sent.value(0);
            emit create.job->ContentReceived(
                create.job, create.url, 200, R"({"key":"k","member":"member-1","id":"L1"})");
            return client->HasKey();
        },
        [] {
            // The client goes first, as it still points to the host.
            client.reset();
            host.reset();
        });
}
