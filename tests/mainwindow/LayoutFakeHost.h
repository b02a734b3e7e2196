/*
 * Lets layout tests run on stored values: a test sets up controls, window and page state on the
 * fake host, has a PanelLayout built on that host place things, then reads back the rectangles and
 * the call log. What the layout writes through the setters lands in the same fields the getters
 * read, so a second pass starts from the result of the first. Neighbouring passes are only logged,
 * though three of them can also run a function the test supplies. Two PanelLayout subclasses swap
 * height answers for values the test chooses, and the fixture ties a program folder and a host to
 * each test.
 */
#pragma once

// A main window made of plain data for the panel layout: every control is a rectangle with a
// visibility and a few looks, and every neighbouring pass is written to a call log.

#include "core/Prefs.h"
#include "mainwindow/layout/LayoutHost.h"
#include "mainwindow/layout/PanelLayout.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/TestFont.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}

// The defaults describe a control that exists, is visible and has an empty rectangle. Existence is
// kept apart from the other values, so an absent control still holds whatever was written to it.
struct FakeControl {
    bool exists = true;
    QRect rect;
    bool visible = true;
    Qt::Alignment alignment;
    double fontSize = 0;
    QFont font = PinnedTestFont();
    QString text;
    int leastWidth = 0;
    int leastHeight = 0;
    // Zero until a test sets it. With 50 here and a header, the available players' list in the
    // Friends tests grows from 183 to 228 pixels.
    int rowHeight = 0;
    bool header = false;
    QString columns;
    // Counts writes, not changes: setting the same widths twice adds two, so a test can show that
    // the layout left the columns alone.
    int columnWrites = 0;
};

struct FakeSplitBar {
    QRect rect;
    bool visible = false;
};

class FakeLayoutHost : public LayoutHost {
public:
    FakeLayoutHost()
    {
        // Every control gets an entry first, so the steps below only state what differs from the
        // defaults.
        for (int i = 0; i < kCtlCount; ++i)
            controls[static_cast<Ctl>(i)] = FakeControl{};
        // Sizes the main window's builder gives the controls the layout keeps the size of.
        Size(Ctl::ClearButton, 90, 24);
        Size(Ctl::FiltersTitle, 120, 20);
        Size(Ctl::SearchBox, 200, 22);
        Size(Ctl::PresetMenu, 140, 24);
        Size(Ctl::ViewMenu, 160, 24);
        Size(Ctl::GridScroll, 16, 100);
        Size(Ctl::RefreshButton, 90, 26);
        Size(Ctl::ServerHealthBar, 330, 26);
        Size(Ctl::StreamerCheck, 170, 22);
        Size(Ctl::ScriptsCheck, 90, 22);
        Size(Ctl::ObsButton, 100, 26);
        Size(Ctl::FavButton, 30, 26);
        Size(Ctl::SimilarButton, 30, 26);
        Size(Ctl::TitleLabel, 200, 24);
        Size(Ctl::PrevButton, 40, 24);
        Size(Ctl::NextButton, 40, 24);
        Size(Ctl::ShotLabel, 100, 20);
        Size(Ctl::VersionMenu, 200, 24);
        Size(Ctl::StopCanvas, 100, 20);
        Size(Ctl::LobbyBackButton, 120, 32);
        // These two get a position as well as a size: the logo ends at 14 + 204 = 218 and the tab
        // bar starts 16 pixels further on, at 234.
        controls[Ctl::LogoCanvas].rect = QRect(14, 9, 204, 34);
        controls[Ctl::TabBar].rect = QRect(234, 9, 660, 34);
        controls[Ctl::StateLabel].text = QStringLiteral("Start from");
        controls[Ctl::ControllerLabel].text = QStringLiteral("Controller");
        controls[Ctl::SlotLabel].text = QStringLiteral("You are");
        controls[Ctl::HostServerLabel].text = QStringLiteral("Server");
        controls[Ctl::VersionLabel].text = QStringLiteral("Version");
        controls[Ctl::PlayersLabel].text = QStringLiteral("Players");
        // Absent at the start, although LobbyBackButton already has its size. A test that wants
        // one of them sets `exists` through operator[].
        for (const Ctl absent : {Ctl::LobbyBackButton, Ctl::Splash, Ctl::ToastBg, Ctl::BigPic})
            controls[absent].exists = false;
        // Relies on the order of Ctl: FrTitle and everything numbered after it start absent until
        // BuildFriends runs. A control added behind FrTitle would be caught by this loop too.
        for (int i = static_cast<int>(Ctl::FrTitle); i < kCtlCount; ++i)
            controls[static_cast<Ctl>(i)].exists = false;
    }

