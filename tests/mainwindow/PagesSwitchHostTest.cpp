// The page switch alone, against a fake window: the order of a switch's steps, the Join page's own
// refresh, which list page's view is kept and put back, and which page a status line belongs to.

#include "catalogue/Catalog.h"
#include "mainwindow/pages/PageHost.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/PageTimes.h"
#include "mainwindow/shell/WindowShell.h"
#include "support/ProgramFolder.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

class FakePageHost : public PageHost {
public:
    explicit FakePageHost(WindowShell& shell)
        : shell(shell)
    {
    }

    WindowShell& shell;
    Catalog catalog;
    bool withCatalogue = true;
    int rows = 0;
    bool skip = false;
    bool lobby = false;
    mutable QStringList calls;

    Catalog* ShownCatalog() const override
    {
        return withCatalogue ? const_cast<Catalog*>(&catalog) : nullptr;
    }
    bool HasSearchBox() const override { return true; }
    void PrepareOptionsPage() override { calls << "options"; }
    void ShowPageControls(const PageKinds& kinds, bool) override
    {
        calls << QStringLiteral("controls %1%2%3%4")
                     .arg(kinds.list)
                     .arg(kinds.game)
                     .arg(kinds.join)
                     .arg(kinds.host);
    }
    void SyncPageAreas() override { calls << "areas"; }
    void Relayout() override { calls << "relayout"; }
    bool LayoutUnlocked() const override { return false; }
    bool TwitchSignedIn() const override { return false; }
    void ShowStartArea(const PageKinds&) override { calls << "start area"; }
    void ShowOptionsPage(Page) override { calls << "options page"; }
    void SetActionCaption(const QString& caption) override { calls << "caption " + caption; }
    void FillSlots(int players) override { calls << QStringLiteral("slots %1").arg(players); }
    int SessionRows() const override { return rows; }
    bool GameRunning() const override { return false; }
    bool SkipAutoRefresh() const override { return skip; }
    bool InLobby() const override { return lobby; }
    QString HostCaption() const override { return QStringLiteral("Host game"); }
    void FillHostMenus() override { calls << "host menus"; }
    void StreamerStatusTick() override { calls << "streamer"; }
    void FinishSwitch(Page) override { calls << QStringLiteral("finish frozen=%1").arg(shell.FreezeCount()); }
    void RefreshSessions() override
    {
        // Asked only once the window draws again.
        calls << QStringLiteral("sessions frozen=%1").arg(shell.FreezeCount());
    }
    PageState ViewNow() const override
    {
        calls << "save";
        PageState state;
        state.Query = query;
        return state;
    }
    void ShowListOf(Page page, const PageState* state) override
    {
        calls << QStringLiteral("list %1 %2").arg(static_cast<int>(page)).arg(state ? state->Query : "none");
    }
    void PutBackView(const PageState* state) override { query = state ? state->Query : QString(); }
    void PutBackScroll(const PageState&) override { }
    void ShowPageGame() override { }
    int PresetRow(const QString&) const override { return 0; }
    bool AnyFilterOn() const override { return false; }
    void SelectPresetTag(const QString&) override { }
    void SyncFilterChecks() override { }
    void SetGameHeadings() override { }
    void ApplySearchText() override { }
    void ClearSearch() override { }
    std::optional<int> ViewRow() const override { return std::nullopt; }
    void SetViewRow(int) override { }
    void ShowViewKind(bool, bool) override { }
    void RefreshResults() override { calls << "refresh"; }
    void RefillVersions() override { }

    mutable QString query; // what the search box shows
};

class PageSwitchHost : public ::testing::Test {
protected:
    void TearDown() override { PageTimes::current = savedTimes; }

    QStringList Switch(Page page)
    {
        host.calls.clear();
        pages.SetMode(page);
        return host.calls;
    }

    ProgramFolder folder; // the page chosen is written to the settings
    PageTimes savedTimes = PageTimes::current;
    WindowShell shell;
    FakePageHost host{shell};
    PageSwitch pages{shell, host};
};

TEST_F(PageSwitchHost, AJoinSwitchRunsItsStepsInOrderAndAsksTheServersAfterTheFreeze)
{
    host.withCatalogue = false;
    EXPECT_EQ(Switch(Page::Join),
        (QStringList{"controls 0110", "areas", "relayout", "start area", "options page", "caption Join game",
            "slots 8", "finish frozen=1", "sessions frozen=0"}));
    EXPECT_EQ(shell.CurrentPage(), Page::Join);
    EXPECT_EQ(Switch(Page::Options),
        (QStringList{"options", "controls 0000", "areas", "start area", "options page", "finish frozen=1"}));
}

