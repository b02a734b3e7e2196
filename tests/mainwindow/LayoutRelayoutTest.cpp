// Relayout: the header row and its count room, the second pass, the passes a relayout runs,
// the layout after resizing stops, fitting the window to the first display, and CheckFAway.

#include "LayoutFakeHost.h"

#include "mainwindow/layout/LayoutIds.h"

#include <QTest>

namespace {

class LayoutRelayoutTest : public LayoutTest {
protected:
    // Captions that measure at most 78 pixels in 14 pt bold, so that every tab is 108 wide.
    void ShortTabs()
    {
        host.tabNames = {QStringLiteral("Play"), QStringLiteral("Join"), QStringLiteral("Host"),
            QStringLiteral("Friends"), QStringLiteral("Chat")};
    }

    PanelLayout layout{host};
};

struct HeaderCase {
    int windowWidth;
    int logo;
    int tabLeft;
    int tabWidth;
    bool countTopRoom;
};

TEST_F(LayoutRelayoutTest, HeaderRowGivesUpLogoThenCountRoom)
{
    ShortTabs();
    const HeaderCase cases[] = {
        {1400, 204, 234, 990, true},
        {900, 122, 152, 572, true},
        {888, 110, 140, 572, true},
        {875, 204, 234, 625, false},
        {850, 204, 234, 600, false},
    };
    for (const HeaderCase& c : cases) {
        host.window = QRect(0, 0, c.windowWidth, 800);
        layout.Relayout();
        // Where the header row has no room for the count, the top bar takes it.
        ASSERT_EQ(layout.CountOnBar(), !c.countTopRoom) << c.windowWidth;
        EXPECT_EQ(host.At(Ctl::LogoCanvas), QRect(14, 9, c.logo, 34)) << c.windowWidth;
        EXPECT_EQ(host.At(Ctl::TabBar), QRect(c.tabLeft, 9, c.tabWidth, 34)) << c.windowWidth;
        EXPECT_EQ(layout.CountTopRoom(), c.countTopRoom) << c.windowWidth;
    }
}

// Between the widths where the header row holds the count and those where the top bar's one row does,
// the bar takes two rows, and in a box too narrow for the count beside the search box three: the count
// shows at every width the window may take.
TEST_F(LayoutRelayoutTest, TheCountShowsAtEveryWidth)
{
    for (const Page page : {Page::Play, Page::Host}) {
        host.mode = page;
        for (int width = host.windowMin.width(); width <= 1920; width += 4) {
            host.window = QRect(0, 0, width, 768);
            layout.Relayout();
            EXPECT_TRUE(host.Shows(Ctl::CountLabel)) << width << " wide, page " << int(page);
        }
    }
}

struct NoticeCase {
    const char* what;
    Page page;
    QSize window; // 1280 x 800 is also the 2560 x 1600 screen at twice the scale
    bool lobby;
    const char* layout; // the game pages' layout string; null for the default
};

// The invitation notice as the window shows it: the flex box of the page's last column makes room, at
// its bottom, and the notice stands there; every other box and every control outside the flex box keep
// their places. Where the flex box cannot give that much, the last column is laid above the notice. A
// column without a flex box keeps all of its boxes, the notice standing over its bottom.
class TheNotice : public LayoutRelayoutTest {
protected:
    void SetUp() override
    {
        host.BuildFriends();
        host.signedIn = true;
        host.lobbyTab = Page::Host;
        // Sized and put at the window's bottom right as the notice does it itself.
        host.layoutToast = [this] {
            const int right = host.window.width() - 16;
            const int left = std::min(right - 240, std::max(right - 340, layout.NoticeLeft()));
            host[Ctl::ToastBg].rect = QRect(left, host.window.height() - 44 - height, right - left, height);
        };
    }

