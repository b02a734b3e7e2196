// Box hiding: the `lay2_hide` setting, boxes that are away, pages that are shown, hiding again after
// every pass, bringing boxes back, and the "Panels shown" menu.

#include "LayoutFakeHost.h"

#include <QAction>
#include <QMenu>

namespace {

// Follows a box from the stored `lay2_hide` text to the visibility of its controls. BoxHidden
// reads the setting, BoxAway decides whether the box gives up its place, and ApplyBoxHiding hides
// controls, which Relayout must repeat after each pass. UnhideBox works the other way, but shows a
// control only where the current page has it. The panel menu and HideBox change the setting and
// then bring controls, check marks and layout into line. The fake host records visibility, calls
// and the status text, which is what the tests read back.
class LayoutHidingTest : public LayoutTest {
protected:
    // Finds a menu entry by the box id in its data, matching case. The result is null until
    // SetPanelMenu has filled the menu, so tests that use it directly must call that first.
    QAction* PanelItem(const QString& tag)
    {
        for (QAction* item : menu.actions()) {
            if (item->data().toString() == tag)
                return item;
        }
        return nullptr;
    }

    // Undoes earlier hiding, so that a control found hidden afterwards was hidden by the pass
    // under test and not left over from the one before.
    void ShowEverything()
    {
        for (int i = 0; i < kCtlCount; ++i)
            host[static_cast<Ctl>(i)].visible = true;
    }

    PanelLayout layout{host};
    QMenu menu;
};

TEST_F(LayoutHidingTest, OnlyHideableIdsCountAsHidden)
{
    // Ids match in any case and empty entries are skipped, but blanks are not trimmed: " 4,4 "
    // holds " 4" and "4 ", and neither hides box 4. Games, start, friends list and chat can't be
    // hidden even when they are stored. The result follows the order of the loop below, not that
    // of the setting.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"G,3,L,C,pv", ""},
        {"f,,2", "F2"},
        {" 4,4 ", ""},
        {"i,r,B,s,a,1", "1IRBSA"},
    };
    for (const auto& [stored, hidden] : cases) {
        Setting("lay2_hide", stored);
        QString got;
        for (const char* id : {"F", "G", "1", "2", "3", "4", "L", "I", "R", "B", "C", "S", "A"}) {
            if (layout.BoxHidden(QString::fromUtf8(id)))
                got += QString::fromUtf8(id);
        }
        EXPECT_EQ(got, QString::fromUtf8(hidden)) << stored;
    }
}

// Each change rewrites the whole text: empty entries go, while duplicates and ids that can't be
// hidden stay. Showing a box removes each of its entries, here both 2s. Hiding one first removes
// its old entry in any case and then appends the id as given, so G becomes g at the end.
TEST_F(LayoutHidingTest, SetBoxHiddenKeepsOtherEntriesInOrder)
{
    Setting("lay2_hide", "2,,2,G");
    layout.SetBoxHidden(QStringLiteral("4"), true);
    EXPECT_EQ(Stored("lay2_hide"), QStringLiteral("2,2,G,4"));
    layout.SetBoxHidden(QStringLiteral("2"), false);
    EXPECT_EQ(Stored("lay2_hide"), QStringLiteral("G,4"));
    layout.SetBoxHidden(QStringLiteral("g"), true);
    EXPECT_EQ(Stored("lay2_hide"), QStringLiteral("4,g"));
}

TEST_F(LayoutHidingTest, FiltersAreAwayOnJoinAndWhileTheListIsCovered)
{
    EXPECT_FALSE(layout.BoxAway(QStringLiteral("F")));
    host.mode = Page::Join;
    EXPECT_TRUE(layout.BoxAway(QStringLiteral("F")));

    host.mode = Page::Host;
    // The lobby room covers the list only on the page named by lobbyTab, and not while another
    // game is being picked. The steps below change one of these conditions at a time.
    host.lobbyBuilt = host.inLobby = true;
    host.lobbyTab = Page::Host;
    EXPECT_TRUE(layout.AreaCovered());
    EXPECT_TRUE(layout.BoxAway(QStringLiteral("f")));
    host.lobbyPicking = true;
    EXPECT_FALSE(layout.BoxAway(QStringLiteral("F")));

    host.lobbyPicking = false;
    host.lobbyTab = Page::Join;
    EXPECT_FALSE(layout.AreaCovered());
    // The local players setup covers the Play page's list, so being open makes no difference on
    // the Host page.
    host.localOpen = true;
    EXPECT_FALSE(layout.AreaCovered());
    host.mode = Page::Play;
    EXPECT_TRUE(layout.AreaCovered());
    EXPECT_TRUE(layout.BoxAway(QStringLiteral("F")));
}

