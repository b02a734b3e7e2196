// The ten groups of the Options page, each with its options, captions, choices, defaults and tips.
// x and y are the group heading's place in the build; the layout moves each group as a whole.

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "appearance/FitLabel.h"
#include "fsuae/DataListings.h"
#include "fsuae/LocalHost.h"
#include "fsuae/Shortcuts.h"
#include "keys/ShortcutKeys.h"
#include "mainwindow/options/OptionHost.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/optionspage/OptionsPageHost.h"
#include "mainwindow/pages/widgets/Canvas.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace OptionsGroupsFile {

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// The default key of a row of the program's shortcut table as a heading names it ("Alt+,"): the
// keys given to FS-UAE, so the heading cannot name others. A key's text begins with its sign.
QString HeadingKeys(const QString& id)
{
    // Takes the first row whose first field is exactly `id` and that has at least three fields; a
    // shorter row is passed over instead of being indexed out of range. The third field holds
    // modifiers and key together and is split by Keys::SplitKeys. An id that no row carries gives
    // an empty string, and the caller's heading is then built without a key name.
    for (const QString& row : FSUAE::ShortcutDefs()) {
        const QStringList fields = row.split(QLatin1Char('|'));
        if (fields.size() < 3 || fields[0] != id)
            continue;
        QString mods;
        QString key;
        Keys::SplitKeys(fields[2], mods, key);
        // Spaces are taken out of the modifier text, so "Ctrl + Alt" would become "Ctrl+Alt". Of
        // the key's text only the part before the first space is kept, so a sign followed by its
        // name, such as ", (comma)", gives just ",". The plus between them is added without a
        // test, so a row used here needs a modifier; without one the text would begin with "+".
        return Keys::ModText(mods).remove(QLatin1Char(' ')) + QLatin1Char('+')
            + Keys::KeyText(key).section(QLatin1Char(' '), 0, 0);
    }
    return {};
}

// The menu's shown texts and stored values, from pairs.
struct Choices {
    // The two lists run in parallel: entry i of `shown` is the caption of entry i of `stored`.
    // They must keep the same length and order, since OptPopup is handed them as two separate
    // lists.
    QStringList shown;
    QStringList stored;
};
// Writing each caption beside its stored value is what keeps the two lists in step: one pass
// appends one entry to each. A choice can be added or moved in a table without counting positions.
// The texts are read as UTF-8, which the language names in the FS-UAE window group need.
Choices Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    Choices choices;
    for (const auto& [shown, stored] : pairs) {
        choices.shown.append(QString::fromUtf8(shown));
        choices.stored.append(QString::fromUtf8(stored));
    }
    return choices;
}

// Shader names offered even when no file of that name is found in the Shaders folder. BuildVideo
// adds them after the found ones. They are read as Latin-1 there, so a name added here should stay
// plain ASCII, and its spelling is also the value that gets stored.
const char* const kBuiltInShaders[] = {"atari-color-fix", "crt", "crt-guest", "crt-hyllian", "crt-lottes",
    "curvature", "edge-detection", "hard-light", "hard-light-bloom", "hard-light-bloom-gamma", "heavybloom",
    "horizontal-blur", "hq2x", "lanczos-6tap", "scale2x", "scale4xhq", "scalefx", "scanline-3x",
    "scanline-4x", "scanlines-classic", "scanlines-nonlinear", "scanlines-nonlinear-blur",
    "screenlines-nonlinear", "screenlines-nonlinear-blur", "screenlines-nonlinear-blur-hsl",
    "screenlines-nonlinear-blur-hsl-thick", "screenlines-nonlinear-blur-thick", "sharp-bilinear",
    "sharp-bilinear-simple", "simplebloom", "super-xbr-3p", "test", "test-gamma", "test-gamma-screenlines",
    "testbloom", "testbloom-2", "xbrz4x", "xbrz6x"};

} // namespace OptionsGroupsFile

using namespace OptionsGroupsFile;

// Makes a push button, places it and returns it so that the caller can connect it; nothing is
// connected here. An empty tooltip sets none. The button is created without a parent and goes
// straight to PlaceOption, so `rect` is in the same build coordinates as the rest of the group.
QPushButton* OptionsPage::Button(const QString& caption, const QString& tooltip, const QRect& rect)
{
    auto* button = new QPushButton(caption);
    if (!tooltip.isEmpty())
        button->setToolTip(tooltip);
    panel.PlaceOption(button, rect);
    return button;
}

