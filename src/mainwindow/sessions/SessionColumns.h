#pragma once

// The widths of the open-games list's columns. The server, players and started columns start at
// their own widths and grow only to show a text whole; the game and who-joined columns share what the
// others leave. A column the user dragged keeps the dragged width: it is neither fitted nor reset
// again. Pure; the list's owner keeps one for the program's life.

#include <QString>

#include <array>

class SessionColumns {
public:
    static constexpr int kCount = 5;

    // Widens a column that fits its texts to `needed` pixels when it is narrower; true when it grew.
    bool Fit(int column, int needed);
    // The user dragged the column to this width.
    void Dragged(int column, int width);
    // The widths as the list takes them: "*,130,70,*,140" to begin with.
    QString Text() const;

private:
    std::array<int, kCount> widths{0, 130, 70, 0, 140}; // 0: a share of what is left
    std::array<bool, kCount> dragged{};
};