TEST_F(LayoutHidingTest, HiddenPictureKeepsItsPlaceOtherHiddenBoxesAreAway)
{
    Setting("lay2_hide", "1,2,I,G,C");
    // Hiding box 1 takes away the picture but leaves its title row, so the box still needs its
    // place. G and C are stored here but can't be hidden, so they are not away either.
    EXPECT_FALSE(layout.BoxAway(QStringLiteral("1")));
    EXPECT_TRUE(layout.BoxAway(QStringLiteral("2")));
    EXPECT_TRUE(layout.BoxAway(QStringLiteral("i")));
    EXPECT_FALSE(layout.BoxAway(QStringLiteral("G")));
    EXPECT_FALSE(layout.BoxAway(QStringLiteral("C")));
    EXPECT_FALSE(layout.BoxAway(QStringLiteral("4")));
}

TEST_F(LayoutHidingTest, PageShownFollowsModeSplashAndSignIn)
{
    const struct {
        Page page;
        bool shown;
    } cases[] = {{Page::Play, true}, {Page::Join, true}, {Page::Host, true}, {Page::Options, false},
        {Page::Friends, false}};
    for (const auto& t : cases) {
        host.mode = t.page;
        EXPECT_EQ(layout.PageShown(QStringLiteral("p")), t.shown) << int(t.page);
    }
    // The Friends page needs four things at once: its mode, built controls, a signed-in user and
    // no visible splash. They are met one by one, so a dropped condition fails at its own step.
    host.mode = Page::Friends;
    EXPECT_FALSE(layout.PageShown(QStringLiteral("f")));
    host.BuildFriends();
    EXPECT_FALSE(layout.PageShown(QStringLiteral("f")));
    host.signedIn = true;
    EXPECT_TRUE(layout.PageShown(QStringLiteral("f")));
    host[Ctl::Splash].exists = true;
    EXPECT_FALSE(layout.PageShown(QStringLiteral("f")));
    host.mode = Page::Play;
    EXPECT_FALSE(layout.PageShown(QStringLiteral("p")));
    host[Ctl::Splash].visible = false;
    EXPECT_TRUE(layout.PageShown(QStringLiteral("p")));
}

TEST_F(LayoutHidingTest, ApplyBoxHidingOnlyHidesAndLeavesUnbuiltFriendsAlone)
{
    // S covers the favorite and similar buttons, R the status controls of the Friends page.
    Setting("lay2_hide", "S,R");
    host[Ctl::NotesArea].visible = false;
    // Only this one control exists, not the whole page. R must leave it alone until BuildFriends
    // has run.
    host[Ctl::FrVisPop].exists = true;
    layout.ApplyBoxHiding();
    EXPECT_FALSE(host.Shows(Ctl::FavButton));
    EXPECT_FALSE(host.Shows(Ctl::SimilarButton));
    EXPECT_TRUE(host.Shows(Ctl::TitleLabel));
    // Notes are not in the setting, yet they must stay hidden: ApplyBoxHiding never turns a
    // control on, since something else may have hidden it.
    EXPECT_FALSE(host.Shows(Ctl::NotesArea));
    EXPECT_TRUE(host.Shows(Ctl::FrVisPop));

    host.BuildFriends();
    layout.ApplyBoxHiding();
    for (const Ctl control : {Ctl::FrStatusTitle, Ctl::FrVisLabel, Ctl::FrVisPop, Ctl::FrShowGame,
             Ctl::FrAllowInv, Ctl::FrAvailCheck, Ctl::FrAvailPop})
        EXPECT_FALSE(host.Shows(control)) << int(control);
    EXPECT_TRUE(host.Shows(Ctl::FrBlockList));
}