    // A pass over the game pages, then over the Friends page as it lays itself out when shown.
    void LayOut(bool notice)
    {
        host[Ctl::ToastBg].exists = true;
        host[Ctl::ToastBg].visible = notice;
        layout.Relayout();
        if (host.mode != Page::Friends)
            return;
        if (notice)
            host.LayoutToast();
        layout.LayPage(QStringLiteral("f"), 16, 52, host.window.width() - 16, host.window.height() - 36,
            notice ? host.Rect(Ctl::ToastBg) : QRect());
    }

    QString Area() const { return host.mode == Page::Friends ? QStringLiteral("f") : QStringLiteral("p"); }

    QStringList Columns() const
    {
        return layout.LayGeo().Value(Area() + QStringLiteral(":cols")).toString().split('|');
    }

    QHash<QString, QRect> Boxes() const
    {
        QHash<QString, QRect> boxes;
        for (const QString& box : Columns().join(',').split(',')) {
            boxes.insert(box,
                QRect(layout.Geo(QStringLiteral("bx") + box), layout.Geo(QStringLiteral("by") + box),
                    layout.Geo(QStringLiteral("bw") + box), layout.Geo(QStringLiteral("bh") + box)));
        }
        return boxes;
    }

    QHash<int, QRect> Controls() const
    {
        QHash<int, QRect> controls;
        for (int i = 0; i < kCtlCount; ++i) {
            if (static_cast<Ctl>(i) != Ctl::ToastBg)
                controls.insert(i, host.At(static_cast<Ctl>(i)));
        }
        return controls;
    }