    // Hands out the live entry, so a change made by a test is what the layout reads next.
    FakeControl& operator[](Ctl control) { return controls[control]; }
    // Gives the stored rectangle even for an absent control, unlike Rect, which answers with an
    // empty one. That is how a test can see that a missing control was left unplaced.
    QRect At(Ctl control) const { return controls.value(control).rect; }
    bool Shows(Ctl control) const { return controls.value(control).visible; }
    // Matches whole entries: a call logged with an argument, such as "PlaceBoxGrips:f", is not
    // found under its bare name.
    int Count(const QString& call) const { return calls.count(call); }

    // Switches the flag and the controls together, so the layout is not told that the page is
    // built while its controls are absent. Rectangles are not touched and stay empty until
    // something places them.
    void BuildFriends()
    {
        friendsBuilt = true;
        for (int i = static_cast<int>(Ctl::FrTitle); i < kCtlCount; ++i)
            controls[static_cast<Ctl>(i)].exists = true;
    }

    // Controls
    bool Exists(Ctl control) const override { return controls.value(control).exists; }
    QRect Rect(Ctl control) const override { return Exists(control) ? At(control) : QRect(); }
    void SetRect(Ctl control, const QRect& rect) override { controls[control].rect = rect; }
    // Needs both flags, because an absent control keeps `visible` at its default of true.
    bool Visible(Ctl control) const override { return Exists(control) && Shows(control); }
    void SetVisible(Ctl control, bool visible) override { controls[control].visible = visible; }
    void SetAlignment(Ctl control, Qt::Alignment alignment) override
    {
        controls[control].alignment = alignment;
    }
    double FontSize(Ctl control) const override { return controls.value(control).fontSize; }
    void SetFontSize(Ctl control, double points) override { controls[control].fontSize = points; }
    QFont Font(Ctl control) const override { return controls.value(control).font; }
    QString Text(Ctl control) const override { return controls.value(control).text; }
    int LeastWidth(Ctl control) const override { return controls.value(control).leastWidth; }
    int LeastHeight(Ctl control) const override { return controls.value(control).leastHeight; }
    int ListRowHeight(Ctl control) const override { return controls.value(control).rowHeight; }
    bool ListHasHeader(Ctl control) const override { return controls.value(control).header; }
    void SetColumnWidths(Ctl control, const QString& widths) override
    {
        controls[control].columns = widths;
        ++controls[control].columnWrites;
    }
    void Repaint(Ctl control) override { calls.append(QStringLiteral("Repaint:%1").arg(int(control))); }

    // Window
    QRect WindowRect() const override { return window; }
    QSize WindowMinSize() const override { return windowMin; }
    // Takes the rectangle as given, without holding it to windowMin. The log entry carries no
    // numbers, so a test reads the result from `window`.
    void SetWindowRect(const QRect& rect) override
    {
        window = rect;
        calls.append(QStringLiteral("SetWindowRect"));
    }
    QMargins WindowFrame() const override { return frame; }
    bool WindowFramed() const override { return framed; }
    std::optional<QRect> FirstDisplayArea() const override { return display; }
    void RepaintWindow() override { calls.append(QStringLiteral("RepaintWindow")); }
    // Both directions get their own entry, so a test can check from the log that they pair up and
    // what ran between them.
    void FreezeDrawing(bool freeze) override
    {
        calls.append(freeze ? QStringLiteral("Freeze") : QStringLiteral("Thaw"));
    }
    void ClearBgCache() override { calls.append(QStringLiteral("ClearBgCache")); }
    bool HasBgPicture() const override { return bgPicture; }
    void ShowStatus(const QString& text) override { status = text; }

    // Looks
    QFont ThemeFont() const override { return themeFont; }
    double OptScale() const override { return optScale; }
    QStringList TabNames() const override { return tabNames; }

    // Page state
    Page Mode() const override { return mode; }
    bool LayoutUnlocked() const override { return unlocked; }
    bool ThumbView() const override { return thumbView; }
    bool InLobby() const override { return inLobby; }
    Page LobbyTab() const override { return lobbyTab; }
    bool LobbyPicking() const override { return lobbyPicking; }
    bool LobbyBuilt() const override { return lobbyBuilt; }
    bool LocalOpen() const override { return localOpen; }
    bool FriendsBuilt() const override { return friendsBuilt; }
    bool TwitchIsSignedIn() const override { return signedIn; }

    // Split bars
    void PlaceSplitBar(const QString& name, const QRect& rect, bool visible) override
    {
        splitBars[name] = FakeSplitBar{rect, visible};
    }
    // Keeps the last rectangle. A name that was never placed gets a new hidden entry with an empty
    // rectangle.
    void HideSplitBar(const QString& name) override { splitBars[name].visible = false; }

