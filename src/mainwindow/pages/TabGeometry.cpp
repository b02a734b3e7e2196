/*
 * Works out the width the page tabs share, which tab lies under a point, and which page belongs to
 * a tab. Roomy gives the wished width, InBar fits it to the bar, and At needs that final width to
 * match what is painted.
 */
#include "mainwindow/pages/TabGeometry.h"

#include <algorithm>

namespace TabGeometry {

namespace {

constexpr int kLeast = 108;
constexpr int kNarrowest = 70;
constexpr int kCaptionPad = 30;

} // namespace

QStringList Captions()
{
    return {QStringLiteral("Play a game"), QStringLiteral("Join a game"), QStringLiteral("Host a game"),
        QStringLiteral("Friends"), QStringLiteral("Options")};
}

Page PageOf(int tab)
{
    return tab == 3 ? Page::Friends : tab == 4 ? Page::Options : static_cast<Page>(tab);
}

int IndexOf(Page page)
{
    return page == Page::Friends ? 3 : page == Page::Options ? 4 : static_cast<int>(page);
}

QFont CaptionFont(QFont themeFont)
{
    themeFont.setPointSize(CaptionPoints);
    themeFont.setBold(true);
    return themeFont;
}

int Roomy(const QStringList& captions, const std::function<double(const QString&)>& width)
{
    int widest = kLeast;
    // The fraction is dropped after the padding is added: a caption of 100.7 gives 130.
    for (const QString& caption : captions)
        widest = std::max(widest, static_cast<int>(width(caption) + kCaptionPad));
    return widest;
}

int InBar(int roomy, int barWidth)
{
    const int room = (barWidth - (Count - 1) * Gap) / Count;
    return std::min(roomy, std::max(kNarrowest, room));
}

int At(int x, int tabWidth)
{
    // Each tab holds its left edge but not its right: with a width of 100, x = 100 is already gap.
    for (int tab = 0, left = 0; tab < Count; ++tab, left += tabWidth + Gap) {
        if (x >= left && x < left + tabWidth)
            return tab;
    }
    return -1;
}

} // namespace TabGeometry
