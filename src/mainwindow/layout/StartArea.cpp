// The start area: the rows of choosers that start, join or host a game, and the action button.
// Vertical places scale with the font; the label column follows its labels' measured widths.

#include "mainwindow/layout/PanelLayout.h"

#include "app/App.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLabelColumnLeast = 76;
constexpr int kLabelColumnWidest = 160;
constexpr int kMoreWidth = 90;
constexpr int kButtonFrame = 16; // what a push button's frame and margins take of its width
constexpr int kVisPopWidth = 92;
constexpr int kPlayersMenuWidth = 58;
constexpr int kLeastChooser = 70;
constexpr int kTwitchWidest = 164;

} // namespace

int PanelLayout::ActionLabelWidth() const
{
    LAST_STEP("MainController.ActionLabelWidth");
    double widest = 0;
    for (const Ctl label :
        {Ctl::StateLabel, Ctl::ControllerLabel, Ctl::SlotLabel, Ctl::HostServerLabel, Ctl::VersionLabel}) {
        if (!host.Exists(label))
            continue;
        const QFont font = host.Font(label);
        widest = std::max(widest, MeasureWidth(font, host.Text(label)));
        // Wide enough for "Controller" also while the label says "Mouse".
        if (label == Ctl::ControllerLabel)
            widest = std::max(widest, MeasureWidth(font, QStringLiteral("Controller")));
    }
    const int width = static_cast<int>(std::ceil(widest)) + 8;
    return std::max(kLabelColumnLeast, std::min(kLabelColumnWidest, width));
}

int PanelLayout::MoreWidth() const
{
    LAST_STEP("MainController.MoreWidth");
    if (!host.Exists(Ctl::ControllerMore))
        return kMoreWidth;
    // Wide enough for either caption, so that it reads whole whether the setup is open or not.
    const QFont font = host.Font(Ctl::ControllerMore);
    const double caption = std::max(MeasureWidth(font, QStringLiteral("More options")),
        MeasureWidth(font, QStringLiteral("Less options")));
    return std::max(kMoreWidth, static_cast<int>(std::ceil(caption)) + kButtonFrame);
}

