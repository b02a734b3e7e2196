// The Friends page in the whole window against the stand-in's social service with three members: the
// prompt signed out; signed in, the lists, the selection following a person, the friend and request
// actions with their questions, the invitation notice, availability and own settings reaching the
// service, joining a friend's lobby from the notice, and inviting from the lobby room.

#include "FriendsFakeHost.h"
#include "MainTextFit.h"
#include "SocialActions.h"
#include "appearance/AmigaCheck.h"
#include "appearance/FitLabel.h"
#include "core/Net.h"
#include "core/Prefs.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/menus/MainMenus.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/social/ChatModel.h"
#include "mainwindow/social/Friends.h"
#include "mainwindow/social/SocialClient.h"
#include "support/FsuaeFolder.h"
#include "support/OpenedLinks.h"
#include "support/ShellFixture.h"
#include "support/TextFitCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidgetItem>

#include <nlohmann/json.hpp>

#include <vector>

#include <gtest/gtest.h>

namespace friends_window_test {

using Json = nlohmann::json;

// Presses the button whose caption begins with `caption` in the next modal window that shows one.
void AnswerNextModal(const QString& caption)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, caption] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            return;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->text().startsWith(caption)) {
                poll->stop();
                poll->deleteLater();
                button->click();
                return;
            }
        }
    });
    poll->start(20);
}

QStringList Rows(const ListBox* list)
{
    QStringList rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        rows.append(list->topLevelItem(row)->text(0));
    return rows;
}

QString Picked(const ListBox* list)
{
    const QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->text(0) : QString();
}

void Pick(ListBox* list, const QString& text)
{
    const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->setCurrentItem(found.first());
}

class FriendsWindow : public testing::Test {
protected:
    FriendsWindow()
    {
        fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        Twitch::ResetForTest();
        MainController::times.startupTwitch = 1;
        GameServers::times.askDelayMs = 1;
        savedSocial = SocialClient::times;
        SocialClient::times.soonMs = 1;
        SocialClient::times.friendsPageMs = 60;
        SocialClient::times.elsewhereMs = 120;
        LobbyClient::times = {};
        LobbyClient::times.firstTick = 10;
        LobbyClient::times.tick = 100;
        Broadcast::times.second = 20;
    }

    ~FriendsWindow() override
    {
        shell.window.reset();
        SocialClient::times = savedSocial;
        GameServers::times = {};
        LobbyClient::times = {};
        Broadcast::times = {};
        Twitch::ResetForTest();
        Net::ReleaseKept();
    }

    void Open()
    {
        shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\nnametag=ABC\n"
            + "twitch_client_id=cid\ntwitch_auth_base=" + shell.standIn.Base().toUtf8() + "\n");
        CatalogueFixture catalogue = SmallCatalogue();
        catalogue.Statement(QStringLiteral(
            "CREATE TABLE servers (server_id INTEGER PRIMARY KEY, name TEXT NOT NULL, url TEXT NOT NULL, "
            "is_active INTEGER NOT NULL DEFAULT 1, is_test INTEGER NOT NULL DEFAULT 0, sort_order INTEGER "
            "NOT NULL DEFAULT 0)"));
        catalogue.Statement(QStringLiteral("INSERT INTO servers VALUES (1, 'One', '%1/s1/', 1, 0, 1)")
                                .arg(shell.standIn.Base()));
        shell.WriteStarter(catalogue);
        shell.OpenShown(QSize(1600, 1000));
        ASSERT_TRUE(shell.WaitUntilStarted());
    }

    MainController& C() const { return shell.Controller(); }
    const FriendsControls& Ui() const { return C().Social().Controls(); }

    bool Control(const Json& op, const char* what = "social") const
    {
        int status = 0;
        Net::SendSync("POST", shell.standIn.Url(QStringLiteral("/__standin/") + QLatin1String(what)),
            QByteArray::fromStdString(op.dump()), "application/json", {}, 100, status);
        return status == 200;
    }

    // Signs in as a run before this one did: the stand-in knows the tokens `twitch.ini` keeps.
    void SignedInBefore()
    {
        Prefs::Write(QString::fromLatin1(Twitch::AuthBaseKey), shell.standIn.Base());
        ASSERT_TRUE(Control({{"op", "polls"}, {"polls", {"tokens"}}}, "twitch"));
        Twitch::Started started;
        ASSERT_EQ(Twitch::StartSignIn(QStringLiteral("cid"), QString(), started), QString());
        QString message;
        ASSERT_EQ(Twitch::PollSignIn(QStringLiteral("cid"), QString(), message), 1);
        Twitch::ResetForTest();
    }

    // Signed in from before, with the service holding only these members and no lobby: opens the
    // window on the Friends page once the sign-in has been checked.
    void OpenFriendsPageWith(const std::vector<Json>& members)
    {
        ASSERT_NO_FATAL_FAILURE(SignedInBefore());
        ASSERT_TRUE(Control({{"op", "reset"}}));
        ASSERT_TRUE(Control({{"op", "reset"}}, "lobby"));
        for (const Json& member : members)
            ASSERT_TRUE(Control(member));
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
        C().SetMode(Page::Friends);
    }

    // A lobby another player opened on the stand-in's lobby service under that name tag; its id.
    QString FriendsLobby(const QString& hostTag = QStringLiteral("BOB")) const
    {
        int status = 0;
        const QByteArray body = Net::FormBody(
            {"action", "create", "name", hostTag, "game", "Zorbix", "server", shell.standIn.Base() + "/s1/",
                "server_name", "One", "players", "2", "device", QString(32, QLatin1Char('b'))});
        const QByteArray reply = Net::SendSync("POST", shell.standIn.Url(QStringLiteral("/api/lobby.php")),
            body, "application/x-www-form-urlencoded", {}, 100, status);
        return QString::fromStdString(Json::parse(reply.toStdString(), nullptr, false).value("id", ""));
    }

    QList<QStringList> Actions() const { return SocialActions(shell.standIn); }
    bool ActionsReach(qsizetype count) const
    {
        return shell.WaitFor([&] { return Actions().size() >= count; });
    }
    // The stand-in's social service's answer to a control operation; an empty object for none.
    Json SocialControl(const Json& op) const
    {
        int status = 0;
        const QByteArray reply = Net::SendSync("POST", shell.standIn.Url(QStringLiteral("/__standin/social")),
            QByteArray::fromStdString(op.dump()), "application/json", {}, 100, status);
        const Json answer = Json::parse(reply.toStdString(), nullptr, false);
        return answer.is_object() ? answer : Json::object();
    }
    // What the stand-in's social service holds.
    Json SocialState() const { return SocialControl({{"op", "state"}}); }
    // The stand-in's last poll's field.
    QString LastPoll(const char* field) const
    {
        const Json state = SocialState();
        const Json poll = state.is_object() ? state.value("last_poll", Json()) : Json();
        return poll.is_object() ? QString::fromStdString(poll.value(field, "")) : QString();
    }

    static void SaveShot(QWidget* window, const QString& name)
    {
        const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
        QDir().mkpath(folder);
        EXPECT_TRUE(window->grab().toImage().save(folder + QLatin1Char('/') + name));
    }

    // The requests the stand-in was sent to this path.
    qsizetype RequestsTo(const QString& path) const
    {
        const QList<StandInRequest> all = shell.standIn.Requests();
        return std::count_if(
            all.cbegin(), all.cend(), [&](const StandInRequest& r) { return r.path == path; });
    }

    FsuaeFolder fsuae;
    ShellFixture shell;
    SocialClient::Times savedSocial;
    OpenedLinks links;
};