// Builds the longest list of display options on a grid of rows, with a second column of check
// boxes 180 to the right of the first. The calls are independent apart from the ones that act on
// the control made last, such as TipLast, so a new option must not be put between a control and
// its TipLast.
void OptionsPage::BuildVideo(int x, int y)
{
    // Each of the ten builders opens its group before making the heading, so that the heading is
    // already part of it. The id is a plain word separate from the caption: the heading can be
    // reworded without touching the id.
    GroupBegin(QStringLiteral("video"));
    panel.OptHeader(QStringLiteral("VIDEO"), x, y);
    // Rows are 25 apart and row 0 is the heading: row(1) is y + 25 and row(13), the last one used
    // here, is y + 325. Inserting an option in the middle means raising the row numbers of those
    // after it.
    const auto row = [y](int n) { return y + 25 * n; };
    panel.OptCheck(
        QStringLiteral("Full screen"), QStringLiteral("fullscreen"), QStringLiteral("0"), x, row(1), {});
    panel.OptCheck(QStringLiteral("Resizable window"), QStringLiteral("window_resizable"),
        QStringLiteral("1"), x + 180, row(1),
        QStringLiteral("Lets you resize FS-UAE's window with the mouse (FS-UAE window_resizable)"));
    // The default given to OptPopup is a stored value, not a position: "fullscreen" is the second
    // choice, shown as "Full screen". The same word is also the key of the check box above, but
    // the mode is kept under its own key, `fullscreen_mode`.
    const Choices mode
        = Pairs({{"Full-screen window", "desktop"}, {"Full screen", "fullscreen"}, {"Window", "window"}});
    panel.OptPopup(QStringLiteral("Full-screen mode"), QStringLiteral("fullscreen_mode"), mode.shown,
        mode.stored, QStringLiteral("fullscreen"), x, row(2));
    // Sizes are stored as width, "x" and height without spaces, while the caption is free to add
    // spaces and a remark. The one exception is "custom", which holds no size itself: the numbers
    // are then those typed in the two boxes of the next row, kept under their own keys.
    const Choices sizes = Pairs({{"FS-UAE default", ""}, {"640 x 400", "640x400"},
        {"640 x 512  (PAL x2)", "640x512"}, {"724 x 568  (PAL overscan x2)", "724x568"},
        {"752 x 576  (full PAL overscan)", "752x576"}, {"900 x 720", "900x720"}, {"932 x 732", "932x732"},
        {"960 x 768  (PAL x3)", "960x768"}, {"1200 x 960", "1200x960"},
        {"1280 x 1024  (PAL x4)", "1280x1024"}, {"1448 x 1136  (PAL overscan x4)", "1448x1136"},
        {"640 x 400  (NTSC x2)", "640x400"}, {"960 x 600  (NTSC x3)", "960x600"},
        {"1280 x 800  (NTSC x4)", "1280x800"}, {"Custom size (type it below)", "custom"}});
    panel.OptPopup(QStringLiteral("Window size"), QStringLiteral("window_size"), sizes.shown, sizes.stored,
        {}, x, row(3));
    // TipLast takes only the text, not a widget, so it has to follow directly after the popup it
    // describes. With another control made in between, the tip would land on that one.
    TipLast(
        QStringLiteral("The size of FS-UAE's window when it is not full screen. PAL x2 / x3 / x4 = the Amiga "
                       "picture (320 x 256) doubled, tripled..."));
    panel.OptLabel(QStringLiteral("Custom width/height"), x, row(4));
    // The width and height boxes are registered by name as well as placed, so that other code can
    // reach them without searching the page. The number box must be made first, since its pointer
    // is what gets registered; the nested call does both in that order.
    panel.SetControl(OptionCtl::WindowWBox,
        panel.OptNumber(QStringLiteral("window_custom_w"), QStringLiteral("640"), x + 175, row(4)));
    // The sign sits between the two number boxes: it covers x + 250 to x + 270, and the height box
    // begins at x + 275. Moving either box means moving this label too.
    auto* times = new QLabel(QStringLiteral("x"));
    times->setAlignment(Qt::AlignCenter);
    panel.PlaceOption(times, QRect(x + 250, row(4) + 2, 20, 20));
    panel.SetControl(OptionCtl::WindowHBox,
        panel.OptNumber(QStringLiteral("window_custom_h"), QStringLiteral("480"), x + 275, row(4)));
    const Choices monitors = Pairs({{"Default", ""}, {"Left", "left"}, {"Middle left", "middle-left"},
        {"Middle right", "middle-right"}, {"Right", "right"}});
    panel.OptPopup(
        QStringLiteral("Monitor"), QStringLiteral("monitor"), monitors.shown, monitors.stored, {}, x, row(5));
    panel.OptCheck(QStringLiteral("Keep aspect ratio"), QStringLiteral("keep_aspect"), QStringLiteral("1"), x,
        row(6), {});
    panel.OptCheck(QStringLiteral("Video sync"), QStringLiteral("video_sync"), QStringLiteral("0"), x + 180,
        row(6), QStringLiteral("Smoother scrolling (syncs to the display)"));
    panel.OptCheck(
        QStringLiteral("Scanlines"), QStringLiteral("scanlines"), QStringLiteral("0"), x, row(7), {});
    panel.OptCheck(QStringLiteral("Frame bezel"), QStringLiteral("bezel"), QStringLiteral("0"), x + 180,
        row(7),
        QStringLiteral(
            "A frame around the Amiga picture (FS-UAE's bezel; not used with a monitor frame theme)"));
    const Choices zoom = Pairs({{"Auto", "auto"}, {"Full", "full"}, {"640x400", "640x400"},
        {"640x480", "640x480"}, {"640x512", "640x512"}, {"704x480", "704x480"}, {"704x540", "704x540"},
        {"704x566", "704x566"}, {"724x482", "724x482"}, {"724x568", "724x568"}});
    panel.OptPopup(QStringLiteral("Zoom"), QStringLiteral("zoom"), zoom.shown, zoom.stored,
        QStringLiteral("auto"), x, row(8));
    // Position and stored value differ here: "1" is the first choice and "0" the second. The
    // default "1" therefore means Max scaling, and reordering the menu does not change what a
    // saved value means.
    const Choices scaling = Pairs({{"Max scaling", "1"}, {"No scaling", "0"}, {"Integer scaling", "integer"},
        {"Legacy scaling", "legacy"}});
    panel.OptPopup(QStringLiteral("Scaling"), QStringLiteral("scale"), scaling.shown, scaling.stored,
        QStringLiteral("1"), x, row(9));
    panel.OptCheck(QStringLiteral("Line doubling"), QStringLiteral("line_doubling"), QStringLiteral("1"), x,
        row(10),
        QStringLiteral(
            "Off = no line doubling (FS-UAE line_doubling = 0). Useful with pixel-enhancing shaders."));
    panel.OptCheck(QStringLiteral("Low-res pixels"), QStringLiteral("low_resolution"), QStringLiteral("0"),
        x + 180, row(10),
        QStringLiteral(
            "Force low-res pixels (FS-UAE low_resolution = 1). Useful with pixel-enhancing shaders."));
    const Choices filter = Pairs({{"Smooth (linear) - default", "linear"}, {"Sharp (nearest)", "nearest"}});
    panel.OptPopup(QStringLiteral("Picture"), QStringLiteral("texture_filter"), filter.shown, filter.stored,
        QStringLiteral("linear"), x, row(11));

    // Shaders found in the folder come first and keep the spelling they have there. The built-in
    // names follow, each added only if the list lacks it in any mix of cases: with "CRT" found,
    // "crt" is left out, so the menu does not show the same name twice.
    QStringList shaders = FSUAE::SubFolderNames(QStringLiteral("Shaders"), QStringLiteral(".shader"));
    for (const char* name : kBuiltInShaders) {
        if (!shaders.contains(QLatin1String(name), Qt::CaseInsensitive))
            shaders.append(QLatin1String(name));
    }
    // "None" is put in front of both lists, one entry each, so captions and stored values stay
    // aligned. After that entry the two lists are the same: a shader's name is both what is shown
    // and what is stored. The theme menu below is built the same way.
    panel.OptPopup(QStringLiteral("Shader"), QStringLiteral("shader"),
        QStringList{QStringLiteral("None")} + shaders, QStringList{QString()} + shaders, {}, x, row(12));
    // Themes come only from the folder; there is no built-in list to add. The folder is read while
    // the group is being built, so this code does not pick up a theme that is added later.
    const QStringList themes = FSUAE::SubFolderNames(QStringLiteral("Themes"), QString());
    panel.OptPopup(QStringLiteral("Monitor frame (theme)"), QStringLiteral("theme"),
        QStringList{QStringLiteral("None")} + themes, QStringList{QString()} + themes, {}, x, row(13));
}