TEST_F(LayoutHidingTest, HiddenBoxesStayHiddenAfterEveryPass)
{
    Setting("lay2_hide", "2,S,A,F");
    // Going to another page and back makes sure that a page change doesn't bring hidden boxes back
    // either.
    for (const Page mode : {Page::Play, Page::Host, Page::Play}) {
        host.mode = mode;
        ShowEverything();
        layout.Relayout();
        for (const Ctl control : {Ctl::FactsArea, Ctl::FavButton, Ctl::SimilarButton, Ctl::PrevButton,
                 Ctl::NextButton, Ctl::ShotLabel, Ctl::FilterList, Ctl::FiltersTitle, Ctl::ClearButton})
            EXPECT_FALSE(host.Shows(control)) << "page " << int(mode) << " control " << int(control);
        EXPECT_TRUE(host.Shows(Ctl::Shot));
        EXPECT_TRUE(host.Shows(Ctl::NotesArea));
    }
}

TEST_F(LayoutHidingTest, UnhideShowsAsFarAsThePageAllows)
{
    host.BuildFriends();
    // With everything hidden at the start, whatever is visible later was shown by UnhideBox.
    for (int i = 0; i < kCtlCount; ++i)
        host[static_cast<Ctl>(i)].visible = false;

    host.mode = Page::Join;
    layout.UnhideBox(QStringLiteral("s"));
    EXPECT_FALSE(host.Shows(Ctl::FavButton));
    layout.UnhideBox(QStringLiteral("2"));
    EXPECT_TRUE(host.Shows(Ctl::FactsArea));

    host.mode = Page::Play;
    layout.UnhideBox(QStringLiteral("S"));
    EXPECT_TRUE(host.Shows(Ctl::SimilarButton));

    // The arrows belong to the picture box, so bringing A back must show nothing while box 1 is
    // still hidden.
    Setting("lay2_hide", "1");
    layout.UnhideBox(QStringLiteral("A"));
    EXPECT_FALSE(host.Shows(Ctl::PrevButton));

    host.mode = Page::Options;
    // Set visible on purpose: on a page without the notes, UnhideBox has to hide them, not just
    // leave them as they are.
    host[Ctl::NotesArea].visible = true;
    layout.UnhideBox(QStringLiteral("4"));
    EXPECT_FALSE(host.Shows(Ctl::NotesArea));

    // Filters and Friends boxes are not shown directly. Their visibility also depends on covering
    // and sign-in, so UnhideBox leaves it to the host's sync calls.
    layout.UnhideBox(QStringLiteral("F"));
    layout.UnhideBox(QStringLiteral("R"));
    EXPECT_EQ(host.Count(QStringLiteral("SyncCovered")), 1);
    EXPECT_EQ(host.Count(QStringLiteral("SyncFriendsArea")), 1);
}

TEST_F(LayoutHidingTest, UnhidingFriendsBoxesBeforeThePageIsBuiltDoesNothing)
{
    layout.UnhideBox(QStringLiteral("I"));
    EXPECT_EQ(host.Count(QStringLiteral("SyncFriendsArea")), 0);
}