    int height = 86;
};

TEST_F(TheNotice, OnlyTheLastColumnsFlexBoxMakesRoomForIt)
{
    const QSize small(1024, 768);
    const QSize wide(1366, 768);
    const QSize twice(1280, 800);
    const char* startAlone = "F|G,1,2,4|3";
    const NoticeCase cases[] = {
        {"Play", Page::Play, small, false, nullptr},
        {"Play", Page::Play, wide, false, nullptr},
        {"Play", Page::Play, twice, false, nullptr},
        {"Host", Page::Host, small, false, nullptr},
        {"Host", Page::Host, wide, false, nullptr},
        {"Host", Page::Host, twice, false, nullptr},
        {"Host, lobby open", Page::Host, small, true, nullptr},
        {"Host, lobby open", Page::Host, wide, true, nullptr},
        {"Host, lobby open", Page::Host, twice, true, nullptr},
        {"Join", Page::Join, small, false, nullptr},
        {"Friends", Page::Friends, small, false, nullptr},
        {"Friends", Page::Friends, wide, false, nullptr},
        {"Friends", Page::Friends, twice, false, nullptr},
        {"start area alone", Page::Play, small, false, startAlone},
        {"start area alone", Page::Host, twice, false, startAlone},
    };
    for (const NoticeCase& c : cases) {
        for (const int words : {36, 90}) {
            height = words + 50;
            Setting("lay2_p", c.layout ? c.layout : "");
            host.mode = c.page;
            host.window = QRect(0, 0, c.window.width(), c.window.height());
            host.lobbyBuilt = host.inLobby = c.lobby;
            const QString name = QStringLiteral("%1 at %2x%3, notice %4 high")
                                     .arg(c.what)
                                     .arg(c.window.width())
                                     .arg(c.window.height())
                                     .arg(height);
            LayOut(false);
            const QHash<QString, QRect> open = Boxes();
            const QHash<int, QRect> controls = Controls();
            LayOut(true);
            const QHash<QString, QRect> now = Boxes();
            const QRect notice = host.At(Ctl::ToastBg);
            const QStringList last = Columns().last().split(',');
            const QString flex = layout.ColFlex(last);
            const QRect flexWas = open.value(flex);
            // A flex box that cannot give the notice's room above its floor has the whole column laid
            // above the notice instead; either way no box of the column stands under it.
            const bool flexGives = flex.isEmpty() || c.page == Page::Friends
                || flexWas.height() - layout.BoxFloorH(flex) >= height + 8;
            ASSERT_EQ(now.keys().size(), open.keys().size()) << qPrintable(name);
            for (auto box = open.cbegin(); box != open.cend(); ++box) {
                const bool inLast = last.indexOf(box.key()) >= 0;
                // On the Friends page the chat's list gives the room inside the chat's box.
                if (!flex.isEmpty() && inLast && !(c.page == Page::Friends && box.key() == flex)) {
                    EXPECT_FALSE(notice.intersects(now.value(box.key())))
                        << qPrintable(name) << ", box " << qPrintable(box.key());
                }
                if (box.key() == flex || (inLast && !flexGives))
                    continue;
                EXPECT_EQ(now.value(box.key()), box.value())
                    << qPrintable(name) << ", box " << qPrintable(box.key());
            }
            // Nothing outside the flex box moved, or outside the last column where the column made room.
            const int lastLeft = layout.Geo(Area() + QStringLiteral(":x%1").arg(Columns().size() - 1));
            for (auto control = controls.cbegin(); control != controls.cend(); ++control) {
                const bool moves
                    = flexGives ? flexWas.contains(control.value()) : control.value().left() >= lastLeft;
                if (!moves) {
                    EXPECT_EQ(host.At(static_cast<Ctl>(control.key())), control.value())
                        << qPrintable(name) << ", control " << control.key();
                }
            }
            // No bar of the page shows through it.
            for (auto bar = host.splitBars.cbegin(); bar != host.splitBars.cend(); ++bar) {
                EXPECT_FALSE(bar.key().startsWith(Area()) && bar->visible && bar->rect.intersects(notice))
                    << qPrintable(name) << ", bar " << qPrintable(bar.key());
            }
            EXPECT_EQ(notice.height(), height) << qPrintable(name);
            EXPECT_EQ(notice.right(), host.window.width() - 17) << qPrintable(name);
            if (flex.isEmpty()) {
                EXPECT_EQ(notice.bottom(), host.window.height() - 45) << qPrintable(name);
                continue;
            }
            const QRect flexNow = now.value(flex);
            if (c.page == Page::Friends) {
                // The chat keeps its place and size: its list gives the room, above its entry and
                // buttons, which stay where they were.
                EXPECT_EQ(flexNow, flexWas) << qPrintable(name);
                for (const Ctl part : {Ctl::FrChatTitle, Ctl::FrChatBox, Ctl::FrChatSend, Ctl::FrChatAddB,
                         Ctl::FrChatMuteB, Ctl::FrChatBlockB, Ctl::FrChatReportB}) {
                    EXPECT_EQ(host.At(part), controls.value(int(part)))
                        << qPrintable(name) << ", control " << int(part);
                }
                const QRect listWas = controls.value(int(Ctl::FrChatList));
                const QRect listNow = host.At(Ctl::FrChatList);
                EXPECT_EQ(listNow.top(), listWas.top()) << qPrintable(name);
                EXPECT_EQ(listNow.height(), std::max(40, listWas.height() - height - 8)) << qPrintable(name);
                EXPECT_EQ(notice.bottom(), listWas.bottom()) << qPrintable(name);
                continue;
            }
            // The flex box keeps its top and gives up the notice's height and a gap; the notice stands
            // where the flex box ended. Where it cannot, the notice takes the column's bottom.
            EXPECT_EQ(flexNow.width(), flexWas.width()) << qPrintable(name);
            if (!flexGives) {
                EXPECT_EQ(notice.bottom(), layout.Geo(Area() + QStringLiteral(":bottom")) - 1)
                    << qPrintable(name);
                continue;
            }
            EXPECT_EQ(flexNow.topLeft(), flexWas.topLeft()) << qPrintable(name);
            EXPECT_EQ(flexNow.height(), flexWas.height() - height - 8) << qPrintable(name);
            EXPECT_EQ(notice.bottom(), flexWas.bottom()) << qPrintable(name);
        }
    }
}

TEST_F(LayoutRelayoutTest, TabWidthFollowsTheWidestCaption)
{
    // "Host a game" is the widest caption in DejaVu Sans 14 pt bold (134.4 px): tabs of 164.
    host.window = QRect(0, 0, 1200, 800);
    layout.Relayout();
    EXPECT_EQ(host.At(Ctl::LogoCanvas).width(), 142);
    EXPECT_EQ(host.At(Ctl::TabBar), QRect(172, 9, 852, 34));
    EXPECT_TRUE(layout.CountTopRoom());
}

TEST_F(LayoutRelayoutTest, CountMovingOntoTheBarRunsExactlyOneMorePass)
{
    ShortTabs();
    host.window = QRect(0, 0, 1600, 900);
    layout.Relayout();
    EXPECT_EQ(host.Count(QStringLiteral("SyncStopButton")), 2);
    EXPECT_TRUE(layout.CountOnBar());
    EXPECT_FALSE(layout.CountTopRoom());
    EXPECT_FALSE(layout.CountNoRoom());
    EXPECT_EQ(host.At(Ctl::TabBar).width(), 1600 - 234 - 16);
    EXPECT_TRUE(host.Shows(Ctl::CountLabel));

    layout.Relayout();
    EXPECT_EQ(host.Count(QStringLiteral("SyncStopButton")), 3);

    // Back to a narrow window: the count leaves the bar, one more pass keeps room for it at the top.
    host.window = QRect(0, 0, 1400, 900);
    layout.Relayout();
    EXPECT_EQ(host.Count(QStringLiteral("SyncStopButton")), 5);
    EXPECT_FALSE(layout.CountOnBar());
    EXPECT_TRUE(layout.CountTopRoom());
    EXPECT_EQ(host.At(Ctl::CountLabel), QRect(1400 - 176, 15, 160, 25)); // a line of 16 pt bold
    EXPECT_EQ(host[Ctl::CountLabel].fontSize, 16);
    EXPECT_EQ(host[Ctl::CountLabel].alignment, Qt::AlignRight);
}

TEST_F(LayoutRelayoutTest, ACountThatKeepsChangingGetsNoThirdPass)
{
    // A window whose width flips at every pass: the count changes its mind in the second pass too.
    ShortTabs();
    host.window = QRect(0, 0, 1600, 900);
    host.syncStopButton = [this] { host.window.setWidth(host.window.width() == 1600 ? 1400 : 1600); };
    layout.Relayout();
    EXPECT_EQ(host.Count(QStringLiteral("SyncStopButton")), 2);
    EXPECT_FALSE(layout.CountOnBar());
}

TEST_F(LayoutRelayoutTest, CountWithoutRoomBesideTheSearchBoxTakesARowOfItsOwn)
{
    ShortTabs();
    // A search hint so wide that the top bar's two rows leave the count no room beside it either: the
    // count stands on a row between the search box and the menus, and the list starts below the three.
    host[Ctl::SearchBox].leastWidth = 400;
    host.window = QRect(0, 0, 850, 800);
    layout.Relayout();
    ASSERT_TRUE(host.Shows(Ctl::CountLabel));
    EXPECT_TRUE(layout.CountOnBar());
    const QRect search = host.At(Ctl::SearchBox);
    const QRect count = host.At(Ctl::CountLabel);
    const QRect menu = host.At(Ctl::PresetMenu);
    EXPECT_EQ(count.left(), search.left());
    EXPECT_GT(count.top(), search.bottom());
    EXPECT_GT(menu.top(), count.bottom());
    EXPECT_GT(host.At(Ctl::ListPlay).top(), menu.bottom());

    // A box narrower than the count's widest text leaves it no room at all: hidden.
    layout.PlaceGames(16, 52, 120, 600);
    EXPECT_TRUE(layout.CountNoRoom());
    EXPECT_FALSE(host.Shows(Ctl::CountLabel));

    host.window = QRect(0, 0, 1400, 800);
    layout.Relayout();
    EXPECT_TRUE(host.Shows(Ctl::CountLabel));
    host.mode = Page::Join;
    layout.Relayout();
    EXPECT_FALSE(host.Shows(Ctl::CountLabel));
}

TEST_F(LayoutRelayoutTest, RelayoutRunsTheDependentPassesInOrder)
{
    host.mode = Page::Host;
    host.localOpen = true;
    host.thumbView = true;
    layout.Relayout();
    QStringList passes;
    for (const QString& call : host.calls) {
        if (!call.startsWith(QLatin1String("Repaint:")))
            passes.append(call);
    }
    EXPECT_EQ(passes,
        (QStringList{QStringLiteral("SyncStopButton"), QStringLiteral("LayoutLobby"),
            QStringLiteral("LayoutLocal"), QStringLiteral("PlaceBoxGrips:p"),
            QStringLiteral("UpdateGridScroll")}));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("Repaint:%1").arg(int(Ctl::Grid))));
    EXPECT_FALSE(layout.LaidFAway());
}