// Only the heading is made here; the rest comes from the panel. MakeHistoryControls gets the
// heading's own position, not that of the first row below it, so it has to leave room for the
// heading itself.
void OptionsPage::BuildHistory(int x, int y)
{
    GroupBegin(QStringLiteral("history"));
    panel.OptHeader(QStringLiteral("RECENT CHANGES"), x, y);
    panel.MakeHistoryControls(x, y);
}

void OptionsPage::BuildSound(int x, int y)
{
    GroupBegin(QStringLiteral("sound"));
    // Both key names are filled in by one arg() call with two values. That replaces %1 and %2 in a
    // single pass, so a key text that happened to contain a percent sign and a digit would not be
    // taken for a placeholder, as it could be with two chained calls.
    panel.OptHeader(QStringLiteral("SOUND (%1 quieter or %2 louder in a game)")
                        .arg(HeadingKeys(QStringLiteral("voldown")), HeadingKeys(QStringLiteral("volup"))),
        x, y);
    panel.OptSlider(
        QStringLiteral("Volume"), QStringLiteral("volume"), 0, 100, QStringLiteral("20"), x, y + 25);
    // The values are percentages stored as text, and the default "70" is the second choice. Mono
    // is simply a separation of 0, not a mode of its own.
    const Choices separation
        = Pairs({{"100%", "100"}, {"70%", "70"}, {"50%", "50"}, {"30%", "30"}, {"0% (mono)", "0"}});
    panel.OptPopup(QStringLiteral("Stereo separation"), QStringLiteral("stereo_separation"), separation.shown,
        separation.stored, QStringLiteral("70"), x, y + 50);
    const Choices frequency
        = Pairs({{"Default", ""}, {"22050 Hz", "22050"}, {"44100 Hz", "44100"}, {"48000 Hz", "48000"}});
    panel.OptPopup(QStringLiteral("Sound frequency"), QStringLiteral("audio_frequency"), frequency.shown,
        frequency.stored, QString(), x, y + 75);
    const Choices buffer = Pairs({{"Default", ""}, {"10 ms", "10"}, {"20 ms", "20"}, {"40 ms", "40"},
        {"60 ms", "60"}, {"80 ms", "80"}, {"100 ms", "100"}, {"160 ms", "160"}});
    panel.OptPopup(QStringLiteral("Buffer size"), QStringLiteral("audio_buffer"), buffer.shown, buffer.stored,
        QString(), x, y + 100);
}

