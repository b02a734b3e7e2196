/*
 * Keeps a game's pictures in number order with one on show, and works out where pictures are drawn
 * and what presses, keys and captions around them mean. In PictureSet the lists of pictures and
 * numbers run in parallel, so each change must touch both, along with the byte total and the shown
 * index. The functions in Pictures keep no state: they get sizes, positions and counts from the
 * caller.
 */
#include "mainwindow/pictures/PictureSet.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

void PictureSet::Clear()
{
    pics.clear();
    numbers.clear();
    shown = -1;
    held = 0;
}

qsizetype PictureSet::Place(qint64 number, const QImage& picture)
{
    // Checked before anything changes, so a refused picture leaves the set as it was.
    if (!Fits(picture))
        return -1;
    held += picture.sizeInBytes();
    // Finds the first number not below the new one, which keeps the list ascending. A number
    // already present is not replaced: the new picture goes in before it.
    const auto at = std::lower_bound(numbers.cbegin(), numbers.cend(), number);
    const qsizetype j = at - numbers.cbegin();
    numbers.insert(j, number);
    pics.insert(j, picture);
    // With numbers 2 and 5 and 5 on show at index 1, placing 3 takes index 1 and moves the shown
    // index to 2, still picture 5.
    if (shown < 0 || number == 1)
        shown = j;
    else if (shown >= j)
        ++shown;
    return j;
}

void PictureSet::Append(const QImage& picture)
{
    if (!Fits(picture))
        return;
    held += picture.sizeInBytes();
    numbers.append(numbers.size() + 1);
    pics.append(picture);
    if (shown < 0)
        shown = 0;
}

bool PictureSet::Step(int delta)
{
    const qsizetype n = pics.size();
    if (n < 2)
        return false;
    // The remainder of a negative number is negative in C++, hence the second round: from index 0
    // of 3 a step of -1 gives -1, then 2.
    shown = ((shown + delta) % n + n) % n;
    return true;
}

QString PictureSet::Counter() const
{
    if (pics.isEmpty())
        return {};
    return QString::number(shown + 1) + QLatin1String(" / ") + QString::number(pics.size());
}

namespace Pictures {

// 2 gives "_02", 12 gives "_12" and 100 gives "_100".
QString Suffix(qint64 number)
{
    if (number <= 1)
        return {};
    return QLatin1Char('_') + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString FolderOf(const QString& address)
{
    const qsizetype slash = address.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : address.left(slash + 1);
}

QRectF ShotPlace(const QSize& area, const QSize& picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    const double W = area.width();
    const double H = area.height();
    // The smaller ratio lets both sides fit, and small pictures are enlarged: 320 x 256 in 400 x
    // 300 gets the factor 1.171875, so 375 x 300 with 12.5 pixels free on either side.
    const double s = std::min(W / picture.width(), H / picture.height());
    const double w = std::trunc(picture.width() * s);
    const double h = std::trunc(picture.height() * s);
    return {(W - w) / 2, (H - h) / 2, w, h};
}

Click ShotClick(int width, int left, int right, int x, bool contextual)
{
    if (contextual)
        return Click::Forward;
    // A picture that leaves under 12 pixels at its left has no side worth pressing, so the outer
    // 30 percent on each side take that part. At width 400 a press below 120 goes back, one from
    // 280 on goes forward, and between them the big picture opens. Without a painted picture
    // (`left` not below `right`) a press that is not contextual gives BigPicture.
    if (left < right && left < 12) {
        left = width * 30 / 100;
        right = width - left;
    }
    if (left < right && x < left)
        return Click::Back;
    if (left < right && x >= right)
        return Click::Forward;
    return Click::BigPicture;
}

QRectF BigPlace(const QSize& overlay, const QSize& picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    const double W = overlay.width();
    const double H = overlay.height();
    // 320 x 256 in an overlay of 1920 x 1080 could grow 3.94 times and is drawn 3 times as large,
    // 960 x 768 at (480, 141). Factors below 1 are not rounded down, as that would leave nothing.
    double s = std::min((W - 80) / picture.width(), (H - 70) / picture.height());
    if (s >= 1)
        s = std::floor(s);
    const double w = std::trunc(picture.width() * s);
    const double h = std::trunc(picture.height() * s);
    return {(W - w) / 2, (H - 30 - h) / 2, w, h};
}

Click BigClick(int width, qsizetype count, int x)
{
    // At width 1000, presses below 200 and above 800 step; the rest closes. With fewer than two
    // pictures there is nowhere to step, so every press closes.
    if (count >= 2 && x < 0.2 * width)
        return Click::Back;
    if (count >= 2 && x > 0.8 * width)
        return Click::Forward;
    return Click::Close;
}

Click BigKey(int code)
{
    switch (code) {
    case 28:
    case 30:
        return Click::Back;
    case 29:
    case 31:
    case 32:
        return Click::Forward;
    case 27:
    case 13:
    case 3:
        return Click::Close;
    default:
        return Click::Nothing;
    }
}

namespace {

const QString kBigHelp = QStringLiteral(
    "click left / right side or arrow keys: other pictures   -   click the middle or Esc: close");
constexpr int kCaptionLeastPoints = 9;

QString PictureNumber(const QString& gameName, qsizetype shown, qsizetype count)
{
    QString caption = QStringLiteral("Picture ") + QString::number(shown + 1) + QStringLiteral(" of ")
        + QString::number(count);
    if (!gameName.isEmpty())
        caption = gameName + QLatin1String("   ") + caption;
    return caption;
}

} // namespace

QString BigCaption(const QString& gameName, qsizetype shown, qsizetype count)
{
    return PictureNumber(gameName, shown, count) + QStringLiteral("      ") + kBigHelp;
}

CaptionLines FitBigCaption(
    const QFont& font, const QString& gameName, qsizetype shown, qsizetype count, int room)
{
    const QString whole = BigCaption(gameName, shown, count);
    if (QFontMetricsF(font).horizontalAdvance(whole) <= room)
        return {font, {whole}};
    QFont sized = font;
    const QString number = PictureNumber(gameName, shown, count);
    // Stops at the first size at which both lines fit; if none does, the 9 point size stays. A
    // font already below 9 points, or one set in pixels (point size -1), skips the loop and keeps
    // its size.
    for (int points = font.pointSize(); points >= kCaptionLeastPoints; --points) {
        sized.setPointSize(points);
        const QFontMetricsF metrics(sized);
        if (std::max(metrics.horizontalAdvance(number), metrics.horizontalAdvance(kBigHelp)) <= room)
            break;
    }
    // The name gives way, never the picture's number.
    const QFontMetricsF metrics(sized);
    QString first = number;
    if (metrics.horizontalAdvance(first) > room && !gameName.isEmpty()) {
        // The number without the name is measured first, and the name gets only the room left
        // over, at least 0.
        const QString tail = PictureNumber(QString(), shown, count);
        const QString name = metrics.elidedText(gameName, Qt::ElideRight,
            std::max(0.0, room - metrics.horizontalAdvance(QLatin1String("   ") + tail)));
        first = name + QLatin1String("   ") + tail;
    }
    return {sized, {first, kBigHelp}};
}

} // namespace Pictures