TEST_F(FriendsWindow, SignedOutThePageShowsOnlyItsTitleAndThePrompt)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    C().SetMode(Page::Friends);
    const FriendsControls& ui = Ui();
    ASSERT_EQ(ui.All.size(), 36);
    for (QWidget* control : ui.All)
        EXPECT_EQ(
            control->isVisible(), control == ui.FrTitle || control == ui.FrSignIn || control == ui.FrSignInB)
            << control->metaObject()->className();
}

// A second press while the person confirms the first code keeps that code: no new code, no second
// browser page, and the first code's polling signs in.
TEST_F(FriendsWindow, TheSignInButtonDoesNothingWhileASignInIsUnderWay)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    C().SetMode(Page::Friends);
    QPushButton* button = Ui().FrSignInB;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(Twitch::IsSigningIn());
    const QString status = C().Shell().StatusText();
    ASSERT_TRUE(status.startsWith(QStringLiteral("Twitch opened in your browser"))) << status.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(RequestsTo(QStringLiteral("/oauth2/device")), 1);
    EXPECT_EQ(links.opened.size(), 1);
    EXPECT_EQ(C().Shell().StatusText(), status);
    ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
    EXPECT_EQ(RequestsTo(QStringLiteral("/oauth2/device")), 1);
}

TEST_F(FriendsWindow, ThreeMembersTheirActionsInvitationsAndAFriendsLobby)
{
    ASSERT_NO_FATAL_FAILURE(OpenFriendsPageWith({
        {{"op", "member"}, {"login", "ann"}, {"name", "Ann"}, {"friend", true}, {"seen", 600}},
        {{"op", "member"}, {"login", "bob"}, {"name", "<b>Bob</b>"}, {"friend", true}, {"online", true},
            {"status", "Playing Lotus"}},
        {{"op", "member"}, {"login", "cy"}, {"name", "Cy"}, {"online", true}, {"available", true},
            {"game", "Pang"}},
    }));
    const FriendsControls& ui = Ui();
    ASSERT_TRUE(shell.WaitFor([&] { return Rows(ui.FrList).size() == 3; }));
    EXPECT_EQ(Rows(ui.FrList),
        (QStringList{"\u25CF  \u2605 Cy  (not a friend)", "\u25CF  <b>Bob</b>", "\u25CB  Ann"}));
    EXPECT_EQ(Rows(ui.FrAvailList), (QStringList{"Cy  \u00B7  Pang"}));

    // Every control of the page stands above the status line, in a large window too.
    const QRect status = C().Shell().StatusLabel()->geometry();
    for (QWidget* control : ui.All) {
        if (control->isVisible()) {
            EXPECT_LT(control->geometry().bottom(), status.top()) << control->metaObject()->className();
        }
    }
    // Its texts fit, or end in "…" with the whole text as a tooltip, in a large and a small window.
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
        ASSERT_TRUE(shell.Resize(size));
        ASSERT_TRUE(shell.WaitFor([&] { return !C().Layout()->ResizeWaiting(); }));
        EXPECT_EQ(TextFit::CutOff(C().Shell().Win()), QStringList()) << size.width();
    }
    SaveShot(C().Shell().Win(), QStringLiteral("friends-page.png"));

    // Ann comes online: her row moves up and stays picked.
    Pick(ui.FrList, "\u25CB  Ann");
    ASSERT_TRUE(Control({{"op", "member"}, {"login", "ann"}, {"online", true}}));
    ASSERT_TRUE(shell.WaitFor([&] { return Rows(ui.FrList).value(1) == QStringLiteral("\u25CF  Ann"); }));
    EXPECT_EQ(Picked(ui.FrList), "\u25CF  Ann");

    // Add by name, then cancel the request; a request from Cy declined, another accepted.
    ui.FrAddBox->setText(" Cy ");
    QTest::keyClick(ui.FrAddBox, Qt::Key_Return);
    ASSERT_TRUE(shell.WaitFor([&] { return Rows(ui.FrReqList) == QStringList{"Waiting for Cy to accept"}; }));
    Pick(ui.FrReqList, "Waiting for Cy to accept");
    QTest::mouseClick(ui.FrDeclineB, Qt::LeftButton);
    ASSERT_TRUE(
        shell.WaitFor([&] { return Rows(ui.FrReqList) == QStringList{"No invites or friend requests"}; }));
    ASSERT_TRUE(Control({{"op", "request"}, {"login", "cy"}}));
    ASSERT_TRUE(shell.WaitFor([&] { return Rows(ui.FrReqList) == QStringList{"Friend request from Cy"}; }));
    Pick(ui.FrReqList, "Friend request from Cy");
    QTest::mouseClick(ui.FrDeclineB, Qt::LeftButton);
    ASSERT_TRUE(ActionsReach(3));
    ASSERT_TRUE(Control({{"op", "request"}, {"login", "cy"}}));
    ASSERT_TRUE(shell.WaitFor([&] { return Rows(ui.FrReqList) == QStringList{"Friend request from Cy"}; }));
    Pick(ui.FrReqList, "Friend request from Cy");
    QTest::mouseClick(ui.FrAcceptB, Qt::LeftButton);
    ASSERT_TRUE(
        shell.WaitFor([&] { return Rows(ui.FrList).value(0) == QStringLiteral("\u25CF  \u2605 Cy"); }));

    // An invitation raises the notice; the inviter's markup shows as written; Later hides it.
    ASSERT_TRUE(Control({{"op", "invite"}, {"login", "bob"}, {"lobby", "nowhere"}, {"game", "Lotus"}}));
    ASSERT_TRUE(shell.WaitFor([&] { return C().Social().ToastInvite() > 0; }));
    EXPECT_EQ(C().Social().ToastLabel()->text(), "<b>Bob</b> invites you to Lotus");
    EXPECT_EQ(C().Social().ToastLabel()->textFormat(), Qt::PlainText);
    QTest::mouseClick(C().Social().ToastLater(), Qt::LeftButton);
    EXPECT_FALSE(C().Social().ToastLabel()->isVisible());
    EXPECT_EQ(C().Shell().StatusText(), "The invite stays on the Friends tab for a while.");

    // Availability and own settings reach the service with their fields in order.
    QTest::mouseClick(ui.FrAvailCheck, Qt::LeftButton);
    ASSERT_TRUE(shell.WaitFor([&] { return LastPoll("avail") == QStringLiteral("*"); }));
    const qsizetype before = Actions().size();
    ASSERT_EQ(before, 4);
    ui.FrVisPop->setCurrentIndex(1);
    ASSERT_TRUE(ActionsReach(before + 1));
    EXPECT_EQ(Actions().last(),
        (QStringList{"action=settings", "visibility=everyone", "show_game=1", "invites=1"}));

    // Unfriend and block, each after its question.
    Pick(ui.FrList, "\u25CF  <b>Bob</b>");
    AnswerNextModal(QStringLiteral("Unfriend"));
    QTest::mouseClick(ui.FrUnfriendB, Qt::LeftButton);
    ASSERT_TRUE(ActionsReach(before + 2));
    ASSERT_TRUE(
        shell.WaitFor([&] { return !Rows(ui.FrList).contains(QStringLiteral("\u25CF  <b>Bob</b>")); }));
    Pick(ui.FrList, "\u25CF  Ann");
    AnswerNextModal(QStringLiteral("Block"));
    QTest::mouseClick(ui.FrBlockB, Qt::LeftButton);
    ASSERT_TRUE(ActionsReach(before + 3));
    const QList<QStringList> sent = Actions();
    EXPECT_EQ(sent.mid(0, 4),
        (QList<QStringList>{{"action=add", "name=Cy"}, {"action=unfriend", "login=cy"},
            {"action=decline", "login=cy"}, {"action=accept", "login=cy"}}));
    EXPECT_EQ(sent.mid(before, 3),
        (QList<QStringList>{{"action=settings", "visibility=everyone", "show_game=1", "invites=1"},
            {"action=unfriend", "login=bob"}, {"action=block", "login=ann"}}));

    // Join on the invitation to a lobby that is open no more: the next listing ends the wait and says
    // so, also once the search has counted what is open; the invitation, which led nowhere, stays.
    Pick(ui.FrReqList, "<b>Bob</b> invite for Lotus");
    QTest::mouseClick(ui.FrAcceptB, Qt::LeftButton);
    EXPECT_EQ(C().Mode(), Page::Join);
    EXPECT_EQ(C().Servers().PendingLobbyJoin(), "nowhere");
    ASSERT_TRUE(shell.WaitFor([&] { return C().Servers().PendingLobbyJoin().isEmpty(); }));
    EXPECT_FALSE(C().Lobby().InLobby());
    ASSERT_TRUE(shell.WaitFor([&] {
        return C().Shell().StatusText()
            == "That lobby is not open any more. No open games right now. Host one on the Host a game tab.";
    })) << qPrintable(C().Shell().StatusText());
    EXPECT_EQ(Actions().size(), before + 3) << "no invite_done for a lobby not entered";
    EXPECT_TRUE(Rows(ui.FrReqList).contains("<b>Bob</b> invite for Lotus"));

    // Join on a notice ends in the friend's lobby room, and answers the invitation once there.
    const QString lobby = FriendsLobby();
    ASSERT_FALSE(lobby.isEmpty());
    ASSERT_TRUE(
        Control({{"op", "invite"}, {"login", "cy"}, {"lobby", lobby.toStdString()}, {"game", "Zorbix"}}));
    ASSERT_TRUE(shell.WaitFor([&] { return C().Social().ToastLabel()->isVisible(); }));
    QTest::mouseClick(C().Social().ToastJoin(), Qt::LeftButton);
    ASSERT_TRUE(shell.WaitFor(
        [&] { return C().Lobby().InLobby() && C().Room().RoomBuilt() && C().Lobby().State(); }));
    EXPECT_EQ(C().Lobby().LobbyId(), lobby);
    EXPECT_EQ(C().Mode(), Page::Join);
    ASSERT_TRUE(ActionsReach(before + 4));
    EXPECT_EQ(Actions().value(before + 3).value(0), "action=invite_done");

    // The room's invite button offers the online friend and invites them into this lobby.
    AnswerNextModal(QStringLiteral("\u2605 Cy"));
    QTest::mouseClick(C().Room().Button(QStringLiteral("Invite friend...")), Qt::LeftButton);
    ASSERT_TRUE(ActionsReach(before + 5));
    const QStringList invite = Actions().value(before + 4);
    EXPECT_EQ(invite.mid(0, 3), (QStringList{"action=invite", "logins=cy", "lobby=" + lobby}));
    EXPECT_EQ(invite.value(3), "game=Zorbix");
    EXPECT_EQ(invite.value(4), "server=One");
    // The inviter is told it went out, and the word stays while the lobby's state keeps coming.
    ASSERT_TRUE(shell.WaitFor([&] { return C().Shell().StatusText() == QStringLiteral("Invite sent."); }))
        << qPrintable(C().Shell().StatusText());
    const qsizetype polled = RequestsTo(QStringLiteral("/api/lobby.php"));
    ASSERT_TRUE(shell.WaitFor([&] { return RequestsTo(QStringLiteral("/api/lobby.php")) >= polled + 3; }));
    EXPECT_EQ(C().Shell().StatusText(), QStringLiteral("Invite sent."));
    // Friends see the lobby with its title, and where to join it.
    ASSERT_TRUE(shell.WaitFor([&] { return LastPoll("status") == "In a lobby: Zorbix|" + lobby; }))
        << LastPoll("status").toStdString();
}