void OptionsPage::BuildControls(int x, int y)
{
    GroupBegin(QStringLiteral("controls"));
    panel.OptHeader(QStringLiteral("CONTROLS"), x, y);
    // The canvas is a surround for the button made next: it starts 3 to the left and 3 above it,
    // and its 176 x 32 leaves 3 on each side of the button's 170 x 26. It is placed before the
    // button because Qt stacks later siblings above earlier ones. If the button's size changes,
    // this rectangle has to change with it.
    auto* frame = new Canvas;
    frame->setToolTip(QStringLiteral("Map your controller's buttons first: then games know them"));
    // The callback captures the page and reaches the panel through it, so the canvas must not be
    // painted once the page is gone. The drawing itself is left to the panel; the canvas only
    // supplies the area.
    frame->Paint = [this](Canvas* canvas, QPainter& g) { panel.PaintMapFrame(g, canvas); };
    panel.PlaceOption(frame, QRect(x - 3, y + 21, 176, 32));
    panel.SetControl(OptionCtl::MapFrame, frame);
    // The click is connected to one of the page's own signals, so pressing the button only passes
    // the request on and nothing is opened here. The other buttons that belong to other parts of
    // the window are wired the same way.
    connect(Button(QStringLiteral("Map controller buttons..."),
                QStringLiteral("Teach FS-UAE your controller's buttons (saved for every game)"),
                QRect(x, y + 24, 170, 26)),
        &QPushButton::clicked, this, &OptionsPage::mapPadPressed);
    connect(
        Button(QStringLiteral("Map virtual joystick keys..."),
            QStringLiteral("Keyboard layouts: which keys work as a joystick (Amiga joystick and CD32 pad)"),
            QRect(x + 176, y + 24, 184, 26)),
        &QPushButton::clicked, this, &OptionsPage::mapKeysPressed);
    // Both the limits and the default are in the slider's own units: 10 to 200, starting at "100".
    // The limits are numbers but the default is text, as for the other options, because it stands
    // in for a stored value.
    panel.OptSlider(QStringLiteral("Mouse speed"), QStringLiteral("mouse_speed"), 10, 200,
        QStringLiteral("100"), x, y + 57);
    panel.OptCheck(QStringLiteral("Auto mouse/joystick"), QStringLiteral("autoswitch"), QStringLiteral("1"),
        x, y + 82, QStringLiteral("Switch port 1 between mouse and joystick automatically (offline games)"));
    panel.OptCheck(QStringLiteral("Buzz the controller"), QStringLiteral("pad_rumble"), QStringLiteral("1"),
        x + 180, y + 82,
        QStringLiteral(
            "A short buzz in a controller when you pick it in the Controller menu (Windows, Xbox-type "
            "controllers)"));
    panel.OptCheck(QStringLiteral("Controller in background"), QStringLiteral("sdl_background"),
        QStringLiteral("1"), x, y + 107,
        QStringLiteral(
            "Controllers keep working in FS-UAE when its window is not the active one, e.g. while you "
            "click in OBS or a chat (SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS = 1)"));
    panel.OptCheck(QStringLiteral("SDL XInput"), QStringLiteral("sdl_xinput"), QStringLiteral("1"), x + 180,
        y + 107,
        QStringLiteral(
            "On (as the classic Pelloquin): Xbox-type controllers are found through XInput, by the SDL "
            "controller database (SDL_XINPUT_ENABLED = 1). Off: they are found as DirectInput "
            "controllers, which may allow more than 4 of them (SDL_XINPUT_ENABLED = 0). Controller names "
            "can change with it: pick your controller again after changing it."));
    panel.OptCheck(QStringLiteral("Rumble in games"), QStringLiteral("game_rumble"), QStringLiteral("1"), x,
        y + 132,
        QStringLiteral(
            "Games that have rumble lines vibrate your controller when something happens in them (e.g. "
            "losing health). Windows: Xbox-type controllers; Linux: controllers that can rumble."));
    const Choices pad = Pairs({{"Off", "0"}, {"Move around", "1"}, {"Move + left/right areas", "2"}});
    panel.OptPopup(QStringLiteral("Navigate using controller"), QStringLiteral("pad_mode"), pad.shown,
        pad.stored, QStringLiteral("0"), x, y + 157);
    TipLast(QStringLiteral(
        "Off: Pelloquin ignores the controller. Move around: the controller works this window. "
        "Move + left/right areas: left/right also jump between the areas (double-tap = page)."));
    const Choices play = Pairs({{"Start game", "0"}, {"Show player port options", "1"}, {"Do nothing", "2"}});
    panel.OptPopup(QStringLiteral("Double-click a game"), QStringLiteral("play_setup"), play.shown,
        play.stored, QStringLiteral("1"), x, y + 182);
    TipLast(QStringLiteral(
        "Play a game: start it straight away (controller chosen below the game), or first choose "
        "which controller goes on which Amiga port. Host a game: Start game and Show player port "
        "options both open the lobby. Do nothing: double-clicking only selects the game."));
    connect(Button(QStringLiteral("Keyboard shortcuts..."),
                QStringLiteral("The keys for quit, full screen, volume, warp, screenshots... in every game"),
                QRect(x, y + 210, 170, 26)),
        &QPushButton::clicked, this, &OptionsPage::shortcutsPressed);
}

void OptionsPage::BuildScreenshots(int x, int y)
{
    GroupBegin(QStringLiteral("screenshots"));
    // The keys in this heading are fixed text, unlike those in the sound heading, which are looked
    // up with HeadingKeys. If the keys for screenshots change, this caption has to be edited by
    // hand.
    panel.OptHeader(QStringLiteral("SCREENSHOTS (Alt+S or Print Screen in a game)"), x, y);
    // The stored number is a sum of kinds: 1 for full frames, 2 for cropped and 4 for as shown. So
    // "Full + cropped" is 1 + 2 = 3, "Cropped + as shown" is 2 + 4 = 6, and all three are 1 + 2 +
    // 4 = 7. The default "2" saves cropped frames only.
    const Choices mask = Pairs({{"FS-UAE default", ""}, {"Full frames", "1"}, {"Cropped frames", "2"},
        {"Full + cropped", "3"}, {"As shown (OpenGL)", "4"}, {"Full + as shown", "5"},
        {"Cropped + as shown", "6"}, {"All three kinds", "7"}});
    panel.OptPopup(QStringLiteral("Save"), QStringLiteral("screenshots_mask"), mask.shown, mask.stored,
        QStringLiteral("2"), x, y + 25);
    TipLast(QStringLiteral(
        "Full frame = the whole Amiga picture, cropped = without the border, as shown = exactly "
        "what is on screen (with shaders)"));
    const Choices name = Pairs({{"Game name", "game"}, {"Lowercase game name", "lower"}});
    panel.OptPopup(QStringLiteral("File name"), QStringLiteral("screenshots_name"), name.shown, name.stored,
        QStringLiteral("game"), x, y + 50);
    TipLast(QStringLiteral(
        "How each screenshot's file name starts. FS-UAE adds the date, time and a number after it."));
    panel.OptLabel(QStringLiteral("Save in"), x, y + 75);
    // A plain menu instead of an OptPopup: it gets no choices and no option key here. It is
    // registered as ShotDirMenu so that it can be reached from elsewhere, and its rectangle, x +
    // 175 to x + 360, is set by hand to line up with the right-hand column.
    auto* folders = new QComboBox;
    panel.PlaceOption(folders, QRect(x + 175, y + 74, 185, 24));
    panel.SetControl(OptionCtl::ShotDirMenu, folders);
}

