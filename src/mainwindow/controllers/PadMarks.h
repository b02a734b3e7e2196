#pragma once

// Where the gamepad's highlight stands, as the other parts of the window read it, and when the
// controller list was last checked. Completed with the controller menus and gamepad input.

class PadMarks {
public:
    // The highlight shows: the pad was used since the mouse last moved.
    bool Visible() const { return visible; }
    void SetVisible(bool shown) { visible = shown; }
    // The area of the window the highlight is in: 0 the tab bar, 1 the filter panel, 2 the game list or
    // cards, 3 the game panel, 4 the open games, 5 the options, 6 the bar above the list.
    int Zone() const { return zone; }
    void SetZone(int area) { zone = area; }
    // 0 until the controllers are listed again.
    double CheckedAt() const { return checkedAt; }
    void SetCheckedAt(double at) { checkedAt = at; }

private:
    bool visible = false;
    int zone = 2;
    double checkedAt = 0;
};
