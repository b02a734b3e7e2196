#pragma once

// The decisions of the main window's look that need no window: see-through levels and colours, where a
// background picture goes, when a scroll bar is needed and shown, and which menu items carry a check
// mark. Texts compare without regard to letter case.

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QString>

#include <iterator>
#include <optional>

namespace LookRules {

// The transparency (0 opaque, 255 invisible) that the setting `bg_see` stands for; 0 switches
// see-through off.
int SeeAlphaFor(const QString& level);
// The colour laid over the background: transparency `alpha` divided by max(1, divisor).
QColor SeeColor(const QColor& colour, int alpha, int divisor);
// A colour with a transparency byte (0 opaque, 255 invisible).
QColor WithTransparency(const QColor& colour, int transparency);
// The picture shrunk to fit, never enlarged, centred; its size cut to whole pixels.
QRectF FitRect(double width, double height, int pictureWidth, int pictureHeight);
// The mode stored for a newly chosen picture when none is stored yet.
QString FirstMode(int pictureWidth, int pictureHeight);

// "always", "autohide" or "none" from the stored value of `scrollbars_show`.
QString ShowMode(const QString& stored);
bool ListNeedsBar(int height, int headerHeight, int rowHeight, int rows);
// A text area of `lines` wrapped lines at `points` (0 or less counts as 12).
bool TextNeedsBar(bool empty, int lines, double points, int height);
// Whether a registered list box or text area shows its bar in the mode.
bool SubBarShown(const QString& mode, bool textArea, bool hovered, bool needed);
// Width, height, text length and the text's last 24 characters: what a text area's need depends on.
QString NeedSignature(int width, int height, const QString& text);

// Check marks by tag; nothing for an item the menu's marking leaves alone.
struct BgSettings {
    QString image;
    QString mode;
    QString corner;
    QString see;
};
std::optional<bool> BgMark(const QString& tag, const BgSettings& settings);
bool ScrollMark(const QString& tag, const QString& colour, const QString& mode, const QString& others);
bool FontMark(const QString& tag, const QString& fontName, bool bold);
bool SizeMark(const QString& tag, int fontSize);

// The least main window, menu bar and all, at which every page shows each text whole or ending in "…"
// with the whole as its tooltip, cuts nothing off and lays no control over another, for each text size
// from kSmallestSize on, width and height each. A size past the last fits no window.
constexpr int kSmallestSize = 8;
constexpr QSize kLeastWindows[]
    = {{900, 636}, {900, 640}, {900, 672}, {900, 732}, {964, 764}, {964, 796}, {964, 852}};
constexpr int kLargestFitting = kSmallestSize + int(std::size(kLeastWindows)) - 1;
// The largest text size whose pages fit a window of `room` (the screen's room less the window's frame);
// kSmallestSize - 1 when none does.
int LargestFittingSize(QSize room);
// A Text size item's caption: sizes above `fitting` say that they need a larger screen, those that fit no
// window that they are too large for the pages.
QString SizeCaption(int size, int fitting);
// What the status line says when `size` is above `fitting`; empty when it fits or each part keeps its size.
QString SizeTooLarge(int size, int fitting);
// A "kind:value" tag of the Thumbnails menu against the setting of that kind ("cap", "text", "size").
struct ThumbSettings {
    QString cap;
    QString text;
    QString size;
    QString Of(const QString& kind) const;
};
std::optional<bool> ThumbMark(const QString& tag, const ThumbSettings& settings);

} // namespace LookRules
