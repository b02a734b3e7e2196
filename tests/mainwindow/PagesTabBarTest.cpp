#include "PagesFixture.h"

#include "appearance/ThemeStyle.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/social/Friends.h"

#include <QDir>

#include <optional>

namespace {

class TabBar : public PagesTest {
protected:
    // The widest bold caption at the captions' size, plus its padding: the width of roomy tabs.
    int Widest() const
    {
        QFont font = QApplication::font();
        if (Theme::FontName() != QLatin1String("System"))
            font.setFamily(Theme::FontName());
        font.setPointSize(14);
        font.setBold(true);
        const QFontMetrics metrics(font);
        int widest = 108;
        for (const QString& caption : TabGeometry::Captions())
            widest = std::max(widest, metrics.horizontalAdvance(caption) + 30);
        return widest;
    }

    QImage Painted() const { return C().Ui().TabBar->grab().toImage(); }
};

TEST_F(TabBar, TabsAndPagesMapBothWays)
{
    const Page pages[] = {Page::Play, Page::Join, Page::Host, Page::Friends, Page::Options};
    for (int tab = 0; tab < 5; ++tab) {
        EXPECT_EQ(TabGeometry::PageOf(tab), pages[tab]);
        EXPECT_EQ(TabGeometry::IndexOf(pages[tab]), tab);
    }
}

TEST_F(TabBar, CaptionsInBarOrder)
{
    Start();
    EXPECT_EQ(TabGeometry::Captions(),
        QStringList({"Play a game", "Join a game", "Host a game", "Friends", "Options"}));
}

TEST_F(TabBar, TabsShareTheBarWhenItIsNarrow)
{
    Start();
    struct Case {
        int bar;
        int tab; // 0: as wide as the widest caption needs
    } const cases[] = {{2000, 0}, {500, 93}, {300, 70}, {382, 70}, {422, 78}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.bar);
        C().Ui().TabBar->resize(t.bar, 34);
        EXPECT_EQ(TabWidthNow(), t.tab == 0 ? Widest() : std::min(Widest(), t.tab));
    }
}

TEST_F(TabBar, ClicksChooseTheTabUnderTheMouseOnly)
{
    Start();
    struct Case {
        const char* where;
        int (*x)(int w); // from the tab width
        std::optional<Page> page; // none: no change
    } const cases[] = {
        {"Join's left edge", [](int w) { return w + 8; }, Page::Join},
        {"the gap after Play", [](int w) { return w; }, std::nullopt},
        {"the gap's last pixel", [](int w) { return w + 7; }, std::nullopt},
        {"Friends", [](int w) { return 3 * (w + 8) + 1; }, Page::Friends},
        {"Options' last pixel", [](int w) { return 4 * (w + 8) + w - 1; }, Page::Options},
        {"Host's left edge", [](int w) { return 2 * (w + 8); }, Page::Host},
        {"right of the last tab", [](int w) { return 5 * (w + 8) + 2; }, std::nullopt},
        {"Play's left edge", [](int) { return 0; }, Page::Play},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.where);
        // Every switch lays the window out again: the bar gets its room back before each click.
        C().Ui().TabBar->resize(2000, 34);
        const Page before = C().Shell().CurrentPage();
        ClickTabsAt(t.x(TabWidthNow()));
        EXPECT_EQ(C().Shell().CurrentPage(), t.page.value_or(before));
    }
}

TEST_F(TabBar, SelectedTabInAccentOthersOnTheBand)
{
    Start();
    C().SetMode(Page::Host);
    C().Ui().TabBar->resize(1000, 34);
    QTest::qWait(1);
    const QImage image = Painted();
    const int w = TabWidthNow();
    const int h = image.height();
    for (int tab = 0; tab < 5; ++tab) {
        const int x = tab * (w + 8);
        const QColor expected = tab == 2 ? Theme::Accent() : Theme::Band();
        EXPECT_EQ(Pixel(image, x + 12, 4), expected) << tab;
        EXPECT_EQ(Pixel(image, x + w - 12, h - 5), expected) << tab;
        // The gap after each tab shows the window's background.
        EXPECT_EQ(Pixel(image, x + w + 4, h / 2), Theme::Bg()) << tab;
    }
}

TEST_F(TabBar, SquareTabsHaveBevelsRoundTabsNone)
{
    for (const char* round : {"0", "1"}) {
        SCOPED_TRACE(round);
        ShellFixture fresh;
        fresh.WriteStarter(SmallCatalogue());
        fresh.Settings(QByteArray("round_buttons=") + round + "\n");
        fresh.OpenShown();
        ASSERT_TRUE(fresh.WaitUntilStarted());
        MainController& c = fresh.Controller();
        ASSERT_EQ(Theme::Squared(), QByteArray(round) == "0");
        c.Ui().TabBar->resize(1000, 34);
        c.SetMode(Page::Play);
        QTest::qWait(1);
        const QImage image = c.Ui().TabBar->grab().toImage();
        const int w = TabWidthOf(c);
        // The first tab is selected: sunken, its top edge dark; the second stands out, its top edge light.
        if (Theme::Squared()) {
            EXPECT_EQ(Pixel(image, 20, 2), Theme::Shadow());
            EXPECT_EQ(Pixel(image, w + 8 + 20, 2), Theme::Shine());
        } else {
            EXPECT_EQ(Pixel(image, 20, 2), Theme::Accent());
            EXPECT_EQ(Pixel(image, w + 8 + 20, 2), Theme::Band());
            // Round corners leave the background showing.
            EXPECT_EQ(Pixel(image, 0, 2), Theme::Bg());
        }
    }
}