void PanelLayout::PlaceStart(int a, int t, int w)
{
    LAST_STEP("MainController.PlaceStart");
    const int e = a + w;
    const bool narrow = StartNarrow(w);
    const double scale = host.OptScale();
    auto R = [scale](int n) { return static_cast<int>(std::lround(n * scale)); };
    const int extra = narrow ? R(28) : 0;
    const bool versionsHere = VerWhere().compare(QLatin1String("start"), Qt::CaseInsensitive) == 0;
    const Page mode = host.Mode();

    int action;
    if (mode == Page::Play)
        action = t + R(versionsHere ? 111 : 81);
    else
        action = t + R(versionsHere ? (narrow ? 246 : 190) : (narrow ? 216 : 160));
    int rowsTop = t;
    if (LayBlue(QStringLiteral("pa")) == QLatin1String("t")) {
        action = t;
        rowsTop = t + R(40);
    }
    // Without the version row every row moves up into its place.
    const int p = versionsHere ? rowsTop : rowsTop - R(30);

    const int lw = ActionLabelWidth();
    const int x = a + lw + 4;
    const int fw = w - lw - 4;
    const int labelH = R(20);
    const int menuH = R(24);

    if (versionsHere) {
        Set(Ctl::VersionLabel, {a, rowsTop + R(3), lw, labelH});
        Set(Ctl::VersionMenu, {x, rowsTop, fw, menuH});
    } else {
        Set(Ctl::VersionLabel, {.height = labelH});
        Set(Ctl::VersionMenu, {.height = menuH});
    }
    Set(Ctl::StateLabel, {a, p + R(32), lw, labelH});
    Set(Ctl::StateMenu, {x, p + R(30), fw, menuH});
    Set(Ctl::ControllerLabel, {a, p + R(60), lw, labelH});
    // The controller menu gives "More options" the room its caption needs.
    const int more = MoreWidth();
    Set(Ctl::ControllerMenu, {x, p + R(58), mode == Page::Play ? fw - more - 6 : fw, menuH});
    Set(Ctl::ControllerMore, {e - more, p + R(57), more, R(26)});
    // The warning takes the label column too: in the field's width alone it cannot show whole.
    Set(Ctl::MapWarning, {a, p + R(83), w, R(16)});
    Set(Ctl::SlotLabel, {a, p + R(104), lw, labelH});
    Set(Ctl::HostServerLabel, {a, p + R(132) + extra, lw, labelH});
    // The visibility menu shows its widest item whole; the server menu takes the rest, and where its
    // least width leaves too little the visibility menu still starts after it rather than over it.
    const int vis = std::max(kVisPopWidth, host.LeastWidth(Ctl::HostVisPop));
    const int serverWidth = std::max(kLeastChooser, fw - vis - 6);
    Set(Ctl::HostServerMenu, {x, p + R(130) + extra, serverWidth, menuH});
    Set(Ctl::HostVisPop, {std::max(e - vis, x + serverWidth + 6), p + R(130) + extra, vis, menuH});

    const int playersLabelTop = p + R(104) + extra;
    const int playersMenuTop = p + R(102) + extra;
    if (narrow) {
        // The players pair gets a row of its own under the slot row.
        Set(Ctl::PlayersLabel, {a, playersLabelTop, lw, labelH});
        if (host.Exists(Ctl::PlayersLabel))
            host.SetAlignment(Ctl::PlayersLabel, Qt::AlignLeft);
        Set(Ctl::PlayersMenu, {x, playersMenuTop, kPlayersMenuWidth, menuH});
        Set(Ctl::SlotMenu, {x, p + R(102), fw, menuH});
    } else {
        const int playersMenuLeft = e - kPlayersMenuWidth;
        const int playersLabelLeft = playersMenuLeft - 56;
        Set(Ctl::PlayersMenu, {playersMenuLeft, playersMenuTop, kPlayersMenuWidth, menuH});
        Set(Ctl::PlayersLabel, {playersLabelLeft, playersLabelTop, 52, labelH});
        if (host.Exists(Ctl::PlayersLabel))
            host.SetAlignment(Ctl::PlayersLabel, Qt::AlignRight);
        const int slotWidth = std::max(kLeastChooser, mode == Page::Host ? playersLabelLeft - x - 6 : fw);
        Set(Ctl::SlotMenu, {x, p + R(102), slotWidth, menuH});
    }

    const int streamTop = p + R(159) + extra;
    const int twitchTop = p + R(156) + extra + extra;
    if (narrow) {
        Set(Ctl::StreamCheck, {a, streamTop, w, R(20)});
        Set(Ctl::TwitchButton, {x, twitchTop, fw, menuH});
    } else {
        const int streamWidth = std::max(120, w - 170);
        const int twitchWidth = std::min(kTwitchWidest, w - streamWidth - 4);
        Set(Ctl::StreamCheck, {a, streamTop, streamWidth, R(20)});
        Set(Ctl::TwitchButton, {e - twitchWidth, twitchTop, twitchWidth, menuH});
    }

    const int actionH = R(32);
    Set(Ctl::ActionButton, {a, action, w, actionH});
    Set(Ctl::StopCanvas, {.height = actionH});
    if (host.Exists(Ctl::LobbyBackButton)) {
        const int backLeft = e - host.Rect(Ctl::LobbyBackButton).width();
        Set(Ctl::LobbyBackButton, {.left = backLeft, .top = action});
        // The action button ends 6 pixels before the back button while that shows.
        if (host.Visible(Ctl::LobbyBackButton))
            Set(Ctl::ActionButton, {.width = backLeft - a - 6});
    }
}
