// Twitch and broadcasting in the window against the stand-in: the sign-in through the Twitch button
// and the sign-out, the silent check of a new run, the Host page's broadcast box and the cast of a
// broadcast game, and the streamer client joining a cast game with its OBS files and chat line.

#include "GameServerStandIn.h"
#include "MainTextFit.h"
#include "app/ChoiceWindow.h"
#include "appearance/AmigaCheck.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "core/Prefs.h"
#include "fsuae/LocalHost.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/shell/Browser.h"
#include "mainwindow/states/SavedStates.h"
#include "support/FileSizeLimit.h"
#include "support/FsuaeFolder.h"
#include "support/OpenedLinks.h"
#include "support/ShellFixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolTip>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

const QString kGame = QStringLiteral("Alien Breed (WHD)");

// Presses the button of the caption in the next choice window that opens.
QTimer* AnswerNextChoice(const QString& caption)
{
    // The timer has to be started before the click that opens the window, because a modal window
    // keeps that click from returning until it is closed. The polling then runs inside the
    // window's own event loop.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, caption] {
        auto* window = qobject_cast<ChoiceWindow*>(QApplication::activeModalWidget());
        // No modal window yet, or one of another kind: the next tick, 20 ms later, looks again.
        if (!window)
            return;
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text() == caption) {
                // Stopped before the click, so that nothing the click sets off can press a second
                // button. deleteLater leaves the timer alive until this function, which belongs to
                // its connection, has returned.
                poll->deleteLater();
                poll->stop();
                button->click();
                return;
            }
        }
    });
    poll->start(20);
    return poll;
}