TEST_F(LayoutRelayoutTest, NothingHappensBeforeTheControlsAreBuilt)
{
    host[Ctl::GameList].exists = false;
    const QRect before = host.At(Ctl::TabBar);
    layout.Relayout();
    layout.CheckFAway();
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(layout.LayGeo().IsEmpty());
    EXPECT_EQ(host.At(Ctl::TabBar), before);

    host[Ctl::GameList].exists = true;
    host[Ctl::Shot].exists = false;
    layout.Relayout();
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(LayoutRelayoutTest, LayoutForSizeLaysOutWhatDependsOnTheSize)
{
    host.mode = Page::Friends;
    host[Ctl::ToastBg].exists = true;
    host[Ctl::BigPic].exists = true;
    host.bgPicture = true;
    layout.LayoutForSize();
    QStringList passes;
    for (const QString& call : host.calls) {
        if (!call.startsWith(QLatin1String("Repaint:")) && call != QLatin1String("SyncStopButton")
            && call != QLatin1String("LayoutLobby") && !call.startsWith(QLatin1String("PlaceBoxGrips")))
            passes.append(call);
    }
    // The notice is sized before the game pages make room for it; the Friends page sizes it itself.
    EXPECT_EQ(passes,
        (QStringList{QStringLiteral("ClearBgCache"), QStringLiteral("Freeze"), QStringLiteral("LayoutToast"),
            QStringLiteral("LayoutFriends"), QStringLiteral("SizeHealthBar"),
            QStringLiteral("ShowBigPicture"), QStringLiteral("Thaw"), QStringLiteral("RepaintWindow")}));

    host.calls.clear();
    host.mode = Page::Options;
    host[Ctl::ToastBg].visible = false;
    host[Ctl::BigPic].exists = false;
    host.bgPicture = false;
    layout.LayoutForSize();
    EXPECT_EQ(host.Count(QStringLiteral("LayoutOptions")), 1);
    EXPECT_EQ(host.Count(QStringLiteral("LayoutFriends")), 0);
    EXPECT_EQ(host.Count(QStringLiteral("LayoutToast")), 0);
    EXPECT_EQ(host.Count(QStringLiteral("ShowBigPicture")), 0);
    EXPECT_EQ(host.Count(QStringLiteral("RepaintWindow")), 0);
}

TEST_F(LayoutRelayoutTest, ResizingLaysOutOnceAfterTheSizeStaysStill)
{
    layout.SetResizeQuietMs(100);
    for (int i = 0; i < 3; ++i) {
        layout.OnWindowResized();
        QTest::qWait(5);
    }
    EXPECT_TRUE(layout.ResizeWaiting());
    EXPECT_EQ(host.Count(QStringLiteral("ClearBgCache")), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !layout.ResizeWaiting(); }, 2000));
    EXPECT_EQ(host.Count(QStringLiteral("ClearBgCache")), 1);
    QTest::qWait(150);
    EXPECT_EQ(host.Count(QStringLiteral("ClearBgCache")), 1);
}