TEST_F(TabBar, BadgesCountWhatWaits)
{
    Start("setup_todo=tag map\n");
    MainController& c = C();
    c.Ui().TabBar->resize(1000, 34);
    c.Social().ApplySocial(nlohmann::ordered_json::parse(R"({"requests": [{"login": "a", "name": "A"},
        {"login": "b", "name": "B"}, {"login": "c", "name": "C"}]})"));
    ASSERT_EQ(c.Social().Pending(), 3);
    c.Ui().TabBar->update();
    QTest::qWait(1);
    const QImage image = Painted();
    const int w = TabWidthNow();
    for (const int tab : {3, 4}) {
        const int bx = tab * (w + 8) + w - 18 - 4;
        EXPECT_EQ(Pixel(image, bx + 3, 13), QColor(0xE0, 0x30, 0x1E)) << tab;
    }
    const int bx = 2 * (w + 8) + w - 18 - 4;
    EXPECT_NE(Pixel(image, bx + 3, 13), QColor(0xE0, 0x30, 0x1E));

    c.Social().ApplySocial(nlohmann::ordered_json::parse("{}"));
    c.Ui().TabBar->update();
    QTest::qWait(1);
    const int friendsBadge = 3 * (w + 8) + w - 18 - 4;
    EXPECT_NE(Pixel(Painted(), friendsBadge + 3, 13), QColor(0xE0, 0x30, 0x1E));
}

TEST_F(TabBar, FocusRingOnlyWithThePadOnTheTabs)
{
    Start();
    MainController& c = C();
    c.Ui().TabBar->resize(1000, 34);
    const int w = TabWidthNow();
    const int ringY = Theme::Squared() ? 5 : 3;
    c.Pad().SetVisible(true);
    c.Pad().SetZone(0);
    c.Ui().TabBar->update();
    QTest::qWait(1);
    EXPECT_EQ(Pixel(Painted(), w / 2, ringY), Theme::AccentInk());
    c.Pad().SetZone(1);
    c.Ui().TabBar->update();
    QTest::qWait(1);
    EXPECT_EQ(Pixel(Painted(), w / 2, ringY), Theme::Accent());
    // A mouse click hides the highlight and gives the tabs the pad's focus.
    c.Pad().SetZone(0);
    ClickTab(0);
    EXPECT_FALSE(c.Pad().Visible());
    EXPECT_EQ(c.Pad().Zone(), 0);
}

// "Local configurations" counts in configurations, the widest count text. Wherever the header row keeps
// room for the count, the label lies beside the tabs, not over the last of them or its badge, and its
// text reads whole.
TEST_F(TabBar, TheCountInTheHeaderRowLeavesTheTabsAlone)
{
    Start();
    MainController& c = C();
    c.Ui().PresetMenu->setCurrentIndex(c.Filters().PresetRow(QStringLiteral("local")));
    ASSERT_TRUE(c.Pages().List().LocalOnly);
    const QLabel& count = *c.Ui().CountLabel;
    ASSERT_TRUE(count.text().endsWith(QStringLiteral(" configurations")));
    int inHeader = 0;
    for (const int width : {1400, 1200, 1100, 1000, 900}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(shell.Resize(QSize(width, 760)));
        c.Layout()->LayoutForSize();
        if (c.Layout()->CountOnBar() || count.isHidden())
            continue;
        ++inHeader;
        const QWidget& tabs = *c.Ui().TabBar;
        const int tabsEnd
            = tabs.x() + TabGeometry::Count * TabWidthNow() + (TabGeometry::Count - 1) * TabGeometry::Gap;
        EXPECT_EQ(count.y(), 15);
        EXPECT_EQ(count.geometry().right(), width - 17);
        EXPECT_GE(count.x(), tabsEnd);
        EXPECT_LE(tabs.geometry().right(), count.x() - 1);
        // Its text reads whole there, at a smaller size where the header's would not fit.
        EXPECT_LE(
            QFontMetrics(count.font(), &count).horizontalAdvance(count.text()), count.contentsRect().width())
            << count.font().pointSizeF();
        EXPECT_LE(count.font().pointSizeF(), 16.0);
        if (width == 1200) {
            const QString artefacts = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
            QDir().mkpath(artefacts);
            EXPECT_TRUE(shell.window->grab().save(artefacts + QStringLiteral("/count-beside-the-tabs.png")));
        }
    }
    EXPECT_GE(inHeader, 2);
}

// The logo and the tabs stand in one place on every page, those without the game list's top bar too.
TEST_F(TabBar, TheTabsStandStillFromPageToPage)
{
    Start();
    MainController& c = C();
    for (const int width : {1600, 1400, 1280, 1200, 1170}) {
        SCOPED_TRACE(width);
        c.SetMode(Page::Play);
        ASSERT_TRUE(shell.Resize(QSize(width, 800)));
        c.Layout()->LayoutForSize();
        const QRect tabs = c.Ui().TabBar->geometry();
        const QRect logo = c.Splash().Logo()->geometry();
        for (const Page page : {Page::Join, Page::Host, Page::Friends, Page::Options, Page::Play}) {
            c.SetMode(page);
            EXPECT_EQ(c.Ui().TabBar->x(), tabs.x()) << int(page);
            EXPECT_EQ(c.Splash().Logo()->geometry(), logo) << int(page);
        }
    }
}

} // namespace
