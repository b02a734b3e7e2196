/*
 * Paints two 640 x 512 pictures from a game's name and, on the title card, its year and maker. An
 * MD5 hash of the name serves as a fixed pool of 16 bytes, and the helpers pick colours, positions
 * and the motif out of it by index, so the same name gives the same choices on each run. Painting
 * goes back to front: background, motif, translucent panel, then text. The font drawing needs a
 * QGuiApplication to exist first.
 */
#include "Cards.h"

#include <QCryptographicHash>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace Cards {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 512;

// A few bytes that stay the same for a name: colours and motif choices.
QByteArray Seed(const QString& name)
{
    return QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
}

// Wraps the index round the 16 hash bytes, so loops may count past the end: index 19 reads byte 3.
// The quint8 cast keeps bytes above 127 from turning negative where char is signed.
int Byte(const QByteArray& seed, int index)
{
    return quint8(seed.at(index % seed.size()));
}

QColor Hue(const QByteArray& seed, int index, int saturation, int value)
{
    // Scales 0..255 to the hues 0..359 that fromHsv accepts; byte 128 gives 180 and byte 255 gives
    // 359.
    return QColor::fromHsv(Byte(seed, index) * 359 / 255, saturation, value);
}

// Draws a filled ridge whose peaks lie 0 to 89 pixels above baseY, closed along the bottom edge.
// The step must be positive and should divide 640, as 40 and 64 do, so that the last peak lands on
// the right edge.
void Mountains(QPainter& g, const QByteArray& seed, const QColor& colour, int baseY, int step)
{
    QPolygonF hills;
    hills << QPointF(0, kHeight);
    for (int x = 0, i = 0; x <= kWidth; x += step, ++i)
        hills << QPointF(x, baseY - (Byte(seed, i + 3) % 90));
    hills << QPointF(kWidth, kHeight);
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawPolygon(hills);
}

void Stars(QPainter& g, const QByteArray& seed)
{
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 40; ++i) {
        // Only 16 bytes feed 40 stars, so the terms in i move apart those that share a byte. The
        // limit of 240 for y keeps stars above the highest ridge of the star motif, 330 - 89 =
        // 241.
        const int x = (Byte(seed, i) * 7 + i * 53) % kWidth;
        const int y = (Byte(seed, i + 5) * 3 + i * 17) % 240;
        g.drawEllipse(QPointF(x, y), 1.5, 1.5);
    }
}

void Sun(QPainter& g, const QByteArray& seed)
{
    const QColor sun = Hue(seed, 9, 120, 255);
    // The centre runs from 120 to 520, which with a radius of 70 keeps the whole disc on the card.
    const QPointF centre(120 + Byte(seed, 10) * 400 / 255, 190);
    g.setPen(Qt::NoPen);
    g.setBrush(sun);
    g.drawEllipse(centre, 70, 70);
    // Bands across the sun, as on many a title screen of the time.
    g.setBrush(Hue(seed, 0, 200, 90));
    // Bands start 10 pixels below the centre, 12 apart, and thicken from 3 to 7 pixels; the last
    // ends at 65, just inside the radius of 70.
    for (int i = 0; i < 5; ++i)
        g.drawRect(QRectF(centre.x() - 80, centre.y() + 10 + i * 12, 160, 3 + i));
}

void Checkers(QPainter& g, const QColor& a, const QColor& b, int top)
{
    // The last row may run past the bottom, where the painter clips it: from 380 the sixth row
    // starts at 500 and shows 12 of its 24 pixels.
    for (int row = 0; top + row * 24 < kHeight; ++row) {
        for (int column = 0; column * 32 < kWidth; ++column)
            g.fillRect(column * 32, top + row * 24, 32, 24, (row + column) % 2 ? a : b);
    }
}

void Sky(QPainter& g, const QByteArray& seed)
{
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, Hue(seed, 0, 200, 70));
    sky.setColorAt(1, Hue(seed, 1, 160, 200));
    g.fillRect(0, 0, kWidth, kHeight, sky);
}

