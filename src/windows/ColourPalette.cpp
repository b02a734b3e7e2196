/*
 * Lays out titled groups of colour swatches and finds the swatch under a point. Standard feeds its
 * lists to AddGroup, which appends at the running height nextY and then moves it on, so groups
 * stack in the order they are added. SwatchAt searches the resulting corners and returns an index
 * into Swatches().
 */
#include "windows/ColourPalette.h"

#include "appearance/Theme.h"

ColourPalette ColourPalette::Standard()
{
    ColourPalette palette;
    palette.AddGroup(QStringLiteral("Workbench 1.3"), QStringLiteral("0055AA,FFFFFF,000022,FF8800"));
    palette.AddGroup(QStringLiteral("Workbench 2 and 3"), QStringLiteral("AAAAAA,000000,FFFFFF,6688BB"));
    palette.AddGroup(
        QStringLiteral("MagicWB"), QStringLiteral("959595,000000,FFFFFF,3B67A2,7B7B7B,AFAFAF,AA907C,FFA997"));
    QStringList greys;
    // 17 is hex 11, so step 10 gives AAAAAA: both digits of a channel are equal, as Tooltip's
    // Amiga form needs.
    for (int step = 0; step < 16; ++step)
        greys.append(Theme::HexOf(QColor(step * 17, step * 17, step * 17)));
    palette.AddGroup(QStringLiteral("Greys (16 of the Amiga's 4096 colors)"), greys.join(QLatin1Char(',')));
    QStringList amiga;
    for (int r = 0; r < 4; ++r)
        for (int g = 0; g < 4; ++g)
            for (int b = 0; b < 4; ++b)
                amiga.append(Theme::HexOf(QColor(r * 85, g * 85, b * 85)));
    palette.AddGroup(
        QStringLiteral("Amiga colors (the 4096-color palette, red / green / blue at 0, 5, A and F)"),
        amiga.join(QLatin1Char(',')));
    return palette;
}

void ColourPalette::AddGroup(const QString& title, const QString& list)
{
    groups.append({title, nextY});
    nextY += 16;
    int n = 0;
    for (const QString& item : list.split(QLatin1Char(','))) {
        QColor colour;
        if (!Theme::ColorOfHex(item, colour))
            continue;
        // n counts accepted colours: the 18th, n = 17, lands in column 1 of row 1, at x = 21.
        swatches.append({QPoint((n % 16) * 21, (n / 16) * 21 + nextY), colour});
        ++n;
    }
    // Rounds up to whole rows: 4 colours take one row, 21 + 6 = 27 pixels; 64 take four, 84 + 6 =
    // 90.
    nextY += ((n + 15) / 16) * 21 + 6;
}

int ColourPalette::SwatchAt(int x, int y) const
{
    for (int i = 0; i < swatches.size(); ++i) {
        const QPoint& c = swatches[i].corner;
        if (c.x() <= x && x < c.x() + 20 && c.y() <= y && y < c.y() + 20)
            return i;
    }
    return -1;
}

QString ColourPalette::Tooltip(const QColor& colour)
{
    const QString hex = Theme::HexOf(colour);
    QString tip = QLatin1Char('#') + hex;
    if (hex[0] == hex[1] && hex[2] == hex[3] && hex[4] == hex[5])
        tip += QStringLiteral("  (Amiga ") + hex[0] + hex[2] + hex[4] + QLatin1Char(')');
    return tip;
}

QColor ColourPalette::RingColour(const QColor& swatch)
{
    // 0055AA gives about 69, so a white ring; FF8800 gives about 156, so a black one.
    const double luminance = 0.299 * swatch.red() + 0.587 * swatch.green() + 0.114 * swatch.blue();
    return luminance < 140 ? Qt::white : Qt::black;
}
