/*
 * Turns the stored user options into a list of "key=value" lines. UserSettingLines passes one
 * Block through the display, sound and window helpers, and each reads settings and appends to it,
 * so the order of the calls is the order of the lines. An option that is empty gets a default, is
 * left out, or is written empty, depending on which helper its line uses. Nothing is kept here
 * between calls.
 */
#include "fsuae/OptionLines.h"

#include "core/Prefs.h"
#include "fsuae/LocalHost.h"
#include "fsuae/TextRules.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>

namespace FSUAE {

namespace {

// Both ends are allowed: 320x200 and 7680x4320 pass, 319x200 does not.
constexpr qint64 kNarrowest = 320;
constexpr qint64 kWidest = 7680;
constexpr qint64 kLowest = 200;
constexpr qint64 kHighest = 4320;

// Callers that must not pass on an empty value wrap the result in NotEmpty, or add it with
// AddUnlessEmpty.
QString Read(const char* key, const char* fallback)
{
    return Prefs::Read(QLatin1String(key), QLatin1String(fallback));
}

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The window size the setting `window_size` names ("1280x720", "800*600" or "custom"), when it is
// one FS-UAE can open.
bool WindowSize(qint64& width, qint64& height)
{
    QString size = Read("window_size", "");
    if (size.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0)
        size = Read("window_custom_w", "640") + QLatin1Char('x') + Read("window_custom_h", "480");
    // "800 * 600" becomes "800x600" and splits into 800 and 600. Text that does not give exactly
    // two parts, such as "1x2x3", is refused.
    size = size.toLower().remove(QLatin1Char(' ')).replace(QLatin1Char('*'), QLatin1Char('x'));
    const QStringList parts = size.split(QLatin1Char('x'));
    if (parts.size() != 2)
        return false;
    // Both results are set before the range is checked, so they count only when the method returns
    // true.
    width = Rules::LeadingWhole(parts[0]);
    height = Rules::LeadingWhole(parts[1]);
    return width >= kNarrowest && width <= kWidest && height >= kLowest && height <= kHighest;
}

// Collects the lines in the order they are added. It starts with an empty line and the heading,
// which set the block apart from any text before it. Values are written as given, without quoting.
class Block {
public:
    void Add(const char* key, const QString& value)
    {
        lines.append(QLatin1String(key) + QLatin1Char('=') + value);
    }
    void AddUnlessEmpty(const char* key, const QString& value)
    {
        if (!value.isEmpty())
            Add(key, value);
    }
    QStringList lines{QString(), QStringLiteral("# --- Pelloquin Meridian options ---")};
};

void AddDisplay(Block& block)
{
    const bool fullscreen = Prefs::IsOn(QStringLiteral("fullscreen"), false);
    block.Add("fullscreen", Flag(fullscreen));
    // The mode and the monitor matter only in fullscreen, so a windowed start gets neither line.
    if (fullscreen) {
        block.Add("fullscreen_mode", Read("fullscreen_mode", "fullscreen"));
        block.AddUnlessEmpty("monitor", Read("monitor", ""));
    }
    // One setting feeds two opposite lines: keep_aspect=1 goes with stretch=0, and the reverse, so
    // the two can't contradict each other.
    const bool keepAspect = Prefs::IsOn(QStringLiteral("keep_aspect"), true);
    block.Add("keep_aspect", Flag(keepAspect));
    block.Add("stretch", Flag(!keepAspect));
    // Left out when off, unlike the flags that are written as "0"; the same holds for the
    // scanlines pair below.
    if (Prefs::IsOn(QStringLiteral("video_sync"), false))
        block.Add("video_sync", Flag(true));
    if (Prefs::IsOn(QStringLiteral("scanlines"), false)) {
        block.Add("scanlines", Flag(true));
        block.Add("rtg_scanlines", Flag(true));
    }
    block.Add("zoom", NotEmpty(Read("zoom", ""), QStringLiteral("auto")));
    block.Add("scale", NotEmpty(Read("scale", ""), QStringLiteral("1")));
    block.Add("line_doubling", Flag(Prefs::IsOn(QStringLiteral("line_doubling"), true)));
    block.Add("low_resolution", Flag(Prefs::IsOn(QStringLiteral("low_resolution"), false)));
    block.AddUnlessEmpty("texture_filter", Read("texture_filter", ""));
    // Written even when empty, unlike the texture filter above.
    block.Add("shader", Read("shader", ""));
    const QString theme = Read("theme", "");
    // A chosen theme turns the bezel off, whatever the setting `bezel` says.
    if (!theme.isEmpty()) {
        block.Add("theme", theme);
        block.Add("bezel", Flag(false));
    } else {
        block.Add("bezel", Flag(Prefs::IsOn(QStringLiteral("bezel"), false)));
    }
}

void AddSound(Block& block)
{
    block.Add("volume", Read("volume", "20"));
    block.Add("stereo_separation", NotEmpty(Read("stereo_separation", ""), QStringLiteral("70")));
    block.AddUnlessEmpty("audio_frequency", Read("audio_frequency", ""));
    block.AddUnlessEmpty("audio_buffer_target_size", Read("audio_buffer", ""));
}

void AddWindowAndFiles(Block& block)
{
    qint64 width = 0;
    qint64 height = 0;
    // Width and height are written as a pair or not at all, so a size out of range leaves both
    // lines out.
    if (WindowSize(width, height)) {
        block.Add("window_width", QString::number(width));
        block.Add("window_height", QString::number(height));
    }
    block.Add("window_resizable", Flag(Prefs::IsOn(QStringLiteral("window_resizable"), true)));
    block.Add("save_state_compression", Flag(Prefs::IsOn(QStringLiteral("save_state_compression"), true)));
    block.AddUnlessEmpty("notification_duration", Read("notification_duration", "10000"));
    block.AddUnlessEmpty("screenshots_output_mask", Read("screenshots_mask", "2"));
    const QString screenshots = ScreenshotFolder();
    if (!screenshots.isEmpty())
        block.Add("screenshots_output_dir", QDir::toNativeSeparators(screenshots));
}

} // namespace

QStringList UserSettingLines(bool online)
{
    Block block;
    AddDisplay(block);
    AddSound(block);
    block.Add("mouse_speed", Read("mouse_speed", "100"));
    // GamePassword puts its default in place of an empty setting, so this line has a value even
    // when the user chose none.
    if (online)
        block.Add("netplay_password", GamePassword());
    AddWindowAndFiles(block);
    return block.lines;
}

QString ScreenshotFolder()
{
    const QString chosen = Read("screenshots_dir", "");
    if (!chosen.isEmpty()) {
        // A name with a null character ends the search with no folder, while a name that is not an
        // existing folder falls through to the desktop.
        if (chosen.contains(QChar(0)))
            return {};
        const QFileInfo folder(QDir::fromNativeSeparators(chosen));
        if (folder.isDir())
            return folder.absoluteFilePath();
    }
    const QString desktop = Platform::DesktopFolder();
    return !desktop.isEmpty() && QFileInfo(desktop).isDir() ? QFileInfo(desktop).absoluteFilePath()
                                                            : QString();
}

QString NotEmpty(const QString& value, const QString& fallback)
{
    return value.isEmpty() ? fallback : value;
}

} // namespace FSUAE