void OptionsPage::BuildGameList(int x, int y)
{
    GroupBegin(QStringLiteral("gamelist"));
    panel.OptHeader(QStringLiteral("GAME LIST"), x, y);
    panel.OptCheck(QStringLiteral("Show adult content"), QStringLiteral("show_adult"), QStringLiteral("0"), x,
        y + 25, QStringLiteral("Shows the games marked Adult content in the database (hidden by default)"));
    panel.OptCheck(QStringLiteral("Mature features filters"), QStringLiteral("show_mature"),
        QStringLiteral("0"), x + 180, y + 25,
        QStringLiteral(
            "Shows the Mature features filters (semi-nudity, gore...), and the Adult content filter in "
            "them when Show adult content is on too"));
    panel.OptCheck(QStringLiteral("Remember filters"), QStringLiteral("remember_filters"),
        QStringLiteral("1"), x, y + 50,
        QStringLiteral(
            "Play a game and Host a game open again with the filters, search, chosen game and list "
            "position they had when Pelloquin was closed"));
    panel.OptCheck(QStringLiteral("Check for updates"), QStringLiteral("update_check"), QStringLiteral("1"),
        x, y + 75,
        QStringLiteral(
            "Look for a new Pelloquin build at every start. Help > Check for Pelloquin updates looks right "
            "away."));
    // The default depends on the running build: "1" in a beta build, "0" otherwise. Someone who
    // has not chosen yet therefore stays on the kind of build they already have. The tip belongs
    // to both cases and does not change.
    panel.OptCheck(QStringLiteral("Check for Beta Builds"), QStringLiteral("dev_updates"),
        host.IsBetaBuild() ? QStringLiteral("1") : QStringLiteral("0"), x + 180, y + 75,
        QStringLiteral(
            "Also get development (beta) builds: the newest changes first, and the development servers. "
            "Turn off to go back to the stable version."));
    // OptCheck returns only the box, but the label is wanted too, so both are taken from the end
    // of the host's control list: the box is last and its label just before it. This must stay
    // directly after the OptCheck call; one more control in between would register the wrong
    // widgets. It also relies on OptCheck adding the label before the box.
    const QList<QPointer<QWidget>>& controls = host.OptionControls();
    panel.SetControl(OptionCtl::BetaBox, controls.last());
    panel.SetControl(OptionCtl::BetaLabel, controls[controls.size() - 2]);
    panel.OptCheck(QStringLiteral("Keep thumbnails"), QStringLiteral("thumb_cache"), QStringLiteral("1"), x,
        y + 100,
        QStringLiteral(
            "Keep the first picture of each game on this computer, so thumbnails show at once next time"));
    // No tip is passed, so Button leaves the tooltip unset. The pointer is kept because it is
    // needed twice, for the connection and for the registration as ThumbClearButton.
    QPushButton* clear = Button(QStringLiteral("Clear thumbnails"), {}, QRect(x + 180, y + 99, 180, 24));
    connect(clear, &QPushButton::clicked, this, &OptionsPage::clearThumbsPressed);
    panel.SetControl(OptionCtl::ThumbClearButton, clear);
    QPushButton* all = Button(QStringLiteral("Download all thumbnails"),
        QStringLiteral(
            "Gets the first picture of every game now, so the thumbnail view is complete without scrolling "
            "through the list"),
        QRect(x + 180, y + 124, 180, 24));
    connect(all, &QPushButton::clicked, this, &OptionsPage::allThumbsPressed);
    panel.SetControl(OptionCtl::ThumbAllButton, all);
}