void Caption(QPainter& g, const QRect& box, const QString& text, int points, bool bold, const QColor& colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(points);
    font.setBold(bold);
    g.setFont(font);
    g.setPen(QColor(0, 0, 0, 160));
    // The dark copy, shifted by 3 pixels, goes first so that the coloured text lies over its own
    // shadow.
    g.drawText(box.translated(3, 3), Qt::AlignCenter | Qt::TextWordWrap, text);
    g.setPen(colour);
    g.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace

QImage TitleCard(const Game& game)
{
    const QByteArray seed = Seed(game.name);
    QImage card(kWidth, kHeight, QImage::Format_RGB32);
    QPainter g(&card);
    g.setRenderHint(QPainter::Antialiasing);
    // A new QImage holds uninitialised pixels, so the sky has to cover the full card before
    // anything else is drawn.
    Sky(g, seed);
    // The remainder is 0, 1 or 2, so default stands for 2: byte 200 gives the chequered floor.
    switch (Byte(seed, 2) % 3) {
    case 0:
        Stars(g, seed);
        Mountains(g, seed, Hue(seed, 4, 180, 60), 330, 40);
        break;
    case 1:
        Sun(g, seed);
        Mountains(g, seed, Hue(seed, 5, 200, 50), 360, 64);
        break;
    default:
        Stars(g, seed);
        Checkers(g, Hue(seed, 6, 200, 120), Hue(seed, 7, 120, 230), 380);
        break;
    }
    // Darkens the strip behind the name, after the motif and before the text, so that white
    // letters stay readable on a bright sun or sky.
    g.fillRect(0, 60, kWidth, 150, QColor(0, 0, 0, 90));
    Caption(g, QRect(20, 60, kWidth - 40, 150), game.name, 30, true, Qt::white);
    // Joining a list puts the dot only between two known facts; a year alone shows without it, and
    // with neither the caption is empty.
    QStringList facts;
    if (!game.year.isEmpty())
        facts.append(game.year);
    if (!game.maker.isEmpty())
        facts.append(game.maker);
    Caption(g, QRect(20, 420, kWidth - 40, 60), facts.join(QStringLiteral("  \u00B7  ")), 18, false,
        QColor(255, 240, 200));
    return card;
}

QImage ScreenCard(const Game& game)
{
    const QByteArray seed = Seed(game.name);
    QImage card(kWidth, kHeight, QImage::Format_RGB32);
    QPainter g(&card);
    g.setRenderHint(QPainter::Antialiasing);
    card.fill(Hue(seed, 1, 140, 40));
    // Both squares use hash byte 3, so the floor has two shades of one hue.
    Checkers(g, Hue(seed, 3, 160, 90), Hue(seed, 3, 160, 110), 300);
    // A player and a few things to collect, drawn in big pixels.
    g.setPen(Qt::NoPen);
    g.setBrush(Hue(seed, 8, 220, 250));
    // The bottom, 236 + 64, meets the floor's top at 300.
    g.drawRect(QRect(300, 236, 40, 64));
    g.setBrush(Hue(seed, 11, 220, 255));
    for (int i = 0; i < 6; ++i)
        g.drawEllipse(QPointF(60 + i * 100, 160 + (Byte(seed, i) % 60)), 12, 12);
    g.fillRect(0, 0, kWidth, 40, QColor(0, 0, 0, 140));
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSize(16);
    font.setBold(true);
    g.setFont(font);
    g.setPen(Qt::white);
    // Byte 37 shows as SCORE 003700.
    g.drawText(QRect(12, 0, kWidth - 24, 40), Qt::AlignVCenter | Qt::AlignLeft,
        QStringLiteral("SCORE %1").arg(Byte(seed, 12) * 100, 6, 10, QLatin1Char('0')));
    // Shares the strip with the score, so long names are cut to 24 characters.
    g.drawText(
        QRect(12, 0, kWidth - 24, 40), Qt::AlignVCenter | Qt::AlignRight, game.name.left(24).toUpper());
    return card;
}

} // namespace Cards