// The fields of a packed form body ("p=").
QUrlQuery Unpacked(const StandInRequest& request)
{
    // The field `p` is a form of its own, in Base64 with the URL alphabet and no padding, so it is
    // decoded first and then read as a query.
    return QUrlQuery(QString::fromUtf8(QByteArray::fromBase64(request.Param(QStringLiteral("p")).toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
}

class TwitchWindow : public testing::Test {
protected:
    TwitchWindow()
    {
        fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        Twitch::ResetForTest();
        // Starts from the default times and shortens those the tests wait for. The value 3'600'000
        // puts the server watch and the streamer's automatic start far past the end of a test, so
        // that neither joins a game unasked; a test of the watch sets its own time.
        Broadcast::times = {};
        Broadcast::times.second = 20;
        Broadcast::times.streamerStatus = 100;
        Broadcast::times.castFirst = 10;
        Broadcast::times.castTick = 100;
        Broadcast::times.watchFirst = 3'600'000;
        MainController::times.startupTwitch = 1;
        MainController::times.streamerAutoStart = 3'600'000;
        GameServers::times.askDelayMs = 1;
    }

    ~TwitchWindow() override
    {
        shell.window.reset();
        FSUAE::StopLocalHost();
        Broadcast::times = {};
        GameServers::times = {};
        Twitch::ResetForTest();
        Net::ReleaseKept();
    }

    void Open(const QByteArray& settings = {})
    {
        shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\nuse_lobby=0\nnametag=ABC\n"
            + "host_server=One\ntwitch_client_id=cid\ntwitch_auth_base=" + shell.standIn.Base().toUtf8()
            + "\n" + settings);
        CatalogueFixture catalogue = SmallCatalogue();
        catalogue.Statement(QStringLiteral(
            "CREATE TABLE servers (server_id INTEGER PRIMARY KEY, name TEXT NOT NULL, url TEXT NOT NULL, "
            "is_active INTEGER NOT NULL DEFAULT 1, is_test INTEGER NOT NULL DEFAULT 0, sort_order INTEGER "
            "NOT "
            "NULL DEFAULT 0)"));
        catalogue.Statement(QStringLiteral("INSERT INTO servers VALUES (1, 'One', '%1/s1/', 1, 0, 1)")
                                .arg(shell.standIn.Base()));
        shell.WriteStarter(catalogue);
        shell.standIn.Put("configs/single-player/" + kGame + ".fs-uae", "[fs-uae]\namiga_model = A500\n");
        shell.OpenShown();
        // A failed ASSERT leaves only Open, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
        // their own test as well.
        ASSERT_TRUE(shell.WaitUntilStarted());
    }

    MainController& C() const { return shell.Controller(); }
    QString Status() const { return C().Shell().StatusText(); }

    bool Control(const nlohmann::json& op, const char* what = "twitch") const
    {
        int status = 0;
        Net::SendSync("POST", shell.standIn.Url(QStringLiteral("/__standin/") + QLatin1String(what)),
            QByteArray::fromStdString(op.dump()), "application/json", {}, 100, status);
        return status == 200;
    }

    QList<StandInRequest> To(const QString& path) const
    {
        QList<StandInRequest> found;
        for (const StandInRequest& r : shell.standIn.Requests())
            if (r.path == path)
                found.append(r);
        return found;
    }

    // The account checks the stand-in was asked.
    qsizetype Checks() const
    {
        // The address /api/ may serve other actions too, so only requests with the action `twitch`
        // are counted; each match adds 1.
        qsizetype n = 0;
        for (const StandInRequest& r : To(QStringLiteral("/api/")))
            n += r.Param(QStringLiteral("action")) == QLatin1String("twitch");
        return n;
    }

    // Signs in as a run before this one did: the stand-in knows the tokens `twitch.ini` keeps.
    // A control request to the stand-in's game servers, and its answer.
    nlohmann::json GameServer(const nlohmann::json& op) const { return GameServerControl(shell.standIn, op); }

    // Opens the window as a streamer client that writes the OBS files into the folder, turns the
    // streamer on and waits for its join.
    void StreamUntilJoined(const QString& obsFolder)
    {
        ASSERT_NO_FATAL_FAILURE(Open("streamer_client=1\nobs_folder=" + QFile::encodeName(obsFolder) + "\n"));
        // The streamer is turned on only after the account check has ended, since its requests
        // carry the ticket which that check brings.
        ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
        C().SetMode(Page::Join);
        QTest::mouseClick(C().Ui().StreamerCheck, Qt::LeftButton);
        // Waits up to 20'000 ms: the cast or the watch has to be polled and the join begun before
        // this request goes out.
        ASSERT_TRUE(shell.WaitFor([&] { return !To(QStringLiteral("/s1/join.php")).isEmpty(); }, 20'000))
            << Status().toStdString();
    }

    // Opens the window as a streamer client and turns the streamer on while there is nothing to join.
    void StreamerOnWithNothingToJoin(const QString& obsFolder)
    {
        ASSERT_NO_FATAL_FAILURE(Open("streamer_client=1\nobs_folder=" + QFile::encodeName(obsFolder) + "\n"));
        ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
        C().SetMode(Page::Join);
        QTest::mouseClick(C().Ui().StreamerCheck, Qt::LeftButton);
        // Asked right after the click without waiting, so the service's answer has to come within
        // the click.
        ASSERT_TRUE(C().Twitch().StreamerOn()) << Status().toStdString();
    }

    // Lists a ready broadcast game on the first server and announces it; its port.
    std::string CastReadyGame(const char* at)
    {
        // Both places of the two-player game are taken, so it is ready at once. An entry in
        // `taken` is a digit followed by the player's tag, as in `1ABC` for ABC.
        const nlohmann::json games = GameServer({{"op", "add"}, {"base", "/s1/"},
            {"name", kGame.toStdString()}, {"players", 2}, {"streamer", true}, {"taken", {"1ABC", "2XYZ"}}});
        // An empty port stands for failure here and below; the callers assert that it is not
        // empty.
        if (!games.is_array())
            return {};
        const std::string port = games.back()["port"];
        const std::string server = shell.standIn.Base().toStdString() + "/s1/";
        // The server is named by the same address as in the catalogue's table. Callers give each
        // cast its own `at`, which keeps two casts in one test apart.
        if (!Control({{"op", "cast"}, {"server", server}, {"port", port}, {"at", at}}))
            return {};
        return port;
    }

    QStringList Launched() const
    {
        // The fake launcher leaves one such copy of its configuration per start, so the length of
        // the list is the number of launches.
        return QDir(fsuae.FakeLog()).entryList({QStringLiteral("launcher-*.fs-uae")}, QDir::Files);
    }

    void SignedInBefore()
    {
        Prefs::Write(QString::fromLatin1(Twitch::AuthBaseKey), shell.standIn.Base());
        // A single poll answered with tokens is enough: PollSignIn returns 1 at its first call,
        // which means that the sign-in is done.
        ASSERT_TRUE(Control({{"op", "polls"}, {"polls", {"tokens"}}}));
        Twitch::Started started;
        ASSERT_EQ(Twitch::StartSignIn(QStringLiteral("cid"), QString(), started), QString());
        QString message;
        ASSERT_EQ(Twitch::PollSignIn(QStringLiteral("cid"), QString(), message), 1);
        // Clears the memory but leaves `twitch.ini`, so the window opened next finds the account
        // in the file, as a new run does.
        Twitch::ResetForTest();
    }

    static void SaveShot(QWidget* window, const QString& name)
    {
        const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
        QDir().mkpath(folder);
        // The picture is for people to look at; the test itself only checks that it could be
        // saved.
        EXPECT_TRUE(window->grab().toImage().save(folder + QLatin1Char('/') + name));
    }

    // The window with the control's tip shown over it, as a person hovering the control sees it.
    void SaveShotWithTip(QWidget* control, const QString& name) const
    {
        QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), control->toolTip(), control);
        QWidget* tip = nullptr;
        ASSERT_TRUE(shell.WaitFor([&] {
            // Qt's tip is a top-level window of a private class, so it can be found only by its
            // class name. It may appear a little later than showText returns, which is why this is
            // asked repeatedly.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->inherits("QTipLabel") && top->isVisible())
                    tip = top;
            return tip != nullptr;
        }));
        QWidget* window = C().Shell().Win();
        QImage shot = window->grab().toImage();
        QPainter g(&shot);
        const QPoint at = window->mapFromGlobal(tip->pos());
        // The tip is a window of its own and not part of the main window's picture, so it is
        // painted in. The two minimums keep it inside on the right and below: in a picture 1280
        // wide, a tip 300 wide starts at 980 at most.
        g.drawPixmap(QPoint(std::min(at.x(), shot.width() - tip->width()),
                         std::min(at.y(), shot.height() - tip->height())),
            tip->grab());
        g.end();
        QToolTip::hideText();
        const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
        QDir().mkpath(folder);
        EXPECT_TRUE(shot.save(folder + QLatin1Char('/') + name));
    }

    // The order matters at the end: members are destroyed from the last to the first, so the shell
    // is gone before the fake programs' folder.
    FsuaeFolder fsuae;
    ShellFixture shell;
    OpenedLinks links;
};

TEST_F(TwitchWindow, SignInShowsTheCodeWaitsForTwitchAndSignOutForgetsTheAccount)
{
    // The three answers are given in turn, so the sign-in has to ask three times: it must go on
    // after `pending` and after `slow_down`. The count of three token requests below rests on this
    // list.
    ASSERT_TRUE(Control({{"op", "polls"}, {"polls", {"pending", "slow_down", "tokens"}}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    QSignalSpy changed(&C().Twitch(), &Broadcast::twitchChanged);
    C().SetMode(Page::Host);
    QPushButton* button = C().Ui().TwitchButton;
    ASSERT_TRUE(button && button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("Sign in with Twitch"));

    QTest::mouseClick(button, Qt::LeftButton);
    // The click itself fetches the code and opens the address, so nothing has to be waited for
    // here.
    ASSERT_EQ(links.opened.size(), 1);
    EXPECT_TRUE(links.opened[0].startsWith(shell.standIn.Base() + QStringLiteral("/activate")));
    EXPECT_TRUE(
        Status().startsWith(QStringLiteral("Twitch opened in your browser: check the code says PELL-")))
        << Status().toStdString();
    EXPECT_EQ(button->text(), QStringLiteral("Cancel sign-in"));
    SaveShot(C().Shell().Win(), QStringLiteral("twitch-sign-in.png"));

    ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
    EXPECT_EQ(Status(), QStringLiteral("Twitch: signed in as StandIn_User. You can broadcast."));
    EXPECT_EQ(button->text(), QStringLiteral("Twitch: StandIn_User"));
    EXPECT_TRUE(C().Twitch().TwitchTicket().startsWith(QStringLiteral("ticket-")));
    EXPECT_EQ(To(QStringLiteral("/oauth2/token")).size(), 3);
    // A lower bound, because at least the start and the end of the sign-in are announced, while
    // the exact number is not a promise.
    EXPECT_GE(changed.count(), 2);
    EXPECT_TRUE(QFile::exists(Twitch::FileFor()));

    // Set up before the click, which returns only once the question has been answered; that is why
    // the status can be checked straight after it.
    AnswerNextChoice(QStringLiteral("Sign out"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Status(), QStringLiteral("Signed out of Twitch."));
    EXPECT_EQ(button->text(), QStringLiteral("Sign in with Twitch"));
    EXPECT_FALSE(QFile::exists(Twitch::FileFor()));
    EXPECT_EQ(To(QStringLiteral("/oauth2/revoke")).size(), 1);
    EXPECT_TRUE(C().Twitch().TwitchTicket().isEmpty());
}

// The Host page's texts while a Twitch sign-in waits, and once it is signed in, fit and show whole in a
// small and a large window. CTest runs these cases once more at twice the scale.
class TextFitTwitch : public TwitchWindow { };

TEST_F(TextFitTwitch, SigningInAndSignedInAtTwoWindowSizes)
{
    // The `pending` answer comes first, so one poll passes without ending the sign-in while the
    // waiting state is measured.
    ASSERT_TRUE(Control({{"op", "polls"}, {"polls", {"pending", "tokens"}}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    C().SetMode(Page::Host);
    QTest::mouseClick(C().Ui().TwitchButton, Qt::LeftButton);
    ASSERT_EQ(C().Ui().TwitchButton->text(), QStringLiteral("Cancel sign-in"));
    // The ASSERTs in this function leave only the function itself; a failure is still recorded
    // against the test.
    const auto check = [&](const char* state) {
        for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
            ASSERT_TRUE(shell.Resize(size));
            // The layout follows a change of size with a delay. Measured earlier, the texts would
            // still have the places of the size before.
            ASSERT_TRUE(shell.WaitFor([&] { return !C().Layout()->ResizeWaiting(); }));
            EXPECT_EQ(MainNotWhole(C()), QStringList()) << state << " " << size.width();
        }
    };
    check("signing in");
    ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
    check("signed in");
}

TEST_F(TwitchWindow, ACancelledSignInsPollEndsWithoutARequest)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    C().SetMode(Page::Host);
    QPushButton* button = C().Ui().TwitchButton;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(Twitch::IsSigningIn());
    // While a sign-in waits, the same button cancels it, so the second click does not start
    // another.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Status(), QStringLiteral("Twitch sign-in cancelled."));
    EXPECT_EQ(button->text(), QStringLiteral("Sign in with Twitch"));

    // The new sign-in's poll comes after the cancelled one's would have: only the new one asks.
    ASSERT_TRUE(Control({{"op", "polls"}, {"polls", {"tokens"}}}));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
    // One request in all: had the cancelled sign-in's poll still run, there would be two.
    EXPECT_EQ(To(QStringLiteral("/oauth2/token")).size(), 1);
}

TEST_F(TwitchWindow, ATokenReplyHoldingALineBreakOrAHugeTokenIsAFailedSignInThatWritesNothing)
{
    // The first two replies carry JSON escapes that become real line breaks, one in each token.
    // The third has an access token of 1 << 20, or 1,048,576, characters, which is over the length
    // limit.
    const std::string replies[] = {
        R"({"access_token":"a\nlogin=evil","refresh_token":"r","expires_in":14400})",
        R"({"access_token":"a","refresh_token":"r\r\nx","expires_in":14400})",
        R"({"access_token":")" + std::string(1 << 20, 'a') + R"(","refresh_token":"r","expires_in":14400})",
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    C().SetMode(Page::Host);
    QPushButton* button = C().Ui().TwitchButton;
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply.substr(0, 60));
        ASSERT_TRUE(Control({{"op", "polls"}, {"polls", {"tokens"}}}));
        StandInRule hostile;
        hostile.body = QByteArray::fromStdString(reply);
        // The rule answers a single token request and is then used up, so each round of the loop
        // meets its own reply and no other.
        hostile.times = 1;
        ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/oauth2/token"), hostile));
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(Twitch::IsSigningIn());
        // Waiting ends with either a success or a failure; the status, the account and the file
        // checked below tell which it was.
        ASSERT_TRUE(shell.WaitFor([] { return !Twitch::IsSigningIn(); }));
        EXPECT_EQ(
            Status(), QStringLiteral("Twitch sign-in was not completed (Twitch sent an unusable token)."));
        EXPECT_FALSE(Twitch::IsSignedIn());
        EXPECT_FALSE(QFile::exists(Twitch::FileFor()));
        EXPECT_EQ(button->text(), QStringLiteral("Sign in with Twitch"));
    }
}

// Twitch's reply names no address to confirm the code at: the status line says the sign-in cannot go
// on, no browser opens and no poll follows.
TEST_F(TwitchWindow, ASignInReplyWithoutAnAddressSaysSoAndDoesNotWait)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    StandInRule noAddress;
    // A device code and a user code are there, but no address; everything else about the reply is
    // usable.
    noAddress.body = QByteArray(R"({"device_code":"d","user_code":"PELL-1","interval":2})");
    noAddress.times = 1;
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/oauth2/device"), noAddress));
    C().SetMode(Page::Host);
    QPushButton* button = C().Ui().TwitchButton;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Status(),
        QStringLiteral("Twitch's reply has no address to confirm the code at, so the sign-in cannot go on."));
    // The test needs both: no address was opened, and the waiting state was cleared, or the button
    // would still offer to cancel.
    EXPECT_TRUE(links.opened.isEmpty());
    EXPECT_FALSE(Twitch::IsSigningIn());
    EXPECT_EQ(button->text(), QStringLiteral("Sign in with Twitch"));

    // A sign-in after it is polled alone: the one without an address left no poll behind.
    ASSERT_TRUE(Control({{"op", "polls"}, {"polls", {"tokens"}}}));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
    EXPECT_EQ(To(QStringLiteral("/oauth2/token")).size(), 1);
}

TEST_F(TwitchWindow, WithoutABrowserTheSignInShowsItsAddressAndCodeToCopy)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    QStringList tried;
    // Returning false tells the caller that no browser opened. The address is noted all the same,
    // to compare it with the one shown for copying.
    Browser::SetOpenerForTest([&tried](const QUrl& url) {
        tried.append(url.toString());
        return false;
    });
    // The opener holds a reference to `tried`, so it must not outlive this test. The guard removes
    // it even when an ASSERT leaves early, and, declared after `tried`, it runs while the list
    // still exists.
    const auto desktop = qScopeGuard([] { Browser::SetOpenerForTest({}); });
    C().SetMode(Page::Host);
    QTest::mouseClick(C().Ui().TwitchButton, Qt::LeftButton);
    ASSERT_TRUE(Twitch::IsSigningIn());
    ASSERT_EQ(tried.size(), 1);
    EXPECT_TRUE(tried[0].startsWith(shell.standIn.Base() + QStringLiteral("/activate")));
    QDialog* shown = Browser::Unopened();
    ASSERT_TRUE(shown && shown->isVisible());
    const auto* address = shown->findChild<QLineEdit*>(QStringLiteral("address"));
    const auto* code = shown->findChild<QLineEdit*>(QStringLiteral("code"));
    ASSERT_TRUE(address && code);
    // The window must show the very address that was tried, not one put together again.
    EXPECT_EQ(address->text(), tried[0]);
    EXPECT_TRUE(code->text().startsWith(QStringLiteral("PELL-")));
    EXPECT_EQ(Status(),
        QStringLiteral("No web browser could be opened: open the address shown in one, enter the code ")
            + code->text() + QStringLiteral(", then press Authorize. Waiting for Twitch..."));
    // The sign-in goes on while the person confirms the code elsewhere; once it is done, the code's
    // window has no more use and closes.
    const QPointer<QDialog> window = shown;
    ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
    // The pointer becomes null if the dialog is deleted, so a window that was hidden and one that
    // was destroyed both count as closed.
    EXPECT_TRUE(shell.WaitFor([&window] { return !window || !window->isVisible(); }));
}

TEST_F(TwitchWindow, ANewRunChecksSilentlyAndShowsAnExpiredOrBannedAccount)
{
    // A ban leaves the account signed in and its file in place, with another caption. The answer
    // 401 ends the account: the button offers a sign-in again and the file is deleted.
    const struct {
        int status; // the stand-in's answer to the account check; 0 its normal one
        bool banned;
        const char* caption;
        bool signedIn;
    } cases[] = {
        {0, false, "Twitch: StandIn_User", true},
        {0, true, "StandIn_User (banned)", true},
        {401, false, "Sign in with Twitch", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Closes the window of the case before, so that nothing of that run is still at work while
        // the next account is made.
        shell.window.reset();
        ASSERT_NO_FATAL_FAILURE(SignedInBefore());
        ASSERT_TRUE(
            Control({{"op", "account"}, {"banned", c.banned}, {"banned_until", "2031-02-03T04:05:06Z"}}));
        // Removes rules left by an earlier case. The new rule is set after SignedInBefore, so it
        // meets the window's check and not the sign-in that prepares it.
        shell.standIn.ClearRules();
        if (c.status) {
            StandInRule rule;
            rule.status = c.status;
            ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/api/"), rule));
        }
        const qsizetype checks = Checks();
        // The start-up's account check runs once the window has started, its catalogue check answered:
        // that check's status would take the account's place whenever its answer came later, as it
        // can on a loaded machine.
        MainController::times.startupTwitch = 3'600'000;
        ASSERT_NO_FATAL_FAILURE(Open());
        // Started by hand, as the timed start has been put off; the window has finished starting
        // by now, so the status is free for the account's text.
        C().Twitch().StartupTwitch();
        ASSERT_TRUE(shell.WaitFor([&] { return Checks() > checks; }));
        C().SetMode(Page::Host);
        ASSERT_TRUE(shell.WaitFor([&] {
            return C().Ui().TwitchButton->text() == QString::fromUtf8(c.caption);
        })) << C().Ui().TwitchButton->text().toStdString();
        EXPECT_EQ(Twitch::IsSignedIn(), c.signedIn);
        EXPECT_EQ(QFile::exists(Twitch::FileFor()), c.signedIn);
        if (c.banned) {
            // The ban is the one result this check puts into the status line. The service's
            // `2031-02-03T04:05:06Z` appears in the tip without its seconds, as `2031-02-03 04:05
            // UTC`.
            EXPECT_TRUE(Status().startsWith(QStringLiteral("Twitch: StandIn_User is banned on ")));
            EXPECT_TRUE(
                C().Ui().StreamCheck->toolTip().contains(QStringLiteral("(until 2031-02-03 04:05 UTC)")));
            EXPECT_FALSE(C().Ui().StreamCheck->isEnabled()) << "a sign-in is required here";
        } else {
            EXPECT_FALSE(Status().contains(QStringLiteral("Twitch"))) << "the check is quiet";
        }
    }
}

TEST_F(TwitchWindow, TheHostPagesBoxFollowsTheStreamerAndHostingABroadcastPostsTheCast)
{
    // The start-up's "close_mine" goes to the lobby service's address too, without a ticket: here it
    // always goes before the cast, as it does on a slow machine.
    MainController::times.closeLobbies = 1;
    ASSERT_NO_FATAL_FAILURE(SignedInBefore());
    // These values come back in the tip below: 12 minutes as `for 12 min`, and a line of 1 as `1
    // lobby waits`.
    ASSERT_TRUE(Control(
        {{"op", "streamer"}, {"state", "playing"}, {"game", "Zorbix"}, {"minutes", 12}, {"line", 1}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
    C().SetMode(Page::Host);
    AmigaCheck* box = C().Ui().StreamCheck;
    // The caption changes when the streamer's status is next asked for, every 100 in these tests,
    // so it has to be waited for. The change to `free` below reaches the box the same way, with no
    // click.
    ASSERT_TRUE(shell.WaitFor([&] { return box->Caption() == QStringLiteral("Broadcast (streamer busy)"); }));
    EXPECT_TRUE(box->toolTip().contains(QStringLiteral("Zorbix (for 12 min). 1 lobby waits for the stream.")))
        << box->toolTip().toStdString();
    SaveShotWithTip(box, QStringLiteral("twitch-host-broadcast.png"));

    ASSERT_TRUE(Control({{"op", "streamer"}, {"state", "free"}}));
    ASSERT_TRUE(shell.WaitFor([&] { return box->Caption() == QStringLiteral("Broadcast (streamer free)"); }));

    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->Value());
    EXPECT_EQ(Prefs::Read(QStringLiteral("broadcast"), {}), QStringLiteral("1"));
    EXPECT_EQ(C().Ui().ActionButton->text(), QStringLiteral("Host game and broadcast"));

    // Taken just before hosting, so that the one check expected after it is the one hosting makes.
    const qsizetype checks = Checks();
    const CatGamePtr game = C().Servers().GameNamed(kGame);
    ASSERT_TRUE(game);
    C().SetCurrentGame(game);
    C().Servers().HostSessionWith(2, true);
    // Checked without waiting: the account is asked about within the call, before the game is
    // announced.
    EXPECT_EQ(Checks(), checks + 1) << "the caster check asks the service";
    QList<StandInRequest> casts;
    ASSERT_TRUE(shell.WaitFor([&] {
        // Collected anew on each try. The lobby address receives other actions too, so only a POST
        // whose packed action is `cast` counts.
        casts.clear();
        for (const StandInRequest& r : To(QStringLiteral("/api/lobby.php")))
            if (r.method == "POST" && Unpacked(r).queryItemValue(QStringLiteral("action")) == "cast")
                casts.append(r);
        return !casts.isEmpty();
    }));
    // The wait ends at the first cast; a second one sent along with it would show here.
    ASSERT_EQ(casts.size(), 1);
    EXPECT_TRUE(casts[0].Header("Authorization").startsWith("Pelloquin-Ticket ticket-"));

    // The game server reads the caster and the ticket from the form; the address, which servers and
    // proxies log, carries neither.
    const QList<StandInRequest> sends = To(QStringLiteral("/s1/send.php"));
    ASSERT_EQ(sends.size(), 1);
    // An empty ticket would make the checks below worthless, since any text contains an empty
    // string and two empty tickets are equal.
    ASSERT_FALSE(Twitch::Ticket().isEmpty());
    EXPECT_TRUE(sends[0].target.contains(QStringLiteral("streamerallow=on")))
        << sends[0].target.toStdString();
    EXPECT_FALSE(sends[0].target.contains(QStringLiteral("caster"))) << sends[0].target.toStdString();
    EXPECT_FALSE(sends[0].target.contains(Twitch::Ticket())) << sends[0].target.toStdString();
    // The game server's own record shows that the caster and the ticket did arrive, although the
    // address holds neither.
    const nlohmann::json games = GameServer({{"op", "state"}});
    ASSERT_TRUE(games.is_array() && games.size() == 1) << games.dump();
    EXPECT_EQ(games[0]["caster"], Twitch::Login().toStdString());
    EXPECT_EQ(games[0]["casterticket"], Twitch::Ticket().toStdString());
}

TEST_F(TwitchWindow, TheStreamerClientJoinsAReadyCastWritesTheObsFilesAndAnnouncesIt)
{
    ASSERT_NO_FATAL_FAILURE(SignedInBefore());
    QTemporaryDir obs;
    ASSERT_TRUE(obs.isValid());
    const nlohmann::json games = GameServer({{"op", "add"}, {"base", "/s1/"}, {"name", "Alien Breed (WHD)"},
        {"players", 3}, {"streamer", true}, {"taken", {"1ABC", "2XYZ"}}});
    ASSERT_TRUE(games.is_array());
    const std::string port = games.back()["port"];
    const std::string server = shell.standIn.Base().toStdString() + "/s1/";
    // The names are keyed by tag, whatever its capitals: `abc` gives ABC the name Ann Example. XYZ
    // has none and keeps its tag, and `nobody` belongs to no player of the game, so the chat line
    // reads `Ann Example & XYZ`.
    ASSERT_TRUE(Control({{"op", "cast"}, {"server", server}, {"port", port}, {"at", "1"},
        {"names", {{"abc", "Ann Example"}, {"nobody", "Not Connected"}}}}));
    // A second cast whose port is a path and not a number. It must be passed over without any
    // request that contains its text, yet count as dealt with.
    ASSERT_TRUE(Control({{"op", "cast"}, {"server", server}, {"port", "1/../../../etc"}, {"at", "2"}}));
    ASSERT_NO_FATAL_FAILURE(Open("streamer_client=1\nobs_folder=" + QFile::encodeName(obs.path()) + "\n"));
    ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
    C().SetMode(Page::Join);
    EXPECT_TRUE(C().Ui().StreamerCheck->isVisible());

    QTest::mouseClick(C().Ui().StreamerCheck, Qt::LeftButton);
    ASSERT_TRUE(C().Twitch().StreamerOn()) << Status().toStdString();
    ASSERT_TRUE(shell.WaitFor([&] { return !To(QStringLiteral("/s1/join.php")).isEmpty(); }, 20'000))
        << Status().toStdString();

    const CatGamePtr game = C().Servers().GameNamed(kGame);
    ASSERT_TRUE(game);
    // The title is shown where the catalogue has one, otherwise the game's own name; the OBS title
    // and the chat line both use it.
    const QString shown = game->TitleName.isEmpty() ? kGame : game->TitleName;
    QFile title(obs.filePath(QStringLiteral("StreamerModeTitle.txt")));
    ASSERT_TRUE(title.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        QString::fromUtf8(title.readAll()), QStringLiteral("ABC XYZ playing: ") + shown + QLatin1Char('\n'));
    // Four pictures, each with a small copy. The first small one is 140 by 112 and the others 110
    // by 88, all of the shape 5 to 4.
    for (int n = 0; n < 4; ++n) {
        EXPECT_FALSE(QImage(obs.filePath(QStringLiteral("StreamerModeImage%1.png").arg(n))).isNull()) << n;
        EXPECT_EQ(QImage(obs.filePath(QStringLiteral("StreamerModeImageThumb%1.png").arg(n))).size(),
            n == 0 ? QSize(140, 112) : QSize(110, 88));
    }
    const auto chat = To(QStringLiteral("/api/announce.php"));
    // Turning the streamer on asks this address first, so the chat line is the second request, the
    // one with index 1.
    ASSERT_EQ(chat.size(), 2) << "the streamer check and the chat line";
    EXPECT_TRUE(chat[1].Header("Authorization").startsWith("Pelloquin-Ticket "));
    const QUrlQuery line = Unpacked(chat[1]);
    // Fully decoded, because the message contains spaces and an `&`, which would otherwise still
    // be escaped.
    EXPECT_EQ(line.queryItemValue(QStringLiteral("message"), QUrl::FullyDecoded),
        QStringLiteral("Now starting on Pelloquin: ") + shown
            + QStringLiteral(" with Ann Example & XYZ (One)"));
    EXPECT_EQ(line.queryItemValue(QStringLiteral("count")), QStringLiteral("2"));
    const StandInRequest join = To(QStringLiteral("/s1/join.php")).first();
    // The leading `s` marks the streamer's place; players have a digit there.
    EXPECT_TRUE(join.Param(QStringLiteral("connectedplayer")).startsWith(QLatin1Char('s')));
    for (const StandInRequest& r : shell.standIn.Requests())
        EXPECT_FALSE(r.target.contains(QStringLiteral("etc"))) << r.target.toStdString();
    // Both casts are noted as done, the unusable one too, so it is not taken up again at each
    // poll.
    EXPECT_EQ(C().Twitch().CastsDone().size(), 2);
}

TEST_F(TwitchWindow, TheStreamerStaysOffUnlessTheServiceSaysYesInJson)
{
    ASSERT_NO_FATAL_FAILURE(SignedInBefore());
    ASSERT_NO_FATAL_FAILURE(Open("streamer_client=1\n"));
    ASSERT_TRUE(shell.WaitFor([] { return Twitch::Checked(); }));
    C().SetMode(Page::Join);
    AmigaCheck* box = C().Ui().StreamerCheck;
    // Neither half of an answer is enough by itself: status 200 without JSON is refused, and so
    // are JSON with status 403 and an empty 500.
    const struct {
        int status;
        const char* body;
    } refusals[] = {{200, "<html>not json</html>"}, {403, R"({"error":"Not the streamer."})"}, {500, ""}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.body);
        StandInRule rule;
        rule.status = r.status;
        rule.body = QByteArray(r.body);
        rule.times = 1;
        ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/api/announce.php"), rule));
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_FALSE(C().Twitch().StreamerOn());
        // The click has ticked the box, so after a refusal it has to be unticked again, and the
        // stored choice has to be 0.
        EXPECT_FALSE(box->Value());
        EXPECT_EQ(Prefs::Read(QStringLiteral("streamer_auto"), {}), QStringLiteral("0"));
    }
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(C().Twitch().StreamerOn());
    EXPECT_EQ(Status(), QStringLiteral("Streamer: on as StandIn_User."));
    EXPECT_EQ(Prefs::Read(QStringLiteral("streamer_auto"), {}), QStringLiteral("1"));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(Status(), QStringLiteral("Streamer: paused."));
    // The report to the service may follow after the click has returned, so it is waited for and
    // looked up in the packed form.
    ASSERT_TRUE(shell.WaitFor([&] {
        for (const StandInRequest& r : To(QStringLiteral("/api/lobby.php")))
            if (Unpacked(r).queryItemValue(QStringLiteral("state")) == QLatin1String("paused"))
                return true;
        return false;
    })) << "the pause is reported";
}

TEST_F(TwitchWindow, TheServerWatchJoinsTheFirstReadyGameOfTheServer)
{
    ASSERT_NO_FATAL_FAILURE(SignedInBefore());
    // The two ways to find a game change places: the casts are put off past the end of the test
    // and the server watch begins almost at once. A join can therefore come only from the watch.
    Broadcast::times.castFirst = 3'600'000;
    Broadcast::times.watchFirst = 10;
    // Adds a game to the server and returns its port, which is that of the last game in the list.
    const auto add = [&](int players, const nlohmann::json& taken) {
        return GameServer({{"op", "add"}, {"base", "/s1/"}, {"name", "Alien Breed (WHD)"},
                              {"players", players}, {"streamer", true}, {"taken", taken}})
            .back()["port"]
            .get<std::string>();
    };
    // Of the three games only the last is ready. The first still lacks two of its three players,
    // and the second already has an entry with `s`, the streamer's mark. In the third one place of
    // two is left, for the streamer to take.
    add(3, {"1ABC"});
    add(2, {"1ABC", "sSTR"});
    const std::string ready = add(2, {"1ABC"});
    QTemporaryDir obs;
    ASSERT_NO_FATAL_FAILURE(StreamUntilJoined(obs.path()));
    EXPECT_EQ(To(QStringLiteral("/s1/join.php")).first().Param(QStringLiteral("gameport")),
        QString::fromStdString(ready));
    // The key of the last game begins with the server's address, the port and a `|`, so equal
    // ports on two servers stay apart.
    EXPECT_TRUE(C().Twitch().StreamerLastKey().startsWith(
        shell.standIn.Base() + QStringLiteral("/s1/") + QString::fromStdString(ready) + QLatin1Char('|')));
    EXPECT_TRUE(QFile::exists(obs.filePath(QStringLiteral("StreamerModeTitle.txt"))));
}

// The streamer's join is a network join whatever page is shown: the online configuration, the page
// left as it was, and nothing asked only while it runs.
TEST_F(TwitchWindow, TheStreamerJoinsFromThePlayPageAsANetworkSpectator)
{
    ASSERT_NO_FATAL_FAILURE(SignedInBefore());
    QTemporaryDir obs;
    ASSERT_NO_FATAL_FAILURE(StreamerOnWithNothingToJoin(obs.path()));
    // The streamer's box is on the Join page, so the page is changed only after it has been turned
    // on; the cast follows later, with Play on show.
    C().SetMode(Page::Play);
    ASSERT_FALSE(CastReadyGame("1").empty());
    // Both conditions are needed: the launch shows that the join came through, and the second that
    // its remaining steps have ended.
    ASSERT_TRUE(
        shell.WaitFor([&] { return !Launched().isEmpty() && !C().Twitch().StreamerJoining(); }, 20'000))
        << Status().toStdString();
    // The fake launcher writes its record once its core has started, after the configuration's copy.
    QStringList records;
    nlohmann::json record;
    ASSERT_TRUE(shell.WaitFor([&] {
        records = QDir(fsuae.FakeLog()).entryList({QStringLiteral("launcher-*.json")}, QDir::Files);
        // The record may be missing or only half written when it is read. Parsing with exceptions
        // turned off then gives a value that is not an object, and the wait tries again.
        record = records.isEmpty()
            ? nlohmann::json()
            : nlohmann::json::parse(
                Net::ReadFile(fsuae.FakeLog() + QLatin1Char('/') + records.first()).toStdString(), nullptr,
                false);
        return record.is_object();
    }));
    ASSERT_EQ(records.size(), 1);
    ASSERT_TRUE(record["arguments"].is_array() && !record["arguments"].empty());
    const QString written
        = QFileInfo(QString::fromStdString(record["arguments"][0].get<std::string>())).fileName();
    // The first argument of the launcher is its configuration file, and the prefix `np_` tells the
    // online configuration from the one for playing alone.
    EXPECT_TRUE(written.startsWith(QStringLiteral("np_"))) << written.toStdString();
    EXPECT_EQ(C().Mode(), Page::Play);
    // The mark that nobody is there to answer questions holds only during the streamer's join.
    // Left on, it would also apply to joins a person makes.
    EXPECT_FALSE(C().Servers().States().UnattendedJoin());
}

// Each join's requests wait on the network while the polls go on: a second ready cast waits for the
// first join to end, and then for its game.
TEST_F(TwitchWindow, TwoReadyCastsGiveOneJoin)
{
    ASSERT_NO_FATAL_FAILURE(SignedInBefore());
    fsuae.SetCoreLifetime(-1);
    QTemporaryDir obs;
    ASSERT_NO_FATAL_FAILURE(StreamerOnWithNothingToJoin(obs.path()));
    // Holds the first join's chat line back for 1'500 ms, while the casts are polled every 100, so
    // many polls pass during that join. The rule is set after the streamer is on: the check at
    // that moment uses the same address and would have used it up.
    StandInRule slowChat;
    slowChat.delayMs = 1'500;
    slowChat.times = 1;
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/api/announce.php"), slowChat));
    ASSERT_FALSE(CastReadyGame("1").empty());
    ASSERT_FALSE(CastReadyGame("2").empty());
    ASSERT_TRUE(
        shell.WaitFor([&] { return !Launched().isEmpty() && !C().Twitch().StreamerJoining(); }, 20'000))
        << Status().toStdString();
    // Each part of a join is counted by itself: one request to the game server, one launch and one
    // chat line.
    EXPECT_EQ(To(QStringLiteral("/s1/join.php")).size(), 1);
    EXPECT_EQ(Launched().size(), 1);
    EXPECT_EQ(To(QStringLiteral("/api/announce.php")).size(), 2) << "the streamer check and one chat line";
    QFile title(obs.filePath(QStringLiteral("StreamerModeTitle.txt")));
    ASSERT_TRUE(title.open(QIODevice::ReadOnly));
    EXPECT_TRUE(title.readAll().startsWith("ABC XYZ playing: "));
}

// Folders in the places of the files make every write fail, even for a user whom permissions do not
// stop; the join goes on and the reason stays in the status line after it.
TEST_F(TwitchWindow, ObsFilesThatCannotBeWrittenAreSaidAfterTheJoin)
{
    ASSERT_NO_FATAL_FAILURE(SignedInBefore());
    // As the watch begins almost at once, this test finds its game without any cast.
    Broadcast::times.castFirst = 3'600'000;
    Broadcast::times.watchFirst = 10;
    ASSERT_TRUE(GameServer({{"op", "add"}, {"base", "/s1/"}, {"name", "Alien Breed (WHD)"}, {"players", 2},
                               {"streamer", true}, {"taken", {"1ABC"}}})
                    .is_array());
    QTemporaryDir obs;
    ASSERT_TRUE(obs.isValid());
    // Nine names in all: the title and, for each of the four numbers, a picture and its small
    // copy.
    QStringList blocked{QStringLiteral("StreamerModeTitle.txt")};
    for (int n = 0; n < 4; ++n)
        blocked << QStringLiteral("StreamerModeImage%1.png").arg(n)
                << QStringLiteral("StreamerModeImageThumb%1.png").arg(n);
    for (const QString& name : blocked)
        ASSERT_TRUE(QDir(obs.path()).mkdir(name));
    ASSERT_NO_FATAL_FAILURE(StreamUntilJoined(obs.path()));
    // Waited for after the join request, because the join writes status lines of its own and the
    // failure has to be the one that remains.
    ASSERT_TRUE(shell.WaitFor([&] {
        return Status().startsWith(QStringLiteral("Streamer: the OBS files could not be written: "));
    })) << Status().toStdString();
    EXPECT_GT(Status().size(), QStringLiteral("Streamer: the OBS files could not be written: ").size())
        << "the reason is said";
    // Only files are listed, hidden ones included, so the nine folders do not count but a leftover
    // temporary file would.
    EXPECT_EQ(QDir(obs.path()).entryList(QDir::Files | QDir::Hidden), QStringList())
        << "no half-written file";
}

// On a full disk the OBS files keep their old content whole, and the failure is said after the join.
TEST_F(TwitchWindow, ObsFilesOnAFullDiskKeepTheirOldContentAndTheFailureIsSaid)
{
    ASSERT_NO_FATAL_FAILURE(SignedInBefore());
    QTemporaryDir obs;
    ASSERT_TRUE(obs.isValid());
    const QByteArray oldTitle = "Old playing: X\n";
    ASSERT_TRUE(LocalDB::WriteAll(obs.filePath(QStringLiteral("StreamerModeTitle.txt")), oldTitle));
    ASSERT_NO_FATAL_FAILURE(StreamerOnWithNothingToJoin(obs.path()));
    // The join request gets a 404, once: what matters here is that it is sent in spite of the
    // failed files, not that a game starts.
    StandInRule gone;
    gone.status = 404;
    gone.times = 1;
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/join.php"), gone));
    const QString said = QStringLiteral("Streamer: the OBS files could not be written: ");
    // Only gathered while the limit is in force and judged after the block, because the limit is
    // meant for the OBS files and not for what a failing check might write.
    bool castOut = false;
    bool failureSaid = false;
    QString shown;
    {
        // The limit is the old title's length, 15 bytes. The new title already needs 17 for `ABC
        // XYZ playing: `, so it cannot be written whole. The limit ends with this block.
        const FileSizeLimitScope fullDisk(oldTitle.size());
        castOut = !CastReadyGame("1").empty();
        failureSaid = castOut
            && shell.WaitFor(
                [&] {
                    // Keeps the text that was compared, since the status may have moved on by the
                    // time it is checked below.
                    shown = Status();
                    return shown.startsWith(said);
                },
                20'000);
    }
    ASSERT_TRUE(castOut);
    EXPECT_TRUE(failureSaid) << shown.toStdString();
    EXPECT_GT(shown.size(), said.size()) << "the reason is said";
    EXPECT_EQ(To(QStringLiteral("/s1/join.php")).size(), 1) << "the join went on";
    QFile title(obs.filePath(QStringLiteral("StreamerModeTitle.txt")));
    ASSERT_TRUE(title.open(QIODevice::ReadOnly));
    // The old text is still complete, which shows that the new one was not written over it in
    // place.
    EXPECT_EQ(title.readAll(), oldTitle);
    EXPECT_EQ(QDir(obs.path()).entryList({QStringLiteral("*pelloquin-part*")}, QDir::Files | QDir::Hidden),
        QStringList());
}

} // namespace