// An invitation into a lobby where someone already uses the person's name tag: the join is refused and
// the name tag shown, and the invitation, which did not lead into the lobby, stays unanswered on the
// Friends page for a later try.
TEST_F(FriendsWindow, ARefusedJoinKeepsTheInvitation)
{
    ASSERT_NO_FATAL_FAILURE(SignedInBefore());
    ASSERT_TRUE(Control({{"op", "reset"}}));
    ASSERT_TRUE(Control({{"op", "reset"}}, "lobby"));
    ASSERT_TRUE(
        Control({{"op", "member"}, {"login", "bob"}, {"name", "Bob"}, {"friend", true}, {"online", true}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
    const QString lobby = FriendsLobby(QStringLiteral("ABC"));
    ASSERT_FALSE(lobby.isEmpty());
    ASSERT_TRUE(
        Control({{"op", "invite"}, {"login", "bob"}, {"lobby", lobby.toStdString()}, {"game", "Zorbix"}}));
    C().SetMode(Page::Friends);
    const FriendsControls& ui = Ui();
    ASSERT_TRUE(shell.WaitFor([&] { return Rows(ui.FrReqList) == QStringList{"Bob invite for Zorbix"}; }));
    Pick(ui.FrReqList, "Bob invite for Zorbix");
    QTest::mouseClick(ui.FrAcceptB, Qt::LeftButton);
    ASSERT_TRUE(shell.WaitFor([&] { return C().Mode() == Page::Options; }))
        << qPrintable(C().Shell().StatusText());
    EXPECT_FALSE(C().Lobby().InLobby());
    EXPECT_EQ(Actions(), QList<QStringList>());
    EXPECT_EQ(SocialState()["invitations"].size(), 1u) << "the service still holds the invitation";
    C().SetMode(Page::Friends);
    EXPECT_EQ(Rows(ui.FrReqList), QStringList{"Bob invite for Zorbix"});
}

// The header counts the friends online again as the page is shown again, from any page.
TEST_F(FriendsWindow, TheHeaderKeepsItsCountWhenThePageIsShownAgain)
{
    ASSERT_NO_FATAL_FAILURE(OpenFriendsPageWith({
        {{"op", "member"}, {"login", "ann"}, {"name", "Ann"}, {"friend", true}, {"online", true}},
        {{"op", "member"}, {"login", "bob"}, {"name", "Bob"}, {"friend", true}, {"online", true}},
        {{"op", "member"}, {"login", "cy"}, {"name", "Cy"}, {"friend", true}},
    }));
    const QLabel& me = *Ui().FrMe;
    ASSERT_TRUE(shell.WaitFor([&] { return me.text().endsWith(QLatin1String("2 of 3 friends online")); }))
        << qPrintable(me.text());
    const QString counted = me.text();
    ASSERT_TRUE(counted.startsWith(QLatin1String("You: ")));
    for (const Page other : {Page::Play, Page::Join, Page::Host, Page::Options}) {
        C().SetMode(other);
        C().SetMode(Page::Friends);
        EXPECT_EQ(me.text(), counted) << int(other);
    }
}

// Friends see what the person does when it changes: "Playing" as the game starts and nothing as soon
// as it has ended, not at the next poll of the chain, twenty seconds away on the Play page.
TEST_F(FriendsWindow, FriendsSeeAGameStartAndEndAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(SignedInBefore());
    ASSERT_TRUE(Control({{"op", "reset"}}));
    SocialClient::times.elsewhereMs = 600'000;
    fsuae.SetCoreLifetime(-1);
    shell.standIn.Put("configs/single-player/Alien Breed (WHD).fs-uae", "[fs-uae]\namiga_model = A500\n");
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
    C().SetMode(Page::Play);
    ASSERT_TRUE(shell.WaitFor([&] { return LastPoll("action") == QLatin1String("poll"); }));
    EXPECT_EQ(LastPoll("status"), QString());

    ListBox& games = *C().Ui().GameList;
    for (int row = 0; row < games.RowCount(); ++row) {
        if (games.topLevelItem(row)->text(0).startsWith(QLatin1String("Alien Breed")))
            games.setCurrentItem(games.topLevelItem(row));
    }
    QTest::mouseClick(C().Ui().ActionButton, Qt::LeftButton);
    ASSERT_TRUE(shell.WaitFor([&] { return C().Running().EmuBusy(); }))
        << qPrintable(C().Shell().StatusText());
    // The guards are long for a busy machine: the start goes through FS-UAE's watch and a poll may be
    // in flight.
    ASSERT_TRUE(
        shell.WaitFor([&] { return LastPoll("status").startsWith(QLatin1String("Playing ")); }, 60'000))
        << qPrintable(LastPoll("status"));

    AnswerNextModal(QStringLiteral("Stop"));
    C().Menus().StopEmuItem()->trigger();
    ASSERT_TRUE(shell.WaitFor([&] { return !C().Running().EmuBusy(); }));
    EXPECT_TRUE(shell.WaitFor([&] { return LastPoll("status").isEmpty(); }, 60'000))
        << qPrintable(LastPoll("status"));
}

// Two copies of the program on one stand-in, each signed in as a person of its own: the window as Ann,
// a second Friends page as Bob. They become friends, see each other online, and Bob's invitation
// brings Ann into his lobby.
TEST_F(FriendsWindow, TwoPeopleSignedInBefriendEachOtherAndJoinFromAnInvitation)
{
    ASSERT_TRUE(Control({{"op", "reset"}}));
    ASSERT_TRUE(Control({{"op", "reset"}}, "lobby"));
    ASSERT_TRUE(Control({{"op", "browser"}, {"on", true}}, "twitch"));
    // The person at the browser: the activation page offers a name, and approves the one given.
    const auto approve = [&](const QString& address, const QString& name) {
        int status = 0;
        const QByteArray page = Net::SendSync("GET", address, {}, {}, {}, 100, status);
        EXPECT_TRUE(page.contains("name=\"login\"")) << page.toStdString();
        Net::SendSync("GET", address + QStringLiteral("&login=") + name, {}, {}, {}, 100, status);
        return status == 200;
    };

    // Bob signs in first, in his own copy.
    Prefs::Write(QString::fromLatin1(Twitch::AuthBaseKey), shell.standIn.Base());
    Twitch::Started started;
    ASSERT_EQ(Twitch::StartSignIn(QStringLiteral("cid"), QString(), started), QString());
    ASSERT_TRUE(approve(started.verificationUri, QStringLiteral("Bob")));
    QString message;
    ASSERT_EQ(Twitch::PollSignIn(QStringLiteral("cid"), QString(), message), 1) << message.toStdString();
    ASSERT_TRUE(
        Twitch::CheckWithServer(shell.standIn.Url(QStringLiteral("/api/")), QStringLiteral("cid"), message))
        << message.toStdString();
    FriendsFakeHost bobHost;
    bobHost.signedIn = true;
    bobHost.ticket = Twitch::Ticket();
    bobHost.name = Twitch::Name();
    bobHost.login = Twitch::Login();
    EXPECT_EQ(bobHost.login, "bob");
    Twitch::ForgetLocal();
    Twitch::ResetForTest();

    // Ann signs in through the window's Friends page.
    ASSERT_NO_FATAL_FAILURE(Open());
    C().SetMode(Page::Friends);
    QTest::mouseClick(Ui().FrSignInB, Qt::LeftButton);
    ASSERT_EQ(links.opened.size(), 1);
    ASSERT_TRUE(approve(links.opened[0], QStringLiteral("Ann")));
    ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
    EXPECT_EQ(Twitch::Name(), "Ann");
    EXPECT_NE(Twitch::Ticket(), bobHost.ticket);

    Friends bob(bobHost);
    bobHost.apply = [&](const nlohmann::ordered_json& reply) { bob.ApplySocial(reply); };
    bobHost.shell.SetCurrentPage(Page::Friends);
    bob.SyncFriendsArea();

    // Ann asks Bob; Bob accepts; each sees the other online.
    const FriendsControls& ann = Ui();
    ann.FrAddBox->setText(QStringLiteral("Bob"));
    QTest::keyClick(ann.FrAddBox, Qt::Key_Return);
    ASSERT_TRUE(shell.WaitFor([&] {
        return Rows(ann.FrReqList) == QStringList{"Waiting for Bob to accept"};
    })) << C().Shell().StatusText().toStdString();
    ASSERT_TRUE(shell.WaitFor(
        [&] { return Rows(bob.Controls().FrReqList) == QStringList{"Friend request from Ann"}; }));
    Pick(bob.Controls().FrReqList, "Friend request from Ann");
    QTest::mouseClick(bob.Controls().FrAcceptB, Qt::LeftButton);
    ASSERT_TRUE(shell.WaitFor([&] { return Rows(ann.FrList) == QStringList{"\u25CF  Bob"}; }));
    ASSERT_TRUE(shell.WaitFor([&] { return Rows(bob.Controls().FrList) == QStringList{"\u25CF  Ann"}; }));
    EXPECT_EQ(ann.FrMe->text(), "You: Ann  \u00B7  1 of 1 friends online");

    // Bob, in a lobby, invites Ann; she joins it from the notice.
    const QString lobby = FriendsLobby();
    ASSERT_FALSE(lobby.isEmpty());
    bobHost.inLobby = true;
    bobHost.invite = [&](const QString& login) {
        bob.Client().Act(QStringLiteral("invite"),
            {QStringLiteral("logins"), login, QStringLiteral("lobby"), lobby, QStringLiteral("game"),
                QStringLiteral("Zorbix"), QStringLiteral("server"), QStringLiteral("One")});
    };
    Pick(bob.Controls().FrList, "\u25CF  Ann");
    QTest::mouseClick(bob.Controls().FrInviteB, Qt::LeftButton);
    ASSERT_TRUE(shell.WaitFor([&] { return bobHost.shell.StatusText() == QStringLiteral("Invite sent."); }))
        << bobHost.shell.StatusText().toStdString();
    ASSERT_TRUE(
        shell.WaitFor([&] { return C().Social().ToastLabel() && C().Social().ToastLabel()->isVisible(); }));
    EXPECT_EQ(C().Social().ToastLabel()->text(), "Bob invites you to Zorbix");
    QTest::mouseClick(C().Social().ToastJoin(), Qt::LeftButton);
    ASSERT_TRUE(shell.WaitFor([&] { return C().Lobby().InLobby() && C().Lobby().State(); }));
    EXPECT_EQ(C().Lobby().LobbyId(), lobby);
}

// The Friends page with nobody on it yet, its chat, and the Join page with a lobby listed show their
// fixed texts whole in a small and a large window; the invitation notice leaves the chat's entry and
// Send clear. CTest runs these cases once more at twice the scale.
class TextFitFriends : public FriendsWindow {
protected:
    void OpenSignedIn()
    {
        ASSERT_NO_FATAL_FAILURE(OpenFriendsPageWith({}));
        ASSERT_TRUE(shell.WaitFor([&] { return Rows(Ui().FrList) == QStringList{"No friends yet"}; }));
    }

    bool Resize(QSize size) const
    {
        return shell.Resize(size) && shell.WaitFor([&] { return !C().Layout()->ResizeWaiting(); });
    }
};

TEST_F(TextFitFriends, TheFriendsPageItsChatAndTheJoinListAtTwoWindowSizes)
{
    ASSERT_NO_FATAL_FAILURE(OpenSignedIn());
    ASSERT_FALSE(FriendsLobby().isEmpty());
    const FriendsControls& ui = Ui();
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
        ASSERT_TRUE(Resize(size));
        C().SetMode(Page::Friends);
        ASSERT_TRUE(ui.FrChatHint->isVisible());
        EXPECT_EQ(MainNotWhole(C()) + TextFit::CutCells(ui.FrList) + TextFit::CutCells(ui.FrAvailList)
                + TextFit::CutCells(ui.FrReqList),
            QStringList())
            << size.width();
        C().SetMode(Page::Join);
        ListBox* sessions = C().Ui().SessionList;
        ASSERT_TRUE(shell.WaitFor([&] { return sessions->RowCount() == 1; })) << size.width();
        EXPECT_EQ(MainNotWhole(C()) + TextFit::CutCells(sessions), QStringList()) << size.width();
    }
    SaveShot(C().Shell().Win(), QStringLiteral("join-list-with-a-lobby.png"));
    C().SetMode(Page::Friends);
    SaveShot(C().Shell().Win(), QStringLiteral("friends-page-nobody-yet.png"));
}

// On small screens the chat's note and the hint over its entry read whole, and a name that the
// friends list cuts short shows whole as its cell's tooltip.
TEST_F(TextFitFriends, SmallScreensShowTheChatNoteTheHintAndCutNamesWhole)
{
    ASSERT_NO_FATAL_FAILURE(OpenSignedIn());
    ASSERT_TRUE(Control({{"op", "demo"}}));
    const FriendsControls& ui = Ui();
    const auto vasquez = [&]() -> QTreeWidgetItem* {
        for (int row = 0; row < ui.FrList->topLevelItemCount(); ++row) {
            if (ui.FrList->topLevelItem(row)->text(0).contains(QLatin1String("Vasquez")))
                return ui.FrList->topLevelItem(row);
        }
        return nullptr;
    };
    ASSERT_TRUE(shell.WaitFor([&] { return vasquez() != nullptr; }));
    ListBox* chat = ui.FrChatList;
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        ASSERT_TRUE(Resize(size));
        C().SetMode(Page::Friends);
        ASSERT_TRUE(ui.FrChatHint->isVisible());
        const auto* hint = qobject_cast<const FitLabel*>(ui.FrChatHint.data());
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->Shown(), hint->text()) << size.width();

        // The note, in italics, within the room of the cell that shows it: the message column's, or the
        // whole row's from the first column.
        ASSERT_TRUE(shell.WaitFor([&] { return chat->RowCount() > 0; }));
        ASSERT_EQ(chat->topLevelItem(0)->text(2), Chat::NoteRow());
        const int column = chat->topLevelItem(0)->text(0).isEmpty() ? 2 : 0;
        QFont italic = chat->font();
        italic.setItalic(true);
        const int margin = chat->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, chat) + 1;
        EXPECT_LE(QFontMetrics(italic, chat).horizontalAdvance(Chat::NoteRow()) + 2 * margin,
            chat->visualRect(chat->model()->index(0, column)).width())
            << size.width();

        // Pointing at the name shows it whole.
        QTreeWidgetItem* row = vasquez();
        ASSERT_TRUE(row);
        const QPoint at(ui.FrList->header()->sectionViewportPosition(0) + ui.FrList->columnWidth(0) / 2,
            ui.FrList->visualItemRect(row).center().y());
        QHelpEvent help(QEvent::ToolTip, at, ui.FrList->viewport()->mapToGlobal(at));
        QApplication::sendEvent(ui.FrList->viewport(), &help);
        EXPECT_TRUE(shell.WaitFor([] { return QToolTip::isVisible(); })) << size.width();
        EXPECT_EQ(QToolTip::text(), row->text(0)) << size.width();
        QToolTip::hideText();
    }
}

// With friends and others online, in the small windows: the fuller check (MainEveryCut) on the
// Friends page, its list rows and chat's entry too.
TEST_F(TextFitFriends, TheFriendsPageWithMembersInSmallWindows)
{
    ASSERT_NO_FATAL_FAILURE(OpenFriendsPageWith({
        {{"op", "member"}, {"login", "ripley"}, {"name", "Ripley"}, {"friend", true}, {"online", true},
            {"status", "Playing Sid Meier's Civilization"}},
        {{"op", "member"}, {"login", "vasquez"}, {"name", "Vasquez"}, {"online", true}, {"available", true},
            {"game", "Indiana Jones and the Fate of Atlantis"}},
    }));
    ASSERT_TRUE(shell.WaitFor([&] { return Rows(Ui().FrList).size() == 2; }));
    ASSERT_TRUE(MainWindowSize(shell, QSize(1920, 1080)));
    const QHash<const QPushButton*, QString> captions = TextFit::Captions(C().Shell().Win());
    for (const QSize size : SmallWindows()) {
        ASSERT_TRUE(MainWindowSize(shell, size));
        const QString name = QStringLiteral("friends-page-%1x%2").arg(size.width()).arg(size.height());
        EXPECT_EQ(MainEveryCut(C(), captions, name), QStringList()) << name.toStdString();
    }
}

TEST_F(TextFitFriends, TheInvitationNoticeLeavesTheChatEntryAndSendClear)
{
    ASSERT_NO_FATAL_FAILURE(OpenSignedIn());
    const FriendsControls& ui = Ui();
    // Shown on the Friends page, and shown on another page before the Friends page is.
    for (const Page before : {Page::Friends, Page::Play}) {
        for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
            ASSERT_TRUE(Resize(size));
            C().SetMode(before);
            C().Social().ShowInviteToast(
                1, QStringLiteral("Bob"), QStringLiteral("Lotus"), QStringLiteral("L1"));
            C().SetMode(Page::Friends);
            const QWidget* notice = C().Shell().Control(Ctl::ToastBg);
            ASSERT_TRUE(notice && notice->isVisible());
            for (const QWidget* control :
                {static_cast<QWidget*>(ui.FrChatBox), static_cast<QWidget*>(ui.FrChatSend)}) {
                ASSERT_TRUE(control->isVisible());
                ASSERT_EQ(control->parentWidget(), notice->parentWidget());
                EXPECT_FALSE(notice->geometry().intersects(control->geometry()))
                    << size.width() << " " << control->metaObject()->className() << " " << int(before);
            }
            // Nor does it hide the status line.
            EXPECT_FALSE(notice->geometry().intersects(C().Shell().StatusLabel()->geometry()))
                << size.width();
        }
    }
    SaveShot(C().Shell().Win(), QStringLiteral("friends-invitation.png"));
}

// On the Friends page the notice takes room only where it stands: the columns under it end above it,
// the global chat's list with its newest line and scroll bar in sight and the status box whole, in the
// small windows; the fuller check finds nothing over anything else.
TEST_F(TextFitFriends, TheInvitationNoticeLeavesTheChatListAndTheStatusBoxInSight)
{
    ASSERT_NO_FATAL_FAILURE(OpenFriendsPageWith({
        {{"op", "member"}, {"login", "ripley"}, {"name", "Ripley"}, {"friend", true}, {"online", true}},
    }));
    const FriendsControls& ui = Ui();
    const qint64 last = SocialControl({{"op", "chat_flood"}, {"count", 60}}).value("last", 0LL);
    ListBox& chat = *ui.FrChatList;
    const auto newest = [&]() -> QTreeWidgetItem* {
        const int rows = chat.topLevelItemCount();
        return rows > 0 ? chat.topLevelItem(rows - 1) : nullptr;
    };
    const QString lastLine = QStringLiteral("message %1 of the flood").arg(last);
    ASSERT_TRUE(shell.WaitFor([&] { return newest() && newest()->text(2) == lastLine; }));
    ASSERT_TRUE(MainWindowSize(shell, QSize(1920, 1080)));
    const QHash<const QPushButton*, QString> captions = TextFit::Captions(C().Shell().Win());
    for (const QSize size : SmallWindows()) {
        ASSERT_TRUE(MainWindowSize(shell, size));
        C().SetMode(Page::Friends);
        C().Social().ShowInviteToast(
            4, QStringLiteral("Ripley"), QStringLiteral("Sid Meier's Civilization"), QStringLiteral("L4"));
        QApplication::processEvents();
        const QWidget* notice = C().Shell().Control(Ctl::ToastBg);
        ASSERT_TRUE(notice && notice->isVisible());
        const QString name = QStringLiteral("friends-invitation-%1x%2").arg(size.width()).arg(size.height());
        for (const QWidget* control : {static_cast<QWidget*>(&chat), static_cast<QWidget*>(ui.FrAvailPop),
                 static_cast<QWidget*>(ui.FrChatBox), static_cast<QWidget*>(ui.FrChatSend)}) {
            ASSERT_TRUE(control->isVisible()) << name.toStdString();
            EXPECT_FALSE(notice->geometry().intersects(control->geometry()))
                << name.toStdString() << ": " << control->metaObject()->className();
        }
        // The newest line shows whole in the list's view.
        EXPECT_TRUE(chat.viewport()->rect().contains(chat.visualItemRect(newest()))) << name.toStdString();
        EXPECT_EQ(MainEveryCut(C(), captions, name), QStringList()) << name.toStdString();
        C().Social().HideToast();
    }
}

TEST_F(TextFitFriends, TheInvitationNoticeCoversNoControlOfTheGamePages)
{
    ASSERT_NO_FATAL_FAILURE(OpenSignedIn());
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        ASSERT_TRUE(Resize(size));
        for (const Page page : {Page::Play, Page::Host, Page::Join}) {
            C().SetMode(page);
            const QRect start = C().Ui().ActionButton->geometry();
            C().Social().ShowInviteToast(
                3, QStringLiteral("Bob"), QStringLiteral("Lotus"), QStringLiteral("L3"));
            const QWidget* notice = C().Shell().Control(Ctl::ToastBg);
            ASSERT_TRUE(notice && notice->isVisible());
            // In the room its column gave up.
            for (const QWidget* control :
                notice->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!control->isVisible() || control == notice)
                    continue;
                EXPECT_FALSE(notice->geometry().intersects(control->geometry()))
                    << size.width() << ", page " << int(page) << ": " << control->metaObject()->className()
                    << " \"" << control->property("text").toString().toStdString() << "\" at " << control->x()
                    << "," << control->y();
            }
            if (page == Page::Play && size.width() == 1280)
                SaveShot(C().Shell().Win(), QStringLiteral("invitation-above-the-start-area.png"));
            // Answered, it gives the start area back its place.
            QTest::mouseClick(C().Social().ToastLater(), Qt::LeftButton);
            EXPECT_EQ(C().Ui().ActionButton->geometry(), start) << size.width();
        }
    }
}

