/*
 * Pure functions that turn stored setting texts, sizes and counts into the answers the look needs:
 * colours, rectangles, captions and yes or no. They keep no state and read no settings; the caller
 * passes everything in, as MainLook does with preference values and control sizes. ShowMode turns
 * a stored text into one of three fixed words, which SubBarShown then compares exactly. The mark
 * functions compare a menu item's tag with the current settings.
 */
#include "mainwindow/appearance/LookRules.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace LookRules {

namespace {

bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Any other text, an empty one included, gives 0, which SeeColor takes as see-through off.
int SeeAlphaFor(const QString& level)
{
    if (level == QLatin1String("1"))
        return 70;
    if (level == QLatin1String("2"))
        return 128;
    if (level == QLatin1String("3"))
        return 190;
    return 0;
}

QColor WithTransparency(const QColor& colour, int transparency)
{
    QColor result = colour;
    // QColor's alpha runs the other way, 255 being opaque: transparency 70 becomes alpha 185.
    result.setAlpha(255 - std::clamp(transparency, 0, 255));
    return result;
}

QColor SeeColor(const QColor& colour, int alpha, int divisor)
{
    // Going on with 0 would overwrite the colour's own alpha with 255.
    if (alpha == 0)
        return colour;
    return WithTransparency(colour, alpha / std::max(1, divisor));
}

QRectF FitRect(double width, double height, int pictureWidth, int pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    // The cap of 1.0 prevents enlarging. A 1600x900 picture in 800x600 gets min(0.5, 0.67) = 0.5,
    // so 800x450 placed at (0, 75).
    const double scale = std::min(1.0, std::min(width / pictureWidth, height / pictureHeight));
    const int w = static_cast<int>(pictureWidth * scale);
    const int h = static_cast<int>(pictureHeight * scale);
    return {(width - w) / 2, (height - h) / 2, static_cast<double>(w), static_cast<double>(h)};
}

QString FirstMode(int pictureWidth, int pictureHeight)
{
    return pictureWidth < 400 && pictureHeight < 400 ? QStringLiteral("tile") : QStringLiteral("fit");
}

QString ShowMode(const QString& stored)
{
    // Lower case matters here, since SubBarShown and MainLook::SetBar compare the mode exactly.
    if (Same(stored, QStringLiteral("autohide")) || Same(stored, QStringLiteral("none")))
        return stored.toLower();
    return QStringLiteral("always");
}

bool ListNeedsBar(int height, int headerHeight, int rowHeight, int rows)
{
    const int row = rowHeight > 0 ? rowHeight : 22;
    // With height 204, header 20 and rows of 22, 180 pixels remain: 8 rows (176) fit, 9 rows (198)
    // need the bar.
    return height - headerHeight - 4 < row * rows;
}

bool TextNeedsBar(bool empty, int lines, double points, int height)
{
    if (empty)
        return false;
    const double size = points > 0 ? points : 12;
    return lines * size * 1.45 > height - 6;
}

bool SubBarShown(const QString& mode, bool textArea, bool hovered, bool needed)
{
    if (mode == QLatin1String("none"))
        return false;
    if (mode == QLatin1String("autohide"))
        return hovered;
    // Only a text area in the "always" mode looks at `needed`; a list shows its bar there
    // regardless.
    return textArea ? needed : true;
}

QString NeedSignature(int width, int height, const QString& text)
{
    // The text goes in last, because a "%1" inside it would otherwise be filled by a later arg.
    return QStringLiteral("%1x%2|%3|%4").arg(width).arg(height).arg(text.size()).arg(text.right(24));
}

std::optional<bool> BgMark(const QString& tag, const BgSettings& settings)
{
    const bool picture = !settings.image.isEmpty();
    if (Same(tag, QStringLiteral("fit")) || Same(tag, QStringLiteral("tile"))
        || Same(tag, QStringLiteral("stretch")))
        return picture && Same(tag, settings.mode);
    if (Same(tag, QStringLiteral("corner")))
        return settings.corner == QLatin1String("1");
    if (tag.startsWith(QLatin1String("see:"), Qt::CaseInsensitive))
        return settings.see == tag.mid(4);
    if (Same(tag, QStringLiteral("none")))
        return !picture;
    return std::nullopt;
}

bool ScrollMark(const QString& tag, const QString& colour, const QString& mode, const QString& others)
{
    if (Same(tag, QStringLiteral("others")))
        return others == QLatin1String("1");
    // OnScrollMenu stores the automatic colour as an empty text, so empty has to match the "auto"
    // item.
    const QString colourTag = colour.isEmpty() ? QStringLiteral("auto") : colour;
    return Same(tag, colourTag) || Same(tag, QStringLiteral("show:") + mode);
}

bool FontMark(const QString& tag, const QString& fontName, bool bold)
{
    if (Same(tag, QStringLiteral("bold")))
        return bold;
    return !tag.isEmpty() && Same(tag, fontName);
}

bool SizeMark(const QString& tag, int fontSize)
{
    return tag == QString::number(fontSize);
}

int LargestFittingSize(QSize room)
{
    // Goes from the largest size down, so the first match is the answer. A room of 1000x780 fails
    // 14 (height 852) and 13 (796) and gives 12 (964x764, index 4).
    for (int size = kLargestFitting; size >= kSmallestSize; --size) {
        const QSize least = kLeastWindows[size - kSmallestSize];
        if (room.width() >= least.width() && room.height() >= least.height())
            return size;
    }
    return kSmallestSize - 1;
}

QString SizeCaption(int size, int fitting)
{
    const QString caption = QStringLiteral("%1 pt").arg(size);
    if (size > kLargestFitting)
        return caption + QStringLiteral(" (too large for the pages)");
    return size > fitting ? caption + QStringLiteral(" (needs a larger screen)") : caption;
}

QString SizeTooLarge(int size, int fitting)
{
    if (size <= 0 || size <= fitting)
        return {};
    const QString what = size > kLargestFitting
        ? QStringLiteral("At %1 pt some texts do not fit on the pages").arg(size)
        : QStringLiteral("At %1 pt the pages need a larger window than this screen gives").arg(size);
    // Below kSmallestSize no size fits, so there is none to suggest.
    if (fitting < kSmallestSize)
        return what + QLatin1Char('.');
    return what + QStringLiteral(": %1 pt fits.").arg(fitting);
}

QString ThumbSettings::Of(const QString& kind) const
{
    if (Same(kind, QStringLiteral("cap")))
        return cap;
    if (Same(kind, QStringLiteral("text")))
        return text;
    if (Same(kind, QStringLiteral("size")))
        return size;
    return {};
}

std::optional<bool> ThumbMark(const QString& tag, const ThumbSettings& settings)
{
    const QStringList parts = tag.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    return Same(settings.Of(parts[0]), parts[1]);
}

} // namespace LookRules
