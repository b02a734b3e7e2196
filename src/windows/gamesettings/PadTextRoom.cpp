/*
 * Finds how wide a centred row of text can be at a given height. Starting from the full canvas,
 * the row is cut from the left and right by each rectangle and line that comes near its height.
 * The nearer side then decides the result.
 */
#include "windows/gamesettings/PadTextRoom.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels kept between a text and anything drawn beside it.
constexpr int kClearance = 4;

} // namespace

PadTextRoom::PadTextRoom(const QList<QRect>& areas, const QList<QLine>& lines, int width)
    : areas(areas)
    , lines(lines)
    , width(width)
{
}

int PadTextRoom::HalfWidth(int top, int bottom) const
{
    const int middle = Middle();
    double left = 0;
    double right = width;
    // Narrows the row by something that reaches from `from` to `to` across it; false when that
    // crosses the middle.
    const auto narrow = [&](double from, double to) {
        // With a width of 200 the middle is 100: something from 10 to 60 moves left to 64,
        // something starting at 150 moves right to 146, and the result is min(36, 46) = 36.
        if (to + kClearance < middle)
            left = std::max(left, to + kClearance);
        else if (from - kClearance > middle)
            right = std::min(right, from - kClearance);
        else
            return false;
        return true;
    };
    const double high = top - kClearance;
    const double low = bottom + kClearance;
    for (const QRect& area : areas) {
        if (area.top() < low && area.top() + area.height() > high
            && !narrow(area.left(), area.left() + area.width()))
            return 0;
    }
    for (const QLine& line : lines) {
        // Only the stretch of the line within the row's height counts; y1 > y2 means it passes
        // wholly above or below.
        const double y1 = std::max(high, double(std::min(line.y1(), line.y2())));
        const double y2 = std::min(low, double(std::max(line.y1(), line.y2())));
        if (y1 > y2)
            continue;
        const auto xAt = [&line](double y) {
            // A level line would divide by zero here, so its two ends are used instead.
            if (line.dy() == 0)
                return double(line.x1());
            return line.x1() + line.dx() * (y - line.y1()) / line.dy();
        };
        const double a = line.dy() == 0 ? std::min(line.x1(), line.x2()) : xAt(y1);
        const double b = line.dy() == 0 ? std::max(line.x1(), line.x2()) : xAt(y2);
        if (!narrow(std::min(a, b), std::max(a, b)))
            return 0;
    }
    return std::max(0, int(std::floor(std::min(middle - left, right - middle))));
}
