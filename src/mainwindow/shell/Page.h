#pragma once

// The pages of the main window. Their numbers are what the settings store (the start tab, the saved
// filters by page), so they never change.

#include <QHashFunctions>

enum class Page : int {
    Play = 0,
    Join = 1,
    Host = 2,
    Options = 3,
    Friends = 4,
};

// The pages with a game list: Play and Host.
constexpr bool IsListPage(Page page)
{
    return page == Page::Play || page == Page::Host;
}

// The pages that show a game: Play, Join and Host.
constexpr bool IsGamePage(Page page)
{
    return page == Page::Play || page == Page::Join || page == Page::Host;
}

inline size_t qHash(Page page, size_t seed = 0) noexcept
{
    return qHash(static_cast<int>(page), seed);
}