struct FitCase {
    const char* what;
    std::optional<QRect> display;
    QRect window;
    QRect expected;
};

TEST_F(LayoutRelayoutTest, FitToScreenChangesOnlyTheAxisThatDoesNotFit)
{
    const FitCase cases[] = {
        {"both axes", QRect(10, 20, 1366, 728), QRect(100, 80, 1400, 760), QRect(10, 50, 1366, 698)},
        {"fits", QRect(0, 0, 1920, 1040), QRect(2000, 80, 1400, 900), QRect(2000, 80, 1400, 900)},
        {"width only", QRect(0, 0, 1280, 1040), QRect(100, 80, 1400, 900), QRect(0, 80, 1280, 900)},
        {"below minimum", QRect(5, 0, 700, 500), QRect(100, 80, 1400, 900), QRect(5, 30, 800, 560)},
        {"no display", std::nullopt, QRect(100, 80, 1400, 900), QRect(100, 80, 1400, 900)},
    };
    for (const FitCase& c : cases) {
        host.calls.clear();
        host.display = c.display;
        host.window = c.window;
        layout.FitToScreen();
        EXPECT_EQ(host.window, c.expected) << c.what;
        EXPECT_EQ(host.Count(QStringLiteral("SetWindowRect")), c.expected == c.window ? 0 : 1) << c.what;
    }
}

