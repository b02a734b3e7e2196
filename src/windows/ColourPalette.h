#pragma once

// The palette of the custom colours window: groups of fixed colours laid out as 20-pixel swatches on a
// 21-pixel grid, 16 to a row, each group under a 16-pixel title line. Pure layout and look-up, no
// window.

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class ColourPalette {
public:
    struct Swatch {
        QPoint corner;
        QColor colour;
    };
    struct Group {
        QString title;
        int titleY = 0;
    };

    // The five groups of the window, in order.
    static ColourPalette Standard();

    // Adds a group from colour texts joined by ","; texts that are no colour take no place.
    void AddGroup(const QString& title, const QString& list);
    // The index of the swatch at a point, -1 for none (gaps and title lines hit nothing).
    int SwatchAt(int x, int y) const;
    // "#RRGGBB", followed by "  (Amiga RGB)" for a colour of the Amiga's 4096.
    static QString Tooltip(const QColor& colour);
    // The ring drawn in a swatch of the chosen colour: white on dark swatches, black on light ones.
    static QColor RingColour(const QColor& swatch);

    const QList<Group>& Groups() const { return groups; }
    const QList<Swatch>& Swatches() const { return swatches; }
    // The height of the palette after its last group.
    int Height() const { return nextY; }

private:
    QList<Group> groups;
    QList<Swatch> swatches;
    int nextY = 0;
};
