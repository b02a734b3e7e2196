/*
 * Builds configuration lines from values such as names, titles, floppy counts and state numbers.
 * Text is cleaned before it is joined to its key, so one value stays on one line. Offline starts
 * share PortLines with other starts except when port 0 holds a mouse, where the two port lines are
 * written here.
 */
#include "fsuae/RunLines.h"

#include "fsuae/ConfigText.h"
#include "fsuae/PortLines.h"
#include "fsuae/TextRules.h"

namespace FSUAE {

namespace {

constexpr qint64 kRunLinesSwapKeys = 12;

bool RunLinesForbiddenInPrefix(QChar c)
{
    return c.unicode() < 32 || QStringLiteral("\\/:*?<>|\"").contains(c);
}

} // namespace

QString OneLine(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        result += Rules::BreaksLine(QStringView(&c, 1)) ? QLatin1Char(' ') : c;
    return result;
}

QString ScreenshotPrefixLine(const QString& name, bool lower)
{
    QString text;
    text.reserve(name.size());
    for (const QChar c : name)
        text += RunLinesForbiddenInPrefix(c) ? QLatin1Char('_') : c;
    // Trimming follows the replacement, so a tab at either end has already become "_" and stays,
    // while blanks at the ends go.
    text = text.trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Pelloquin");
    if (lower)
        text = text.toLower();
    return QStringLiteral("screenshots_output_prefix=") + text;
}

QString TitleLine(const QString& key, const QString& mode, const TitleSources& sources)
{
    QString value;
    if (mode == QLatin1String("game"))
        value = sources.name;
    else if (mode == QLatin1String("twitch"))
        value = sources.twitch;
    else if (mode == QLatin1String("tag"))
        value = sources.tag;
    else if (mode == QLatin1String("custom"))
        value = sources.custom.trimmed();
    // Line breaks become blanks before the test for emptiness, so a value made only of line breaks
    // gives no line at all.
    value = OneLine(value);
    if (value.trimmed().isEmpty())
        return {};
    return key + QLatin1Char('=') + value;
}

QStringList FloppySwapLines(qint64 floppyCount)
{
    QStringList lines;
    if (floppyCount < 2)
        return lines;
    // Keys count from 1 and floppies from 0: with 20 floppies the last line is ctrl_f12 for floppy
    // 11, and floppies 12 to 19 get no key.
    for (qint64 i = 0; i < qMin(floppyCount, kRunLinesSwapKeys); ++i)
        lines.append(
            QStringLiteral("keyboard_key_ctrl_f%1 = action_drive_0_insert_floppy_%2").arg(i + 1).arg(i));
    return lines;
}

QStringList OfflineStartLines(
    const QString& text, bool autoswitch, const QString& controller, const QString& mouse, qint64 state)
{
    const QString mouseMode = QStringLiteral("mouse");
    QStringList lines;
    const QString autoKey = QStringLiteral("joystick_port_0_autoswitch");
    // Only "0" or "1" in the text counts as the game's own decision; with another value the line
    // is still added.
    if (autoswitch && !ConfigHas(text, autoKey, QStringLiteral("0"))
        && !ConfigHas(text, autoKey, QStringLiteral("1")))
        lines.append(autoKey + QStringLiteral("=1"));
    // PortLines puts in a mouse only when port 0 is in mouse mode, so the mouse argument goes
    // unused in this call. The zeros mean no players maximum and no hot-seat count.
    if (!ConfigHas(text, QStringLiteral("joystick_port_0_mode"), mouseMode)) {
        lines += PortLines(text, controller, QStringLiteral("1"), mouseMode, 0, 0);
    } else {
        const QString device = controller.isEmpty() ? QStringLiteral("Keyboard") : controller;
        // With both ports in mouse mode the mouse goes to port 0 and port 1 stays empty; PortLines
        // would give player 1 the mouse in port 1 instead.
        const bool port1Free
            = ConfigHas(text, QStringLiteral("joystick_port_1_mode"), mouseMode) || PortOff(text, 1);
        lines.append(QStringLiteral("joystick_port_0 = ") + mouse);
        lines.append(QStringLiteral("joystick_port_1 = ") + (port1Free ? QStringLiteral("none") : device));
    }
    if (state >= 1)
        lines.append(QStringLiteral("load_state=") + QString::number(state));
    return lines;
}

} // namespace FSUAE