TEST_F(LayoutRelayoutTest, FitToScreenKeepsTheWholeFrameOnTheDisplay)
{
    // Edges of 1 pixel, a title bar of 20 above and a bottom edge of 5 and a menu bar of 19 below.
    host.frame = QMargins(1, 20, 1, 24);
    host.framed = true;
    host.display = QRect(0, 0, 1024, 768);
    host.window = QRect(-87, 24, 1200, 741);
    layout.FitToScreen();
    EXPECT_EQ(host.window, QRect(1, 20, 1022, 724));

    // The menu bar counts before the window is framed too, with room for a title bar above.
    host.framed = false;
    host.frame = QMargins(0, 0, 0, 19);
    host.window = QRect(-88, 4, 1200, 741);
    layout.FitToScreen();
    EXPECT_EQ(host.window, QRect(0, 30, 1024, 719));
}

TEST_F(LayoutRelayoutTest, FitOnceFramedFitsByTheFrameTheFirstTimeTheWindowIsFramed)
{
    host.display = QRect(0, 0, 1024, 768);
    host.window = QRect(0, 30, 1024, 738);
    layout.FitOnceFramed();
    EXPECT_EQ(host.Count(QStringLiteral("SetWindowRect")), 0) << "not framed yet";

    host.framed = true;
    host.frame = QMargins(1, 20, 1, 5);
    layout.FitOnceFramed();
    // Narrowed to the room between the edges; as high as before, but moved up so the bottom edge shows.
    EXPECT_EQ(host.window, QRect(1, 25, 1022, 738));
    host.window = QRect(-300, 0, 1400, 900);
    layout.FitOnceFramed();
    EXPECT_EQ(host.window, QRect(-300, 0, 1400, 900)) << "a second call changes nothing";
}

TEST_F(LayoutRelayoutTest, FitOnceFramedLeavesAWindowFittedByItsFrame)
{
    host.display = QRect(0, 0, 1024, 768);
    host.window = QRect(-87, 24, 1200, 741);
    host.framed = true;
    host.frame = QMargins(1, 20, 1, 5);
    layout.FitToScreen();
    host.window = QRect(-87, 24, 1200, 741);
    layout.FitOnceFramed();
    EXPECT_EQ(host.Count(QStringLiteral("SetWindowRect")), 1);
}

TEST_F(LayoutRelayoutTest, FitOnceFramedLeavesAWindowOnAnotherDisplay)
{
    host.display = QRect(0, 0, 1024, 768);
    host.window = QRect(1400, 100, 800, 600);
    host.framed = true;
    host.frame = QMargins(1, 20, 1, 5);
    layout.FitOnceFramed();
    EXPECT_EQ(host.Count(QStringLiteral("SetWindowRect")), 0);
}