void OptionsPage::BuildOnline(int x, int y)
{
    GroupBegin(QStringLiteral("online"));
    panel.OptHeader(QStringLiteral("ONLINE"), x, y);
    // The row position is carried along instead of being computed from a row number, because the
    // steps differ: 28 after the name-tag, 27 after the Twitch button, 25 from then on. The rows
    // come at y + 25, 53, 80, 105, 130, 155, 180, 205 and 230. An option added here needs its own
    // step, and the later rows follow by themselves.
    int row = y + 25;
    auto* frame = new Canvas;
    frame->setToolTip(QStringLiteral("Type your name-tag: the other players see it"));
    frame->Paint = [this](Canvas* canvas, QPainter& g) { panel.PaintTagFrame(g, canvas); };
    // The surround reaches from x + 172 to x + 363, which is 3 beyond either side of the x + 175
    // to x + 360 column that the Twitch button below also fills. Like the frame in the controls
    // group, it is made before the control it surrounds.
    panel.PlaceOption(frame, QRect(x + 172, row - 3, 191, 30));
    panel.SetControl(OptionCtl::TagFrame, frame);
    QLineEdit* tag
        = panel.OptText(QStringLiteral("Your name-tag"), QStringLiteral("nametag"), QString(), x, row);
    tag->setPlaceholderText(QStringLiteral("3 letters, e.g. ABC"));
    // The limit stops longer input, but a shorter tag can still be typed. The rule about which
    // characters are allowed is only told in the tip; no validator is set on this box here.
    tag->setMaxLength(3);
    tag->setToolTip(QStringLiteral("Shown to the other players: 3 letters or numbers, _ allowed, no spaces "
                                   "(shorter ones are filled with _)"));
    panel.SetControl(OptionCtl::NameTagBox, tag);
    // Called after the box is registered as NameTagBox. The call passes no widget, so the
    // registration is how the panel has been told about this box; keep the two in this order.
    panel.UpdateTagLock();

    row += 28;
    panel.OptLabel(QStringLiteral("Twitch account"), x, row);
    // The name is read once, while the group is built, and decides the caption: an empty name
    // gives the sign-in text, any other is shown after "Twitch: ". This code does not update the
    // caption afterwards. The object name set below gives the button a fixed handle that does not
    // depend on its changing caption.
    const QString twitch = host.TwitchName();
    QPushButton* account = Button(
        twitch.isEmpty() ? QStringLiteral("Sign in with Twitch") : QStringLiteral("Twitch: ") + twitch,
        QStringLiteral("Your Twitch account: needed to broadcast, for Friends, invites and the chat"),
        QRect(x + 175, row - 1, 185, 26));
    account->setObjectName(QStringLiteral("OptTwitchButton"));
    connect(account, &QPushButton::clicked, this, &OptionsPage::twitchPressed);

    row += 27;
    panel.OptCheck(QStringLiteral("Show geolocation"), QStringLiteral("lobby_geo"), QStringLiteral("0"), x,
        row,
        QStringLiteral(
            "In lobbies: shows your approximate city (from your internet address) to the others, and the "
            "city of the others who show theirs. Off: nobody sees where you are."));
    panel.OptCheck(QStringLiteral("Alert me (sound, taskbar)"), QStringLiteral("notify_alert"),
        QStringLiteral("1"), x + 180, row,
        QStringLiteral(
            "A game invite or a lobby chat message while Pelloquin is not in front: a short sound (not "
            "during a game) and its taskbar button flashes until you come back"));
    row += 25;
    QLineEdit* password
        = panel.OptText(QStringLiteral("Game password"), QStringLiteral("password"), QString(), x, row);
    password->setPlaceholderText(QStringLiteral("tulip (default)"));
    password->setMaxLength(8);
    password->setToolTip(
        QStringLiteral("Up to 8 characters. Left empty, the password is tulip (the default)."));
    row += 25;
    // Apart from "Auto", the stored values are seconds: 6 minutes is 6 x 60 = 360 and 1 hour is
    // 3600. A new waiting time has to be converted the same way.
    const Choices wait = Pairs({{"Auto", "Auto"}, {"6 minutes", "360"}, {"10 minutes", "600"},
        {"20 minutes", "1200"}, {"40 minutes", "2400"}, {"1 hour", "3600"}});
    panel.OptPopup(QStringLiteral("Waiting time for players"), QStringLiteral("timeout"), wait.shown,
        wait.stored, QStringLiteral("Auto"), x, row);
    row += 25;
    panel.OptCheck(QStringLiteral("Lobby before hosting"), QStringLiteral("use_lobby"), QStringLiteral("1"),
        x, row,
        QStringLiteral(
            "Host a game opens a lobby first: players take their slots, chat and press Ready, then FS-UAE "
            "starts on every computer together"));
    panel.OptCheck(QStringLiteral("Do not close lobby"), QStringLiteral("lobby_stay"), QStringLiteral("0"),
        x + 180, row,
        QStringLiteral(
            "On: after each game everyone comes back to the lobby (same seats), and you pick the next "
            "game. The lobby closes when you leave it, or after 45 minutes without a game (everyone sees "
            "the time left for the last 5 minutes). To leave the group the lobby, make someone else the "
            "host first (select them, Make host)."));
    row += 25;
    const Choices start = Pairs({{"When everyone is Ready", "ready"},
        {"When all slots are full and Ready", "full"}, {"Only the host starts it", "host"}});
    panel.OptPopup(QStringLiteral("Lobby starts the game"), QStringLiteral("lobby_autostart"), start.shown,
        start.stored, QStringLiteral("full"), x, row);
    TipLast(QStringLiteral(
        "When everyone is Ready: the countdown starts as soon as everyone in the lobby is Ready, "
        "even with player slots still open. When all slots are full and Ready: it waits until "
        "every player slot is taken and everyone is Ready. Only the host starts it: nothing starts "
        "by itself, the host presses Start now. (Start now always works.)"));
    row += 25;
    // The tip is put together from two literals around U+00B7, the middle dot, so that it reads
    // "Player 1 · Bub". Writing the sign by its code point keeps it visible in the source as a
    // deliberate character.
    const QString seatsTip
        = QStringLiteral(
              "Games that name their players (e.g. Bubble Bobble: Bub, Bob): the seats show just the name, "
              "\"Bub\", instead of \"Player 1 ")
        + QChar(0x00B7) + QStringLiteral(" Bub\". Seats without a name keep \"Player 1\".");
    panel.OptCheck(QStringLiteral("Slot sprite names only"), QStringLiteral("seat_names_only"),
        QStringLiteral("0"), x, row, seatsTip);
    AmigaCheck* here = panel.OptCheck(QStringLiteral("Host server on this PC"), QStringLiteral("localhost"),
        QStringLiteral("0"), x + 180, row,
        QStringLiteral("Host games on this computer instead of an Pelloquin server (needs port forwarding)"));
    // Said when ticked, not only once a game is hosted, and not kept: a tick that cannot work here would
    // turn every later Host game into this refusal.
    connect(here, &AmigaCheck::ValueChanged, this, [this, here] {
        // Unticking ends here, which also stops a second round: SetValue(false) below can raise
        // ValueChanged again, and that call returns at once. A change made while the Options page
        // is not shown is left alone too, so setting the value from code at such a time neither
        // shows a message nor removes the tick.
        if (!here->Value() || !host.OptionsShown())
            return;
        // An empty text means that no problem was found and the tick stays. Otherwise the text is
        // itself the message for the status line, shown before the box is cleared so that the
        // person sees why the tick went away.
        const QString problem = FSUAE::LocalHostProblem();
        if (problem.isEmpty())
            return;
        host.ShowStatus(problem);
        here->SetValue(false);
    });
    row += 25;
    QLineEdit* port = panel.OptText(
        QStringLiteral("Server port on this PC"), QStringLiteral("localhost_port"), QString(), x, row);
    port->setPlaceholderText(QStringLiteral("27886 (default)"));
    // Five characters are enough for the highest port. The pattern below splits the range by
    // leading digits: 1 to 9999, 10000 to 59999, 60000 to 64999, 65000 to 65499, 65500 to 65529
    // and 65530 to 65535, with an empty last choice for the default. So 6553 is accepted but a
    // further 6 is refused, and a leading 0 matches nothing. The validator has the box as its
    // parent and is deleted with it.
    port->setMaxLength(5);
    // A port number from 1 to 65535, or nothing for the default: nothing else can be typed or pasted.
    port->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}"
                                          "|655[0-2][0-9]|6553[0-5]|")),
        port));
    port->setToolTip(QStringLiteral("The port your own game server uses (forward it in your router). Left "
                                    "empty, it is 27886 (the default)."));
}

