/*
 * Supplies the wording and the text editing behind the examples menu of the custom settings page.
 * A menu row number picks the path: rows 1 to 7 go through Block, which puts a header before one
 * of the private block builders, and AppendBlock joins the result to the user's text; rows 8 to 10
 * go through ApplyLineRow, which rewrites the existing lines. No state is kept between calls. The
 * row numbers tie Rows, Block and the Row enum together, so they must change together.
 */
#include "mainwindow/optionspage/CustomExamples.h"

#include <algorithm>

namespace CustomExamples {

namespace {

const QLatin1Char kEol('\n');
// Held without scheme or closing slash, because HelpText shows it bare while Block builds a full
// link around it.
const QLatin1String kOptionsDoc("fs-uae.net/docs/options");

// Turns "1280x720" into "#window_width = 1280", "#window_height = 720" and an empty line. That
// closing empty line keeps the pairs apart, and also separates the last pair from whatever the
// caller adds next.
QStringList SizeLines(const QStringList& sizes)
{
    QStringList lines;
    for (const QString& size : sizes) {
        lines << QStringLiteral("#window_width = ") + size.section(QLatin1Char('x'), 0, 0)
              << QStringLiteral("#window_height = ") + size.section(QLatin1Char('x'), 1, 1) << QString();
    }
    return lines;
}

// Lists alternative values of one setting, a line for each: "#fsaa = " with "2" and "4" gives
// "#fsaa = 2" and "#fsaa = 4".
QStringList Prefixed(const QString& prefix, const QStringList& values)
{
    QStringList lines;
    for (const QString& value : values)
        lines << prefix + value;
    return lines;
}

// Shared by StreamerBlock and MoreBlock. Both add to or from a copy, so the list itself stays
// constant.
const QStringList kStreamerLines
    = {QStringLiteral("; Useful for streamers"), QStringLiteral("#title = FS-UAE"),
        QStringLiteral("#sub_title = Instance1"), QStringLiteral("#notification_duration = 0")};

QStringList NetplayBlock()
{
    // The two comment signs have different jobs in the blocks: ";" marks prose and "#" marks a
    // setting that is switched off. ApplyLineRow relies on this when it uses every line, since it
    // strips "#" and leaves ";" lines as prose.
    return {
        QStringLiteral("; Your own server, port and password for netplay sessions; they override the ones "
                       "from the game list."),
        QStringLiteral("; Useful for a LAN game: the host uses 'Host server on this PC' with its own address "
                       "(e.g. 192.168.0.11 or 127.0.0.1),"),
        QStringLiteral("; the others put the host's address here (e.g. netplay_server = 192.168.0.11)"),
        QStringLiteral("#netplay_server = 127.0.0.1"), QStringLiteral("#netplay_port = 27886"),
        QStringLiteral("#netplay_password = tulip")};
}

QStringList KeyboardBlock()
{
    return {QStringLiteral("; 2 players on 1 keyboard: player 2 uses WASD and Left Ctrl for fire"),
        QStringLiteral("#keyboard_key_w = action_joy_0_up"),
        QStringLiteral("#keyboard_key_s = action_joy_0_down"),
        QStringLiteral("#keyboard_key_a = action_joy_0_left"),
        QStringLiteral("#keyboard_key_d = action_joy_0_right"),
        QStringLiteral("#keyboard_key_lctrl = action_joy_0_fire_button"),
        QStringLiteral("#keyboard_key_lshift = action_joy_0_2nd_button"),
        QStringLiteral("#keyboard_key_space = action_joy_0_3rd_button"), QString(),
        QStringLiteral("; Shoot 'em ups: a button for the 2nd fire"),
        QStringLiteral("#joystick_port_0_secondary = action_key_alt_right"),
        QStringLiteral("#joystick_port_1_secondary = action_key_alt_left"),
        QStringLiteral("; autofire on the 3rd button"), QStringLiteral("#uae_input.autofire_speed = 600"),
        QStringLiteral("#joystick_0_button_2 = action_joy_0_autofire_button"),
        QStringLiteral("#joystick_1_button_2 = action_joy_1_autofire_button"), QString(),
        QStringLiteral("; For keyboards with only 1 control key, or to use Left Ctrl for fire"),
        QStringLiteral("#swap_ctrl_keys = 1")};
}

// Pairs mouse port 0 with joystick port 2, and mouse port 1 with joystick port 3, writing the same
// set of lines for both.
QStringList MouseBlock()
{
    QStringList lines;
    for (int port = 0; port < 2; ++port) {
        const QString joy = QString::number(port + 2);
        const QString n = QString::number(port);
        lines << QStringLiteral("; Move the mouse on port %1 with the joystick on port %2").arg(n, joy);
        for (const char* way : {"up", "down", "left", "right"}) {
            // The three texts are filled in by one arg call, and %2 stands twice in the pattern:
            // port 0 with "up" gives "#joystick_port_2_up = action_mouse_0_up".
            lines << QStringLiteral("#joystick_port_%1_%2 = action_mouse_%3_%2")
                         .arg(joy, QLatin1String(way), n);
        }
        lines << QStringLiteral("#joystick_port_%1_primary = action_joy_%2_fire_button").arg(joy, n)
              << QStringLiteral("#joystick_port_%1_secondary = action_joy_%2_2nd_button").arg(joy, n)
              << QString();
    }
    lines << QStringLiteral("#mouse_speed = 95") << QStringLiteral("#uae_input.joymouse_speed_digital = 1");
    return lines;
}

QStringList WindowBlock()
{
    QStringList lines = {QStringLiteral("; Keep the window on top of other windows (may only work on Linux)"),
        QStringLiteral("#always_on_top = 1"), QString(), QStringLiteral("; Window position"),
        QStringLiteral("#window_x = 8"), QStringLiteral("#window_y = 30"), QString(),
        QStringLiteral("; Window size (use one pair)")};
    // The list ends with an empty line from SizeLines, so the next heading needs none of its own.
    lines << SizeLines({QStringLiteral("1664x936"), QStringLiteral("1600x900"), QStringLiteral("1366x768"),
        QStringLiteral("1280x720"), QStringLiteral("1200x960"), QStringLiteral("1080x864"),
        QStringLiteral("900x720"), QStringLiteral("720x576")});
    lines << QStringLiteral("; Lock the window so it can't be resized with the mouse")
          << QStringLiteral("#window_resizable = 0") << QStringLiteral("; Which monitor")
          << Prefixed(QStringLiteral("#monitor = "),
                 {QStringLiteral("left"), QStringLiteral("middle-left"), QStringLiteral("middle-right"),
                     QStringLiteral("right")})
          << QStringLiteral("#scale_x = 0.5") << QStringLiteral("#scale_y = 0.5")
          << QStringLiteral("#scanlines_dark = 10") << QStringLiteral("#scanlines_light = 5")
          << QStringLiteral("; macOS: open FS-UAE full screen in its own space")
          << QStringLiteral("#SDL_HINT_VIDEO_MAC_FULLSCREEN_SPACES = 1");
    return lines;
}

QStringList StreamerBlock()
{
    // A copy, so the lines appended below do not reach the shared constant.
    QStringList lines = kStreamerLines;
    lines << QString() << QStringLiteral("; Window position") << QStringLiteral("#window_x = 100")
          << QStringLiteral("#window_y = 200") << QString()
          << QStringLiteral("; Lock the window so it can't be resized with the mouse")
          << QStringLiteral("#window_resizable = 0") << QString()
          << QStringLiteral("; Window size (use one pair)");
    lines << SizeLines({QStringLiteral("1600x900"), QStringLiteral("1366x768"), QStringLiteral("1280x720"),
        QStringLiteral("900x720"), QStringLiteral("720x576")});
    return lines;
}

QStringList MoreBlock()
{
    QStringList lines
        = {QStringLiteral("; Save / load state 9 with Ctrl+S / Ctrl+L, module ripper on Ctrl+M"),
            QStringLiteral("#keyboard_key_ctrl_s = action_save_state_9"),
            QStringLiteral("#keyboard_key_ctrl_l = action_restore_state_9"),
            QStringLiteral("#keyboard_key_ctrl_m = action_module_ripper"),
            QStringLiteral("#save_state_compression = 0"), QStringLiteral("#floppy_drive_volume = 20"),
            QStringLiteral("#floppy_drive_volume_empty = 20"), QStringLiteral("#fade_in_duration = 0"),
            QStringLiteral("#fade_out_duration = 0"), QString(), QStringLiteral("#log_autoscale = 1"),
            QStringLiteral("#log_input = 1"), QStringLiteral("#logs_dir = <insert your path here>"),
            QStringLiteral("#screenshots_output_mask = 2"),
            QStringLiteral("#screenshots_output_dir = <insert your path here>"),
            QStringLiteral("#keyboard_key_volumeup = action_volume_up"),
            QStringLiteral("#keyboard_key_volumedown = action_volume_down"),
            QStringLiteral("#keyboard_key_volumeup = action_master_volume_up"),
            QStringLiteral("#keyboard_key_volumedown = action_master_volume_down"), QString()};
    // The empty line at the end of the list above sets the streamer lines apart from the rest.
    return lines << kStreamerLines;
}

QStringList OpenGlBlock()
{
    // Alternatives for one setting stand side by side, all switched off; the user enables the one
    // that is wanted.
    QStringList lines = {QStringLiteral("; OpenGL: picture filtering"),
        QStringLiteral("#texture_filter = linear"), QStringLiteral("#texture_filter = nearest"), QString(),
        QStringLiteral("; Video synchronization with the display")};
    lines << Prefixed(QStringLiteral("#video_sync_method = "),
        {QStringLiteral("auto"), QStringLiteral("swap"), QStringLiteral("swap-finish"),
            QStringLiteral("finish-swap-finish"), QStringLiteral("finish-sleep-swap-finish"),
            QStringLiteral("sleep-swap-finish"), QStringLiteral("swap-fence"),
            QStringLiteral("swap-sleep-fence")});
    lines << QString() << QStringLiteral("; Video texture format (on the graphics card)");
    lines << Prefixed(QStringLiteral("#texture_format = "),
        {QStringLiteral("GL_RGB5_1"), QStringLiteral("GL_RGB5"), QStringLiteral("GL_RGB8"),
            QStringLiteral("GL_RGBA8"), QStringLiteral("GL_RGB"), QStringLiteral("GL_RGBA")});
    lines << QString() << QStringLiteral("; Full-scene anti-aliasing (FSAA)");
    lines << Prefixed(QStringLiteral("#fsaa = "),
        {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")});
    return lines;
}

// Expects text that is already trimmed: an indented "  #x" would otherwise not be recognised as a
// comment.
bool IsCommentOrBlank(const QString& trimmed)
{
    return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char(';'));
}

} // namespace

// The position in this list is the row number that Block and ApplyLineRow receive. A row added in
// the middle shifts the later ones, so the Row enum and the switch in Block have to move with it.
QStringList Rows()
{
    return {QStringLiteral("Add an example..."), QStringLiteral("Netplay: own server, port and password"),
        QStringLiteral("1 keyboard for 2 players, shoot 'em ups"),
        QStringLiteral("Move the mouse with a joystick"),
        QStringLiteral("Window: on top, position, size, monitor"),
        QStringLiteral("Streamers: title, window position and size"),
        QStringLiteral("More: save-state keys, sounds, logs, screenshots"),
        QStringLiteral("OpenGL: filtering, video sync, FSAA"),
        QStringLiteral("Comment out every line (add #)"), QStringLiteral("Use every line (remove #)"),
        QStringLiteral("Clear everything")};
}

QString HelpText()
{
    return QStringLiteral("FS-UAE lines added to every game, after everything else, so they win. Lines "
                          "starting with # or ; are ignored. All options: ")
        + kOptionsDoc;
}

QStringList Block(int row)
{
    // Stays separate from the header until the row is known to be a block row; that way other rows
    // return an entirely empty list instead of a header with nothing below it.
    QStringList own;
    switch (row) {
    case 1:
        own = NetplayBlock();
        break;
    case 2:
        own = KeyboardBlock();
        break;
    case 3:
        own = MouseBlock();
        break;
    case 4:
        own = WindowBlock();
        break;
    case 5:
        own = StreamerBlock();
        break;
    case 6:
        own = MoreBlock();
        break;
    case 7:
        own = OpenGlBlock();
        break;
    default:
        return {};
    }
    // The header's prose lines start with ";" so that using every line does not turn them into
    // settings. The empty third line parts them from the block.
    QStringList lines = {QStringLiteral("; You can un-comment (remove the #) the options you want to use"),
        QStringLiteral("; More options: https://") + kOptionsDoc + QLatin1Char('/'), QString()};
    return lines << own;
}

QString Normalise(const QString& text)
{
    QString result = text;
    // The pair must go first. If lone CRs were replaced first, "a\r\nb" would become "a\n\nb" and
    // gain an empty line.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), kEol);
    return result;
}

QString ApplyLineRow(const QString& text, int row)
{
    // Answered before any splitting, as the old text does not matter here.
    if (row == ClearAll)
        return {};
    // Rows that are not line operations get the text back untouched, with its original line ends
    // too; normalising starts below this point.
    if (row != CommentOut && row != UseAll)
        return text;
    // Splitting keeps empty parts, so blank lines and a final line end survive the join: "a\n"
    // becomes "a" and "", then "a\n" again.
    QStringList lines = Normalise(text).split(kEol);
    for (QString& line : lines) {
        const QString t = line.trimmed();
        // Commenting out skips lines that are comments already, so a second run changes nothing; "
        // mouse_speed = 95" becomes "#mouse_speed = 95" and loses its indent. Using every line
        // removes one "#" per run: "##a" becomes "#a" and is still a comment until the next run.
        // Lines that match neither case keep their spaces.
        if (row == CommentOut && !IsCommentOrBlank(t))
            line = QLatin1Char('#') + t;
        else if (row == UseAll && t.startsWith(QLatin1Char('#')))
            line = t.mid(1).trimmed();
    }
    return lines.join(kEol);
}

QString AppendBlock(const QString& text, int row)
{
    QString result = Normalise(text);
    // First the last old line is ended if it was not, then one more line end makes the blank line:
    // both "a" and "a\n" become "a\n\n". Empty text gets neither, so the block starts on the first
    // line.
    if (!result.isEmpty() && !result.endsWith(kEol))
        result += kEol;
    if (!result.isEmpty())
        result += kEol;
    // The closing line end lets the user type below the block at once.
    return result + Block(row).join(kEol) + kEol;
}

int FirstVisibleLine(const QString& text)
{
    // A text with 50 line ends has 51 pieces, so the view starts at 31, near the end where the new
    // block finishes. Short texts would go negative and are held at 0. The empty piece after a
    // final line end counts as well.
    return std::max(0, static_cast<int>(Normalise(text).count(kEol)) + 1 - 20);
}

QString SavedMessage(int activeLines)
{
    // Zero needs its own sentence, and a negative count is treated the same way.
    if (activeLines <= 0)
        return QStringLiteral("No custom settings in use.");
    return QString::number(activeLines) + QStringLiteral(" custom setting(s) will be added to every game.");
}

} // namespace CustomExamples