TEST_F(LayoutHidingTest, PanelsShownMenuMarksAndTogglesBoxes)
{
    layout.SetPanelMenu(&menu);
    // Stops the test on a wrong size, because the next line reads entry 6. The separator there
    // divides the game page boxes from the Friends boxes and appears as an empty text in the list
    // below.
    ASSERT_EQ(menu.actions().size(), 10);
    EXPECT_TRUE(menu.actions()[6]->isSeparator());
    QStringList texts;
    for (QAction* item : menu.actions()) {
        texts.append(item->text());
        EXPECT_TRUE(item->isSeparator() || item->isChecked()) << item->text().toStdString();
    }
    EXPECT_EQ(texts,
        (QStringList{QStringLiteral("Filters"), QStringLiteral("Picture"),
            QStringLiteral("Picture arrows (previous / next)"),
            QStringLiteral("Favorite and similar buttons"), QStringLiteral("Facts"), QStringLiteral("Notes"),
            QString(), QStringLiteral("Friends: invites and requests"), QStringLiteral("Friends: my status"),
            QStringLiteral("Friends: blocked and muted")}));

    PanelItem(QStringLiteral("4"))->trigger();
    EXPECT_EQ(Stored("lay2_hide"), QStringLiteral("4"));
    EXPECT_FALSE(PanelItem(QStringLiteral("4"))->isChecked());
    EXPECT_FALSE(host.Shows(Ctl::NotesArea));
    EXPECT_EQ(host.Count(QStringLiteral("RepaintGrips")), 1);
    // Hiding from the menu gives no hint in the status line, unlike HideBox from a grip, since the
    // user is already in the menu that brings the box back.
    EXPECT_EQ(host.status, QString());

    PanelItem(QStringLiteral("4"))->trigger();
    EXPECT_EQ(Stored("lay2_hide"), QString());
    EXPECT_TRUE(PanelItem(QStringLiteral("4"))->isChecked());
    EXPECT_TRUE(host.Shows(Ctl::NotesArea));
    EXPECT_EQ(host.Count(QStringLiteral("RepaintGrips")), 2);
}

TEST_F(LayoutHidingTest, BringingThePictureBackLeavesHiddenArrowsHidden)
{
    layout.SetPanelMenu(&menu);
    Setting("lay2_hide", "A,1");
    layout.ApplyBoxHiding();
    // The setting was written without going through the menu, so the marks are still those from
    // when it was filled and have to be refreshed before the click.
    layout.MarkPanelMenu();
    EXPECT_FALSE(PanelItem(QStringLiteral("A"))->isChecked());

    PanelItem(QStringLiteral("1"))->trigger();
    EXPECT_EQ(Stored("lay2_hide"), QStringLiteral("A"));
    EXPECT_TRUE(host.Shows(Ctl::Shot));
    EXPECT_FALSE(host.Shows(Ctl::PrevButton));
    EXPECT_FALSE(host.Shows(Ctl::NextButton));
    EXPECT_FALSE(host.Shows(Ctl::ShotLabel));
}

TEST_F(LayoutHidingTest, HideBoxFromItsGripSaysHowToBringItBack)
{
    layout.SetPanelMenu(&menu);
    layout.HideBox(QStringLiteral("2"));
    EXPECT_EQ(Stored("lay2_hide"), QStringLiteral("2"));
    EXPECT_FALSE(host.Shows(Ctl::FactsArea));
    EXPECT_FALSE(PanelItem(QStringLiteral("2"))->isChecked());
    // One layout pass closes the gap the box left. A Friends box has LayoutFriends run as well, as
    // checked further down.
    EXPECT_EQ(host.Count(QStringLiteral("SyncStopButton")), 1);
    EXPECT_EQ(host.status, QStringLiteral("Facts hidden. Appearance > Panels shown brings it back."));

    host.BuildFriends();
    layout.HideBox(QStringLiteral("I"));
    EXPECT_EQ(Stored("lay2_hide"), QStringLiteral("2,I"));
    EXPECT_FALSE(host.Shows(Ctl::FrAvailList));
    EXPECT_EQ(host.Count(QStringLiteral("LayoutFriends")), 1);
    EXPECT_EQ(host.status,
        QStringLiteral("Invites and requests hidden. Appearance > Panels shown brings it back."));
}

TEST_F(LayoutHidingTest, GripLabels)
{
    // The part after the colon is looked up in any case, and an unknown grip comes back unchanged.
    // Only G depends on the page, as its list shows open games on Join.
    const std::pair<const char*, const char*> cases[] = {
        {"box:F", "Filters"},
        {"box:g", "Games"},
        {"box:3", "Start"},
        {"frbox:C", "Global chat"},
        {"blue:xb", "Button"},
        {"blue:xt", "Typing"},
        {"blue:xa", "Add a friend"},
        {"blue:zz", "blue:zz"},
    };
    for (const auto& [grip, label] : cases)
        EXPECT_EQ(layout.GripLabel(QString::fromUtf8(grip)), QString::fromUtf8(label)) << grip;
    host.mode = Page::Join;
    EXPECT_EQ(layout.GripLabel(QStringLiteral("box:G")), QStringLiteral("Open games"));
}

} // namespace