void OptionsPage::BuildCleanup(int x, int y)
{
    GroupBegin(QStringLiteral("cleanup"));
    panel.OptHeader(QStringLiteral("CLEAN UP BEFORE EACH GAME"), x, y);
    panel.OptCheck(QStringLiteral("FS-UAE cache"), QStringLiteral("clean_cache"), QStringLiteral("1"), x,
        y + 25,
        QStringLiteral(
            "Empties FS-UAE/Cache before each game (and, for multiplayer games, the game's temporary "
            "netplay files), like the classic Pelloquin"));
    panel.OptCheck(QStringLiteral("download cache"), QStringLiteral("clean_downloads"), QStringLiteral("1"),
        x + 180, y + 25,
        QStringLiteral("Also empties FS-UAE/Cache/Downloads: the game files are downloaded again each time"));
    // The same reading from the end of the list as for the beta box: box last, label before it. It
    // has to come before the next OptCheck, which would add two more controls and shift both
    // positions.
    const QList<QPointer<QWidget>>& controls = host.OptionControls();
    panel.SetControl(OptionCtl::CleanDownloadsBox, controls.last());
    panel.SetControl(OptionCtl::CleanDownloadsLabel, controls[controls.size() - 2]);
    panel.OptCheck(QStringLiteral("Online saved-states folder"), QStringLiteral("clean_np_states"),
        QStringLiteral("1"), x, y + 50,
        QStringLiteral(
            "Before each online game, empties the game's online saved-states folder of everything except "
            "the saved states (.uss): leftover files can make online games go out of sync"));
    // The label is made and placed whatever the clean-up options say; registering it as
    // CleanWarning lets code elsewhere find it. Its look comes from a role given to the option
    // host, not from a colour set here, while size and weight are set on a copy of its font and
    // then put back.
    auto* warning = new QLabel(QStringLiteral("With cleanup off, multiplayer games may desync."));
    warning->setTextFormat(Qt::PlainText);
    QFont font = warning->font();
    font.setPointSize(11);
    font.setBold(true);
    warning->setFont(font);
    optionHost.SetRole(warning, QStringLiteral("warn"));
    panel.PlaceOption(warning, QRect(x, y + 75, 360, 18));
    panel.SetControl(OptionCtl::CleanWarning, warning);
}

void OptionsPage::BuildFsuae(int x, int y)
{
    GroupBegin(QStringLiteral("fsuae"));
    panel.OptHeader(QStringLiteral("FS-UAE"), x, y);
    // A long folder path is cut after its second line, with the whole as tooltip. Both lines show in
    // the font in use: the label grows upwards, towards the heading, where a font's lines are taller.
    auto* folder = new FitLabel;
    // Plain text is set because a QLabel otherwise guesses whether its text is rich text, and a
    // folder path has to be shown exactly as it is.
    folder->setTextFormat(Qt::PlainText);
    folder->setWordWrap(true);
    QFont font = folder->font();
    font.setPointSize(11);
    folder->setFont(font);
    // The lower edge stays at y + 57, 2 above the buttons, and the top gives way. With a line
    // spacing of 15 two lines need 30, so the minimum of 32 applies and the label starts at y +
    // 25; with 18 they need 36 and it starts at y + 21. The measure must be taken after the point
    // size is set, or it would be that of another font.
    const int height = std::max(32, 2 * QFontMetrics(font).lineSpacing());
    panel.PlaceOption(folder, QRect(x, y + 57 - height, 360, height));
    panel.SetControl(OptionCtl::FolderLabel, folder);
    // This button goes directly to the panel, which handles the folder itself, so the page has no
    // signal for it. Custom settings, further down, ends in a slot of the page because that page
    // is part of this class.
    connect(Button(QStringLiteral("Choose FS-UAE folder..."), {}, QRect(x, y + 59, 176, 26)),
        &QPushButton::clicked, &panel, &OptionPanel::OnChooseFolder);
    connect(
        Button(QStringLiteral("Check FS-UAE Launcher"),
            QStringLiteral("Opens the FS-UAE Launcher on its own: its version, and your controllers' button "
                           "mappings."),
            QRect(x + 184, y + 59, 176, 26)),
        &QPushButton::clicked, this, &OptionsPage::launcherPressed);
    connect(Button(QStringLiteral("Custom settings..."),
                QStringLiteral("Your own FS-UAE lines, added to every game (they win over everything else)"),
                QRect(x, y + 91, 176, 26)),
        &QPushButton::clicked, this, &OptionsPage::OnCustomPressed);
    connect(Button(QStringLiteral("Import from older Pelloquin..."),
                QStringLiteral(
                    "Floppies, hard drives, saved states, game settings, custom settings... from an older "
                    "Pelloquin's folder"),
                QRect(x + 184, y + 91, 176, 26)),
        &QPushButton::clicked, this, &OptionsPage::importPressed);
}

