/*
 * Converts colours to and from hexadecimal text, judges light and dark, and derives the colours of
 * entry fields. It keeps no state: IsDark() and EntryColor() read the loaded theme, SystemDark()
 * the application's palette.
 */
#include "appearance/Theme.h"

#include <QGuiApplication>
#include <QPalette>

namespace Theme {

QString HexOf(const QColor& colour)
{
    // Each part is padded to two digits, so 10 is written "0A" and the text always has six digits.
    return QStringLiteral("%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool ColorOfHex(const QString& text, QColor& colour)
{
    QString digits = text.trimmed();
    digits.remove(QLatin1Char('#'));
    digits.remove(QLatin1String("&c"), Qt::CaseInsensitive);
    digits.remove(QLatin1String("&h"), Qt::CaseInsensitive);
    digits = digits.toUpper();
    // The short form doubles each digit: "F80" becomes "FF8800".
    if (digits.size() == 3)
        digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    if (digits.size() != 6)
        return false;
    // Checked first because toUInt() answers 0 for text it cannot read, which would pass for
    // black.
    for (QChar c : digits)
        if (!QStringLiteral("0123456789ABCDEF").contains(c))
            return false;
    colour = QColor::fromRgb(digits.toUInt(nullptr, 16));
    return true;
}

bool IsDark()
{
    const QColor& bg = Bg();
    // Weighted by how bright each part looks to the eye, green most. 0xAAAAAA gives 170 and is
    // light; 0x3A2F63 gives about 56 and is dark.
    const double brightness = 0.299 * bg.red() + 0.587 * bg.green() + 0.114 * bg.blue();
    return brightness < 140.0;
}

bool SystemDark()
{
    // The desktop's colour scheme reaches the application through its palette: dark when the window
    // colour is darker than its text.
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QColor EntryTint(const QColor& panel)
{
    // In whole numbers: 187 becomes 187 + 68 * 86 / 100 = 245. Even 0 becomes 219, so the fixed
    // dark EntryInk() stands on a light ground whatever the panel.
    const auto tint = [](int c) { return c + (255 - c) * 86 / 100; };
    return QColor(tint(panel.red()), tint(panel.green()), tint(panel.blue()));
}

QColor EntryColor()
{
    return EntryTint(Panel());
}

QColor EntryInk()
{
    return QColor(0x14, 0x14, 0x14);
}

} // namespace Theme