TEST_F(TextFitFriends, ALongInvitationShowsAllItsWords)
{
    ASSERT_NO_FATAL_FAILURE(OpenSignedIn());
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
        ASSERT_TRUE(Resize(size));
        C().SetMode(Page::Play);
        C().Social().ShowInviteToast(2, QStringLiteral("Maximilian Alexander von Hohenstein"),
            QStringLiteral("Indiana Jones and the Fate of Atlantis: The Graphic Adventure (CD32 Edition)"),
            QStringLiteral("L2"));
        const QLabel* words = C().Social().ToastLabel();
        ASSERT_TRUE(words && words->isVisible());
        QStringList cut;
        TextFit::CheckLabel(words, cut);
        EXPECT_EQ(cut, QStringList()) << size.width();
        // The buttons stand under the words, on the panel.
        const QRect panel = C().Shell().Control(Ctl::ToastBg)->rect();
        for (const QWidget* button : {static_cast<QWidget*>(C().Social().ToastJoin()),
                 static_cast<QWidget*>(C().Social().ToastLater())}) {
            EXPECT_GT(button->y(), words->geometry().bottom()) << size.width();
            EXPECT_TRUE(panel.contains(button->geometry())) << size.width();
        }
        EXPECT_TRUE(panel.contains(words->geometry())) << size.width();
    }
}

} // namespace friends_window_test
