/*
 * Stands in for the window a LobbyClient talks to. The client's calls land in the overrides, which
 * either answer from public fields a test sets beforehand or append to lists and counters it reads
 * afterwards. Requests take one path: SendJob unpacks the form body into a LobbySent, and Sent
 * picks those of one action. The LobbyFixture functions build the JSON replies with which a test
 * can answer a kept request. Two hooks, `duringQuestion` and `duringRoad`, let a test act while
 * the client is still inside a call.
 */
#pragma once

// A lobby host that answers from plain data and records what the lobby client did, for the lobby
// tests. Requests are kept (or, with `network` on, really sent); a test answers a kept one by raising
// its job's signal.

#include "core/HttpJob.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobby/LobbyHost.h"
#include "mainwindow/sessions/SessionSeek.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace LobbyFixture {

using Json = nlohmann::ordered_json;

inline Json Member(int slot, const char* member, const char* name, bool you = false)
{
    // The flags are the numbers 0 and 1, not JSON booleans. Each inner pair starts with a string,
    // which is what makes the library build an object here and not an array of arrays.
    return {{"slot", slot}, {"member", member}, {"local", 0}, {"name", name}, {"ready", 0}, {"confirmed", 0},
        {"controller", "Pad 1"}, {"host", 0}, {"build", 339}, {"you", you ? 1 : 0}};
}

// A lobby of two members, the first this computer's when `youFirst`.
inline Json State(bool youFirst = false)
{
    // State(true) sets `you` to 1 for m1 only; m2 keeps 0 either way. With the default neither
    // member is this computer's.
    return {{"title", "Speedball 2"}, {"game", "Speedball 2 (ECS)"}, {"server_name", "Oslo"}, {"players", 2},
        {"slots", Json::array({Member(1, "m1", "ABC", youFirst), Member(2, "m2", "XYZ")})}};
}

inline QByteArray Body(const Json& reply)
{
    // dump() gives compact UTF-8 and throws when a string in the reply is not valid UTF-8.
    return QByteArray::fromStdString(reply.dump());
}

} // namespace LobbyFixture

struct LobbySent {
    // The same job `hold` owns, so the pointer stays valid for as long as this record or a copy of
    // it exists.
    HttpJob* job = nullptr;
    std::shared_ptr<HttpJob> hold; // answered by hand, a job is not kept alive by the network layer
    QString url;
    QByteArray authorization;
    QList<QPair<QString, QString>> fields;

    // The first field of that name wins. A missing field gives an empty string, just as a field
    // sent empty does.
    QString Field(const QString& name) const
    {
        for (const auto& field : fields) {
            if (field.first == name)
                return field.second;
        }
        return {};
    }
    QString Action() const { return Field(QStringLiteral("action")); }
};

// The fields of a packed form body, in order.
inline QList<QPair<QString, QString>> LobbyFormFields(const QByteArray& body)
{
    QList<QPair<QString, QString>> fields;
    if (!body.startsWith("p="))
        return fields;
    // The whole form travels as one URL-safe Base64 value: "p=YT0x" decodes to "a=1" and gives the
    // single field a with the value 1.
    const QByteArray form = QByteArray::fromBase64(body.mid(2), QByteArray::Base64UrlEncoding);
    // Splitting an empty array still yields one empty part, which would be listed as a field with
    // no name.
    if (form.isEmpty())
        return fields;
    // Split first and percent-decode after, so that an encoded & or = inside a value does not cut
    // it. A plus sign stays a plus sign.
    for (const QByteArray& part : form.split('&')) {
        // Only the first = separates name and value: "a=b=c" gives a with the value "b=c".
        const qsizetype eq = part.indexOf('=');
        fields.append(
            {QUrl::fromPercentEncoding(part.left(eq)), QUrl::fromPercentEncoding(part.mid(eq + 1))});
    }
    return fields;
}

// A client is handed a plain pointer to its host, so the host has to outlive it: declare it before
// the client, as members are destroyed in reverse order.
class LobbyFakeHost : public LobbyHost {
public:
    LobbyFakeHost()
    {
        // Every fake starts with the same device id. A test with several clients overwrites it to
        // make them different devices, or on purpose the same one.
        prefs.insert(QStringLiteral("device_id"), QStringLiteral("0123456789abcdef0123456789abcdef"));
        game = CatGamePtr::create();
        game->ConfigID = 7;
        game->Name = QStringLiteral("Speedball 2");
        game->FileName = QStringLiteral("Speedball 2 (ECS).fs-uae");
        game->Folder = QStringLiteral("multi/");
    }