TEST_F(LayoutRelayoutTest, CheckFAwayLaysOutOncePerChangeOfTheFiltersBox)
{
    // Narrow enough that the count never fits on the bar, so that every layout is one pass.
    host.window = QRect(0, 0, 1000, 800);
    layout.Relayout();
    const int passes = host.Count(QStringLiteral("SyncStopButton"));
    layout.CheckFAway();
    EXPECT_EQ(host.Count(QStringLiteral("SyncStopButton")), passes);

    host.mode = Page::Join;
    layout.CheckFAway();
    EXPECT_EQ(host.Count(QStringLiteral("SyncStopButton")), passes + 1);
    EXPECT_TRUE(layout.LaidFAway());
    layout.CheckFAway();
    EXPECT_EQ(host.Count(QStringLiteral("SyncStopButton")), passes + 1);

    // The lobby room covers the Host page's list until the host picks another game.
    host.mode = Page::Host;
    host.lobbyBuilt = host.inLobby = true;
    host.lobbyTab = Page::Host;
    layout.CheckFAway();
    EXPECT_EQ(host.Count(QStringLiteral("SyncStopButton")), passes + 1);
    host.lobbyPicking = true;
    layout.CheckFAway();
    EXPECT_EQ(host.Count(QStringLiteral("SyncStopButton")), passes + 2);
    EXPECT_FALSE(layout.LaidFAway());
}

TEST_F(LayoutRelayoutTest, LayoutChangedLaysOutBothPagesInsideOneFreeze)
{
    host.BuildFriends();
    layout.LayoutChanged();
    QStringList passes;
    for (const QString& call : host.calls) {
        if (call == QLatin1String("Freeze") || call == QLatin1String("Thaw")
            || call == QLatin1String("LayoutFriends") || call == QLatin1String("SyncStopButton")
            || call == QLatin1String("RepaintGrips"))
            passes.append(call);
    }
    EXPECT_EQ(passes,
        (QStringList{QStringLiteral("Freeze"), QStringLiteral("SyncStopButton"),
            QStringLiteral("LayoutFriends"), QStringLiteral("Thaw"), QStringLiteral("RepaintGrips")}));
}

} // namespace

namespace {

struct CoverCase {
    const char* what;
    Page page;
    bool local;
    bool lobby;
};

// The header row of a pass: the logo's and the tab bar's places.
QList<QRect> HeaderOf(const FakeLayoutHost& host)
{
    return {host.At(Ctl::LogoCanvas), host.At(Ctl::TabBar)};
}

TEST_F(LayoutRelayoutTest, TheHeaderRowStandsStillWhileTheListIsCovered)
{
    // The local players setup covers the Play page's list, the lobby room the Host page's; either takes
    // the filters box away, and the wider game list box must not pull the count onto its bar.
    const CoverCase cases[] = {
        {"local players setup", Page::Play, true, false},
        {"lobby room", Page::Host, false, true},
    };
    for (const CoverCase& c : cases) {
        int moved = 0;
        for (int width = 1000; width <= 1900; width += 20) {
            host.window = QRect(0, 0, width, 800);
            host.mode = c.page;
            host.localOpen = false;
            host.inLobby = false;
            host.lobbyBuilt = c.lobby;
            layout.Relayout();
            const QList<QRect> open = HeaderOf(host);
            host.localOpen = c.local;
            host.inLobby = c.lobby;
            layout.Relayout();
            ASSERT_TRUE(layout.AreaCovered()) << c.what;
            if (HeaderOf(host) != open)
                ++moved;
            EXPECT_EQ(HeaderOf(host), open) << c.what << " at " << width;
            EXPECT_FALSE(host.Shows(Ctl::CountLabel)) << c.what << " at " << width;
        }
        EXPECT_EQ(moved, 0) << c.what;
    }
}

} // namespace
