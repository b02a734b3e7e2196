#pragma once

// The fixed tables of the per-game settings window: the 24 pad targets with their fields and points
// on the pad picture, the 82 known settings of the list pages, and the 249 FS-UAE actions a pad
// target can be given. Constant data, built once and shared by every window; safe from any thread.

#include <QString>
#include <QStringList>

#include <vector>

namespace GameSettings {

// One button or stick direction of the pad page. The index in `Targets()` is its identity.
struct Target {
    QString name; // the name the player-button lines use, such as "south_button"
    QString label; // the caption of its field
    bool left; // its field stands in the left column
    int row; // 0 (top) to 11 within its column
    int px, py; // its point on the pad picture, in canvas pixels
};

// One setting a list page offers in its add menu.
struct Known {
    QString page; // "alone", "common" or "online"
    QString key;
    QString what; // what the key does, in plain words
    QString value; // the value it gets when added from the menu
};

// Targets 0 to 23 in their fixed order.
const std::vector<Target>& Targets();
constexpr int kTargetCount = 24;

// The target's index for its name (letter case ignored); -1 for none.
int TargetIndex(QStringView name);

// The 40 alone rows, then for each of the 21 keys from `fullscreen` on a common and an online row.
const std::vector<Known>& KnownSettings();

// The FS-UAE actions in their fixed order; entry 0 is "action_none".
const QStringList& Actions();

} // namespace GameSettings