    // The fallback is used only for a key that is absent; a value stored empty comes back empty.
    QString Pref(const QString& key, const QString& fallback) override { return prefs.value(key, fallback); }
    void SetPref(const QString& key, const QString& value) override { prefs.insert(key, value); }
    QString DataFolder() override { return folder.path(); }
    QString Ticket() override { return ticket; }
    // Follows from the ticket, so a test signs the user in or out by setting `ticket` alone.
    bool SignedIn() override { return !ticket.isEmpty(); }
    QString HostVisibility() override { return QStringLiteral("friends"); }
    void SendJob(HttpJob& job, const QString& url, const QByteArray& body, int timeoutSeconds) override
    {
        LobbySent one;
        one.job = &job;
        // The job must already be owned by a shared_ptr, otherwise shared_from_this throws.
        one.hold = job.shared_from_this();
        one.url = url;
        for (const auto& header : job.Headers) {
            if (header.first == "Authorization")
                one.authorization = header.second;
        }
        one.fields = LobbyFormFields(body);
        // Recorded before anything is sent, and whether or not `network` is on, so what the send
        // sets off finds the request already listed.
        sent.append(one);
        if (network) {
            job.SetRequestContent(body, "application/x-www-form-urlencoded");
            job.Send("POST", url, timeoutSeconds);
        }
    }

    Page Mode() override { return mode; }
    void SetMode(Page page) override
    {
        // A set to the page already shown counts too, while a test that assigns `mode` directly
        // leaves the counter alone.
        mode = page;
        ++modeSets;
    }
    void ShowStatus(const QString& text) override { status.append(text); }
    void ShowStatusHere(const QString& text) override { status.append(text); }
    void Tell(const QString& message) override { told.append(message); }
    bool Ask(const QString& message, const QString&, const QString&) override
    {
        // The hook runs before `answer` is read, so it can change the answer as well as let
        // something happen while the question is open.
        asked.append(message);
        if (duringQuestion)
            duringQuestion();
        return answer;
    }
    void AlertUser() override { ++alerts; }
    void UpdateTagLock() override { ++tagLocks; }
    void FocusNameTag() override { ++nameTagFocus; }
    bool Busy() override { return busy; }
    bool EmuBusy() override { return emuBusy; }
    void EnableActionButton() override { actionEnabled = true; }
    void DisableActionButton() override { actionEnabled = false; }

    void SyncLobbyArea() override { ++syncs; }
    void ShowRoom(const LobbyView& view) override
    {
        // Only the latest view is kept; `views` tells how many there were.
        room = view;
        ++views;
    }
    void AddChatLine(const QString& line) override { chat.append(line); }
    void ClearChat() override { chat.clear(); }
    void FillSlotMenu(const QList<LobbySeatItem>& items) override { seats = items; }
    QString SlotMenuTag() override { return slotTag; }

    CatGamePtr CurrentGame() override { return game; }
    bool CatalogueLoaded() override { return true; }
    // Looks in `catalogue` only, which starts empty: the current `game` is not found unless the
    // test adds it there too. No match gives a null pointer.
    CatGamePtr FindGame(const QString& fileName) override
    {
        for (const CatGamePtr& g : catalogue) {
            if (g->FileName.compare(fileName, Qt::CaseInsensitive) == 0)
                return g;
        }
        return {};
    }
    bool BlockMissingGame(const CatGamePtr&) override { return false; }
    void ShowGame(const CatGamePtr& shown) override { shownGames.append(shown); }
    QString ShowName(const QString& name) override { return name; }
    // Cuts the seven characters of ".fs-uae": "Speedball 2 (ECS).fs-uae" becomes "Speedball 2
    // (ECS)", the `game` of the fixture's State. The file name must be at least that long.
    QString ConfigBase(const CatGamePtr& g) override { return g->FileName.chopped(7); }
    bool CachedConfig(const CatGamePtr& g, QString& text) override
    {
        // Without an entry `text` is left untouched; an entry with an empty text still counts as
        // cached.
        if (!pageConfigs.contains(g->ConfigID))
            return false;
        text = pageConfigs.value(g->ConfigID);
        return true;
    }
    // Only notes the id. The text turns up in CachedConfig once the test puts it into
    // `pageConfigs`.
    void FetchConfig(const CatGamePtr& g) override { fetched.append(g->ConfigID); }
    QStringList MissingFiles(const QString& configText) override
    {
        // A configuration text with the word "needs" in it lacks one file; any other lacks none.
        return configText.contains(QStringLiteral("needs")) ? QStringList{QStringLiteral("Disk 2.adf")}
                                                            : QStringList();
    }
    bool IsStreamerClient() override { return false; }
    int GameMaxOf(const CatGamePtr&) override { return 2; }
    int GameHotseatOf(const CatGamePtr&) override { return 0; }
    int LobbySeatsFor(const CatGamePtr&) override { return 2; }
    LobbySeatFacts SeatFacts(const CatGamePtr&) override { return facts; }