    // Neighbouring passes
    void SyncStopButton() override
    {
        calls.append(QStringLiteral("SyncStopButton"));
        if (syncStopButton)
            syncStopButton();
    }
    void LayoutLobby() override { calls.append(QStringLiteral("LayoutLobby")); }
    void LayoutLocal() override { calls.append(QStringLiteral("LayoutLocal")); }
    void PlaceBoxGrips(const QString& area) override
    {
        calls.append(QStringLiteral("PlaceBoxGrips:") + area);
    }
    void RepaintGrips() override { calls.append(QStringLiteral("RepaintGrips")); }
    void UpdateGridScroll() override { calls.append(QStringLiteral("UpdateGridScroll")); }
    void LayoutOptions() override { calls.append(QStringLiteral("LayoutOptions")); }
    void LayoutFriends() override
    {
        calls.append(QStringLiteral("LayoutFriends"));
        if (layoutFriends)
            layoutFriends();
    }
    void LayoutToast() override
    {
        calls.append(QStringLiteral("LayoutToast"));
        if (layoutToast)
            layoutToast();
    }
    void SizeHealthBar() override { calls.append(QStringLiteral("SizeHealthBar")); }
    void ShowBigPicture() override { calls.append(QStringLiteral("ShowBigPicture")); }
    void SyncCovered() override { calls.append(QStringLiteral("SyncCovered")); }
    void SyncFriendsArea() override { calls.append(QStringLiteral("SyncFriendsArea")); }

    // Expected positions build on this size: with a margin of 16 the right edge is 1384, and a
    // label set 176 from the right starts at 1224.
    QRect window{100, 80, 1400, 900};
    QSize windowMin{800, 560};
    QMargins frame;
    bool framed = false;
    // Empty until a test sets it, so by default the layout is told of no display.
    std::optional<QRect> display;
    QFont themeFont = PinnedTestFont();
    double optScale = 1;
    QStringList tabNames{QStringLiteral("Play a game"), QStringLiteral("Join a game"),
        QStringLiteral("Host a game"), QStringLiteral("Friends"), QStringLiteral("Options")};
    Page mode = Page::Play;
    bool unlocked = false;
    bool thumbView = false;
    bool inLobby = false;
    Page lobbyTab = Page::Host;
    bool lobbyPicking = false;
    bool lobbyBuilt = false;
    bool localOpen = false;
    bool friendsBuilt = false;
    bool signedIn = false;
    bool bgPicture = false;
    QString status;
    QStringList calls;
    QMap<QString, FakeSplitBar> splitBars;
    // Work for the pass of the same name, for tests where calling it must have an effect. Left
    // empty, the pass is only logged.
    std::function<void()> layoutFriends;
    std::function<void()> layoutToast;
    std::function<void()> syncStopButton;

private:
    // Also puts the control at 0, 0, so a position has to be set after this call, not before.
    void Size(Ctl control, int width, int height) { controls[control].rect = QRect(0, 0, width, height); }

    QMap<Ctl, FakeControl> controls;
};

// Answers of the four box questions, set per box, for trying a column with any rules.
class ScriptedHeights : public PanelLayout {
public:
    using PanelLayout::PanelLayout;

    // A box without an entry in `rules` gets these defaults, since QHash::value returns a
    // default-made Rules: 60 pixels for each height, and resizable.
    struct Rules {
        int minimum = 60;
        int natural = 60;
        int floor = 60;
        bool resizable = true;
    };
    QHash<QString, Rules> rules;

    int BoxMinH(const QString& box) const override { return rules.value(box).minimum; }
    // The second argument is ignored, so the natural height is the same whatever is passed.
    int BoxNatH(const QString& box, int) const override { return rules.value(box).natural; }
    int BoxFloorH(const QString& box) const override { return rules.value(box).floor; }
    bool BoxResizable(const QString& box) const override { return rules.value(box).resizable; }
};

// Text measured with exact line heights, for rules stated in whole pixels per line.
class FixedLineHeight : public PanelLayout {
public:
    using PanelLayout::PanelLayout;
    // Used for every font, which keeps out fractions such as the 24.8 pixels of a real bold line.
    double line = 12;

protected:
    double MeasureLine(const QFont&) const override { return line; }
};

// Each test has its own program folder (and so its own settings) and a fresh window.
class LayoutTest : public testing::Test {
protected:
    // May be called between two placements on the same layout: tests count on the next placement
    // following the new value.
    static void Setting(const char* key, const char* value)
    {
        Prefs::Write(QString::fromUtf8(key), QString::fromUtf8(value));
    }
    static QString Stored(const char* key)
    {
        // The marker lets a test tell a key that was never written from one stored as empty text.
        return Prefs::Read(QString::fromUtf8(key), QStringLiteral("<unset>"));
    }

    // Members are built in this order and destroyed in reverse, so the folder is there before the
    // host and outlasts it. A PanelLayout in a derived fixture comes after both and can refer to
    // the host for its whole life.
    ProgramFolder folder;
    FakeLayoutHost host;
};