void OptionsPage::BuildFsuaeWindow(int x, int y)
{
    GroupBegin(QStringLiteral("fsuaewindow"));
    panel.OptHeader(QStringLiteral("FS-UAE WINDOW"), x, y);
    // The stored values are milliseconds, whatever unit the caption uses: "1.2 seconds" is 1200
    // and "10 seconds", the default, is 10000.
    const Choices messages = Pairs({{"FS-UAE default", ""}, {"Off (0 ms)", "0"}, {"150 ms", "150"},
        {"300 ms", "300"}, {"600 ms", "600"}, {"1.2 seconds", "1200"}, {"2.4 seconds", "2400"},
        {"5 seconds", "5000"}, {"10 seconds", "10000"}});
    panel.OptPopup(QStringLiteral("Messages on screen"), QStringLiteral("notification_duration"),
        messages.shown, messages.stored, QStringLiteral("10000"), x, y + 25);
    TipLast(QStringLiteral("How long FS-UAE's on-screen messages stay (warnings always show)"));
    // Each language is listed under its own name, so that it can be recognised whatever language
    // is in use, and stored as a short code. The accented and Greek names depend on this source
    // being saved as UTF-8, since Pairs decodes it that way.
    const Choices languages = Pairs({{"Automatic", ""}, {"Čeština", "cs"}, {"Dansk", "da"}, {"Deutsch", "de"},
        {"English", "en"}, {"Esperanto", "eo"}, {"Español", "es"}, {"Français", "fr"}, {"Ελληνικά", "el"},
        {"Italiano", "it"}, {"Magyar", "hu"}, {"Nederlands", "nl"}, {"Norsk (bokmål)", "nb"},
        {"Polski", "pl"}, {"Português", "pt"}, {"Srpski", "sr"}, {"Svenska", "sv"}, {"Suomi", "fi"},
        {"Türkçe", "tr"}});
    panel.OptPopup(QStringLiteral("FS-UAE language"), QStringLiteral("language"), languages.shown,
        languages.stored, QStringLiteral("en"), x, y + 50);
    TipLast(QStringLiteral(
        "The language of FS-UAE's on-screen menu and messages (Automatic = your computer's language)"));
    const Choices fonts = Pairs(
        {{"Amiga Topaz, outlined", "topaz-outline"}, {"Amiga Topaz", "topaz"}, {"FS-UAE's own", "fsuae"}});
    panel.OptPopup(QStringLiteral("In-game chat font"), QStringLiteral("chat_font"), fonts.shown,
        fonts.stored, QStringLiteral("topaz-outline"), x, y + 75);
    TipLast(QStringLiteral(
        "The font of the chat in the game (Tab) and of FS-UAE's F12 menu. Only on your screen: it "
        "doesn't matter what the other players use."));
    const Choices titles = Pairs(
        {{"Blank", ""}, {"Game", "game"}, {"Twitch", "twitch"}, {"Name-tag", "tag"}, {"Custom:", "custom"}});
    // One line of this table describes a whole row: the popup with its option key, the text box
    // beside it with its own key, the name the box is registered under, and the height. Both rows
    // share the same choices, so window title and sub-title cannot drift apart.
    const struct {
        const char* caption;
        const char* mode;
        const char* custom;
        OptionCtl field;
        int row;
    } titleRows[] = {{"Window title", "title_mode", "title_custom", OptionCtl::TitleBox, y + 100},
        {"Window sub-title", "sub_title_mode", "sub_title_custom", OptionCtl::SubTitleBox, y + 125}};
    for (const auto& t : titleRows) {
        panel.OptPopup(QLatin1String(t.caption), QLatin1String(t.mode), titles.shown, titles.stored,
            QString(), x, t.row);
        // The popup is narrowed to make room for the text box on the same row: counted from the
        // column edge at x + 175 it ends at x + 257, and the box runs from x + 261 to x + 360.
        // This must happen before OptInline makes the box, which would then be the last control
        // itself. LastControl may give null, hence the test.
        if (QWidget* menu = LastControl())
            menu->resize(82, menu->height());
        // The text typed for "Custom:" has its own key, apart from the mode, so choosing another
        // mode here does not touch it. The box is made for either row whatever mode is chosen.
        panel.SetControl(t.field, panel.OptInline(QLatin1String(t.custom), QString(), x + 261, t.row, 99));
    }
    panel.OptCheck(QStringLiteral("Compress states"), QStringLiteral("save_state_compression"),
        QStringLiteral("1"), x, y + 150,
        QStringLiteral(
            "Smaller saved-state files, a little slower to save and load (FS-UAE save_state_compression). "
            "Applies only to states saved from now on: those already saved stay as they are."));
}