    QString NameTag() override { return nameTag; }
    QString LobbyDevice() override { return device; }
    bool ControllerChosen() override { return !device.isEmpty(); }
    void SelectSavedController() override { ++savedControllerPicks; }
    QString SelectedSlot() override { return selectedSlot; }
    qint64 SelectedState() override { return 0; }
    void SelectPlayers(int players) override { playersSelected = players; }
    QStringList ServerNames() override { return {QStringLiteral("Oslo")}; }
    QStringList ServerUrls() override { return serverUrls; }
    void CheckServerHealth(const QString& base) override { healthChecks.append(base); }
    bool HasStreamCheck() override { return true; }
    bool StreamCheck() override { return streamCheck; }
    void SetStreamCheck(bool on) override { streamCheck = on; }
    bool StreamCheckRecent() override { return false; }

    // The roads answer what the test set; each call is recorded with the polls' state during it.
    bool HostLobbyGame(int players, bool broadcast, QString& port) override
    {
        // The call is listed first, then the hook runs, and only then are `hostThrows`, `hostPort`
        // and `hostCreates` read, so the hook can still change the outcome. A throw leaves `port`
        // as it was; a refusal by `hostCreates` still fills it.
        hosted.append({players, broadcast});
        if (duringRoad)
            duringRoad();
        if (hostThrows)
            throw std::runtime_error("hosting failed");
        port = hostPort;
        return hostCreates;
    }
    bool JoinLobbyGame(const NetSessionPtr& session, const QString& slot, const QString& controller,
        const QStringList& lines) override
    {
        joined.append({session, slot, controller, lines});
        if (duringRoad)
            duringRoad();
        return joinStarts;
    }
    QString SelectedController() override { return QStringLiteral("Keyboard"); }
    int FetchPlayerFile(const FSUAE::PlayerFiles::Request& request) override
    {
        playerFiles.append(request);
        return -1;
    }
    void SessionAt(const QString& server, const QString& serverName, const QString& port,
        std::function<void(NetSessionPtr)> found) override
    {
        // The record takes its own copy of the callback before the move below empties the
        // parameter, so a test can call it by hand from `seeks`.
        seeks.append({server, serverName, port, found});
        if (network)
            seek.SessionAt(server, serverName, port, std::move(found));
    }
    void RefreshSessions() override { ++refreshes; }

    // The fields of the requests whose action is this one.
    QList<LobbySent> Sent(const QString& action) const
    {
        // The copies share their jobs with `sent` and keep the order of sending, so a test can
        // answer a request straight from this list.
        QList<LobbySent> found;
        for (const LobbySent& one : sent) {
            if (one.Action() == action)
                found.append(one);
        }
        return found;
    }

    QHash<QString, QString> prefs;
    QTemporaryDir folder;
    QString ticket;
    bool network = false;
    QList<LobbySent> sent;
    Page mode = Page::Host;
    int modeSets = 0;
    QStringList status;
    QStringList told;
    QStringList asked;
    bool answer = true;
    std::function<void()> duringQuestion;
    int alerts = 0;
    int tagLocks = 0;
    int nameTagFocus = 0;
    bool busy = false;
    int syncs = 0;
    LobbyView room;
    int views = 0;
    QStringList chat;
    QList<LobbySeatItem> seats;
    QString slotTag;
    CatGamePtr game;
    QList<CatGamePtr> catalogue;
    QList<CatGamePtr> shownGames;
    QHash<qint64, QString> pageConfigs;
    QList<qint64> fetched;
    LobbySeatFacts facts;
    QString nameTag = QStringLiteral("ABC");
    QString device = QStringLiteral("Pad 1");
    int savedControllerPicks = 0;
    QString selectedSlot = QStringLiteral("1");
    // Stays -1 until the client selects a number of players.
    int playersSelected = -1;
    QStringList serverUrls{QStringLiteral("http://127.0.0.1:9/")};
    QStringList healthChecks;
    bool streamCheck = false;

    bool emuBusy = false;
    bool actionEnabled = true;
    struct Hosted {
        int players = 0;
        bool broadcast = false;
    };
    QList<Hosted> hosted;
    bool hostCreates = true;
    bool hostThrows = false;
    QString hostPort = QStringLiteral("25100");
    struct Joined {
        NetSessionPtr session;
        QString slot;
        QString controller;
        QStringList lines;
    };
    QList<Joined> joined;
    bool joinStarts = true;
    // Shared by both roads, HostLobbyGame and JoinLobbyGame; a test using both has to tell them
    // apart by `hosted` and `joined`.
    std::function<void()> duringRoad;
    QList<FSUAE::PlayerFiles::Request> playerFiles;
    struct Seek {
        QString server;
        QString serverName;
        QString port;
        std::function<void(NetSessionPtr)> found;
    };
    QList<Seek> seeks;
    SessionSeek seek; // with `network` on, the game servers are really asked
    int refreshes = 0;
};
