/*
 * Splits the catalogue's seat text into one entry per seat, then reads a name and a colour from an
 * entry. Entries cuts the text at line breaks and semicolons, and AddPart cuts each part at
 * commas, joining a colour back to the name before it. Label undoes that join for one seat, and
 * ColorFrom decides in both steps what counts as a colour, so a new colour word changes the
 * splitting as well as the display.
 */
#include "mainwindow/sessions/SeatRules.h"

#include "fsuae/ConfigText.h"

#include <QHash>
#include <QRegularExpression>

namespace Seats {

namespace {

const QHash<QString, QColor>& ColourWords()
{
    static const QHash<QString, QColor> words{
        {QStringLiteral("red"), QColor(220, 40, 40)},
        {QStringLiteral("green"), QColor(40, 170, 60)},
        {QStringLiteral("blue"), QColor(40, 100, 230)},
        {QStringLiteral("yellow"), QColor(240, 210, 30)},
        {QStringLiteral("orange"), QColor(245, 140, 20)},
        {QStringLiteral("purple"), QColor(150, 70, 200)},
        {QStringLiteral("violet"), QColor(150, 70, 200)},
        {QStringLiteral("pink"), QColor(235, 90, 170)},
        {QStringLiteral("magenta"), QColor(235, 90, 170)},
        {QStringLiteral("cyan"), QColor(40, 200, 220)},
        {QStringLiteral("light blue"), QColor(40, 200, 220)},
        {QStringLiteral("white"), QColor(245, 245, 245)},
        {QStringLiteral("black"), QColor(20, 20, 20)},
        {QStringLiteral("grey"), QColor(150, 150, 150)},
        {QStringLiteral("gray"), QColor(150, 150, 150)},
        {QStringLiteral("silver"), QColor(150, 150, 150)},
        {QStringLiteral("brown"), QColor(140, 90, 40)},
    };
    return words;
}

// A pair of characters read as a hexadecimal number; what is not a digit counts as 0.
int HexPair(const QString& pair)
{
    int value = 0;
    for (const QChar c : pair)
        value = value * 16 + std::max(0, QString(c).toInt(nullptr, 16));
    // "1f" gives 1 * 16 + 15 = 31; two characters cannot pass 255, the top of a colour channel.
    return value;
}

void AddPart(const QString& part, QStringList& entries)
{
    // An empty part still takes a seat, so in "Pilot;;Gunner" the gunner stays seat 3. Empty
    // pieces between commas are dropped instead.
    if (part.trimmed().isEmpty()) {
        entries << QString();
        return;
    }
    // The name waiting to see whether a colour follows: "Pilot, red, Gunner" gives "Pilot, red"
    // and "Gunner".
    QString open;
    QColor unused;
    for (const QString& raw : part.split(QLatin1Char(','))) {
        const QString piece = raw.trimmed();
        if (piece.isEmpty())
            continue;
        if (!open.isEmpty() && ColorFrom(piece, unused)) {
            entries << open + QStringLiteral(", ") + piece;
            open.clear();
            continue;
        }
        if (!open.isEmpty())
            entries << open;
        open = piece;
    }
    // The last name has no piece after it to push it out.
    if (!open.isEmpty())
        entries << open;
}

} // namespace

bool ColorFrom(const QString& text, QColor& colour)
{
    const QString t = text.trimmed().toLower();
    if (t.startsWith(QLatin1Char('#')) && t.size() == 7) {
        colour = QColor(HexPair(t.mid(1, 2)), HexPair(t.mid(3, 2)), HexPair(t.mid(5, 2)));
        return true;
    }
    const auto word = ColourWords().constFind(t);
    if (word == ColourWords().constEnd())
        return false;
    colour = *word;
    return true;
}

QStringList Entries(const QStringList& values)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n|;"));
    QStringList entries;
    // Joining with a comma lets a colour stored as a value of its own still reach the name in the
    // value before it.
    for (const QString& part : values.join(QStringLiteral(", ")).split(breaks))
        AddPart(part, entries);
    return entries;
}

QString Label(const QStringList& entries, int n, QColor& colour, bool& hasColour)
{
    // Cleared first, so a seat outside the entries reports no colour; `colour` is then left as it
    // was.
    hasColour = false;
    if (n < 1 || n > entries.size())
        return {};
    QString e = entries.at(n - 1);
    const qsizetype open = e.indexOf(QLatin1Char('('));
    // A closing bracket is rewritten to the comma form, so "Pilot (red)" becomes "Pilot, red" and
    // takes the path below. An entry that starts with its bracket is left alone.
    if (e.endsWith(QLatin1Char(')')) && open > 0) {
        const qsizetype p = e.lastIndexOf(QLatin1Char('('));
        e = e.left(p).trimmed() + QStringLiteral(", ") + e.mid(p + 1, e.size() - p - 2).trimmed();
    }
    const qsizetype comma = e.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        const QString name = e.left(comma).trimmed();
        if (ColorFrom(e.mid(comma + 1).trimmed(), colour)) {
            hasColour = true;
            return name;
        }
        // What follows the comma is no colour, so it stays part of the name.
        return e;
    }
    // An entry that is only a colour has no name but still sets the colour.
    if (ColorFrom(e, colour)) {
        hasColour = true;
        return {};
    }
    return e;
}

int ConfigPorts(const QString& config)
{
    // Searching from the top makes the first hit the highest port; ports 0 and 3 in use give 4,
    // the gap included.
    for (int port = 7; port >= 0; --port) {
        const QString mode = FSUAE::ConfigValues(config, QStringLiteral("joystick_port_%1_mode").arg(port))
                                 .value(0)
                                 .toLower();
        if (!mode.isEmpty() && mode != QLatin1String("nothing") && mode != QLatin1String("none"))
            return port + 1;
    }
    return 0;
}

QString SlotText(const QString& label, int n, bool namesOnly)
{
    const QString player = QStringLiteral("Player %1").arg(n);
    if (label.isEmpty())
        return player;
    if (namesOnly)
        return label;
    return player + QStringLiteral(" \u00B7 ") + label;
}

} // namespace Seats