TEST_F(PageSwitchHost, TheJoinPageAsksTheServersOnlyWhenEmptyOrStale)
{
    host.withCatalogue = false;
    host.rows = 2;
    Switch(Page::Join);
    const qint64 asked = pages.LastJoinRefresh();
    ASSERT_NE(asked, 0);
    Switch(Page::Play);
    // Recently asked and rows shown: no new question.
    EXPECT_FALSE(Switch(Page::Join).contains("sessions frozen=0"));
    EXPECT_EQ(pages.LastJoinRefresh(), asked);
    // Stale: asked again.
    pages.SetLastJoinRefresh(asked - PageTimes::current.joinRefreshUs - 1);
    Switch(Page::Play);
    EXPECT_TRUE(Switch(Page::Join).contains("sessions frozen=0"));
    // An empty list is asked for at once, unless start-up or a lobby says no.
    host.rows = 0;
    Switch(Page::Play);
    EXPECT_TRUE(Switch(Page::Join).contains("sessions frozen=0"));
    for (bool* stop : {&host.skip, &host.lobby}) {
        *stop = true;
        Switch(Page::Play);
        EXPECT_FALSE(Switch(Page::Join).contains("sessions frozen=0"));
        *stop = false;
    }
}

TEST_F(PageSwitchHost, EachListPageKeepsItsOwnView)
{
    host.query = "breed";
    const QStringList toHost = Switch(Page::Host);
    // The Play page's view is taken before the Host page's is put back, which has none yet.
    ASSERT_TRUE(toHost.contains("save"));
    ASSERT_TRUE(toHost.contains("list 2 none"));
    EXPECT_LT(toHost.indexOf("save"), toHost.indexOf("list 2 none"));
    EXPECT_EQ(pages.LastCatMode(), Page::Host);
    EXPECT_EQ(pages.ModeStates().value(Page::Play).Query, "breed");
    EXPECT_EQ(host.query, "");

    host.query = "lemmings";
    pages.List().ListLimit = 7;
    EXPECT_TRUE(Switch(Page::Play).contains("list 0 breed"));
    EXPECT_EQ(host.query, "breed");
    EXPECT_EQ(pages.List().ListLimit, 0);
    EXPECT_EQ(pages.ModeStates().value(Page::Host).List.ListLimit, 7);

    // Through Join and back the Play page's view comes back as it was left.
    Switch(Page::Join);
    host.query = "changed on join";
    EXPECT_TRUE(Switch(Page::Play).contains("list 0 breed"));
    EXPECT_EQ(host.query, "breed");
}

TEST_F(PageSwitchHost, TheHostPageSchedulesOneStreamerCheckAtATime)
{
    host.withCatalogue = false;
    PageTimes::current.streamerStatus = 0;
    EXPECT_TRUE(Switch(Page::Host).contains("caption Host game"));
    EXPECT_TRUE(pages.StreamerStatusScheduled());
    // While one check is due, coming back to the page asks for no second one.
    Switch(Page::Play);
    Switch(Page::Host);
    host.calls.clear();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(host.calls, QStringList{"streamer"});
    // Once the check has run and asks for no next one, the page schedules it again.
    pages.SetStreamerStatusScheduled(false);
    Switch(Page::Play);
    Switch(Page::Host);
    host.calls.clear();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(host.calls, QStringList{"streamer"});
}

TEST_F(PageSwitchHost, AStatusLineStaysWithThePageThatWroteIt)
{
    QLabel status;
    shell.SetStatusLabel(&status);
    host.withCatalogue = false;
    host.rows = 1;
    // The Join page's own search result is not carried to the Play page.
    const QString none = QStringLiteral("No open games right now. Host one on the Host a game tab.");
    Switch(Page::Join);
    shell.ShowStatusOn(Page::Join, none);
    EXPECT_EQ(status.text(), none);
    Switch(Page::Play);
    EXPECT_EQ(status.text(), QString());
    // A status of the whole program stays from page to page.
    const QString account = QStringLiteral("Twitch: Ann is banned on Twitch.");
    shell.ShowStatus(account);
    Switch(Page::Host);
    EXPECT_EQ(status.text(), account);
    // An answer to an action of the Friends page shows there only, and stays there.
    const QString sent = QStringLiteral("Friend request sent to Bo.");
    shell.ShowStatusOn(Page::Friends, sent);
    EXPECT_EQ(status.text(), account);
    Switch(Page::Friends);
    shell.ShowStatusOn(Page::Friends, sent);
    EXPECT_EQ(status.text(), sent);
    Switch(Page::Friends);
    EXPECT_EQ(status.text(), sent);
    // The page changes the start-up chain and the preloading make are not the user's.
    host.skip = true;
    Switch(Page::Host);
    EXPECT_EQ(status.text(), sent);
    host.skip = false;
    Switch(Page::Host);
    EXPECT_EQ(status.text(), QString());
    // The Join page's count, written as it is entered, is its own.
    Switch(Page::Join);
    EXPECT_EQ(status.text(), QStringLiteral("1 open game(s). Pick one and press Join game."));
    Switch(Page::Play);
    EXPECT_EQ(status.text(), QString());
}

} // namespace
