/*
 * Places the pad page's fields in two columns and finds the target under a point. PointerLine and
 * FieldAt both start from FieldCorner, so drawing and hit testing stay in step.
 */
#include "fsuae/GameSettingsGeometry.h"

#include "fsuae/GameSettingsTables.h"

#include <cstdlib>

namespace GameSettings {

namespace {

constexpr int kLeftColumn = 8;
constexpr int kRightColumn = 672;
constexpr int kRowStep = 49;
constexpr int kFirstRow = 24;
// The label stands above the box and counts as the field.
constexpr int kLabelReach = 16;
constexpr int kPointReach = 9;

} // namespace

QPoint FieldCorner(int target)
{
    const Target& t = Targets()[target];
    // Row 2 on the left lies at (8, 122), from 2 * 49 + 24.
    return {t.left ? kLeftColumn : kRightColumn, t.row * kRowStep + kFirstRow};
}

QLine PointerLine(int target)
{
    const Target& t = Targets()[target];
    const QPoint corner = FieldCorner(target);
    return {corner + QPoint(t.left ? kFieldWidth : 0, kFieldHeight / 2), QPoint(t.px, t.py)};
}

int FieldAt(int x, int y)
{
    const std::vector<Target>& targets = Targets();
    for (int i = 0; i < int(targets.size()); ++i) {
        const QPoint corner = FieldCorner(i);
        // Label and box take 16 + 24 = 40 of the 49 units of a row, so neighbouring rows do not
        // overlap.
        if (corner.x() <= x && x < corner.x() + kFieldWidth && corner.y() - kLabelReach <= y
            && y < corner.y() + kFieldHeight)
            return i;
        if (std::abs(x - targets[i].px) <= kPointReach && std::abs(y - targets[i].py) <= kPointReach)
            return i;
    }
    return -1;
}

} // namespace GameSettings
