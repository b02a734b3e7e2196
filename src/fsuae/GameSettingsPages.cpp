/*
 * Translates between the lines of a settings file and the data of the settings pages, and checks
 * what a person types. LoadCommon sorts each line into buttons, editable rows or other lines kept
 * as they are, and CommonLines writes these groups back in a fixed order; LoadList and ListLines
 * do the same for the pages without buttons. Lines that start with "#!" are the window's own:
 * loading drops them and saving writes them anew.
 */
#include "fsuae/GameSettingsPages.h"

#include "fsuae/GameSettingsFiles.h"
#include "fsuae/GameSettingsTables.h"

namespace GameSettings {

// Serves both as the text written and as the text looked for on loading. If it changes, files with
// the old wording lose the setting, as the line is then dropped like any other "#!" line.
const QLatin1String kFillNoneLine("#! Buttons not set do nothing (action_none)");

namespace {

// Without dropping these lines on loading, the headings would pile up with each save.
const QLatin1String kOwnMark("#!");
const QLatin1String kNoneAction("action_none");

QString Owner(const QString& baseName)
{
    return baseName.isEmpty() ? QStringLiteral("Custom settings for every game")
                              : QStringLiteral("Your own settings for ") + baseName;
}

bool IsComment(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char(';'));
}

// A mode line that only says what FS-UAE assumes anyway.
bool PlainJoystickMode(const QString& key, const QString& value)
{
    return key.startsWith(QLatin1String("joystick_port_")) && key.endsWith(QLatin1String("_mode"))
        && value.compare(QLatin1String("joystick"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Resets the person's side of the model but leaves the game's buttons alone. Call SetGameMaps
// afterwards, so that it can settle the keys noted in filledOnLoad.
CommonPage LoadCommon(const QStringList& lines, ButtonModel& buttons)
{
    CommonPage page;
    buttons.maps.clear();
    buttons.filledOnLoad.clear();
    buttons.fillNone = false;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        const qsizetype e = t.indexOf(QLatin1Char('='));
        // With e below 1 there is no "=" or nothing in front of it, so the line is no setting.
        if (t.isEmpty() || IsComment(t) || e < 1) {
            // Must come before the test for the own mark, which this line carries too.
            if (t.compare(kFillNoneLine, Qt::CaseInsensitive) == 0)
                buttons.fillNone = true;
            else if (!t.startsWith(kOwnMark))
                page.other.append(line);
            continue;
        }
        const QString key = t.left(e).trimmed().toLower();
        const QString value = t.mid(e + 1).trimmed();
        int port = 0;
        const QString target = TargetOf(key, port);
        if (!target.isEmpty()) {
            // Same key form as MapKey, such as "1|south_button"; the model finds its entries by
            // it.
            StoreButton(buttons.maps, QString::number(port) + QLatin1Char('|') + target, value,
                key.contains(QLatin1String("_controller_")));
        } else if (PlainJoystickMode(key, value)) {
            // Dropped for good: the line is in no group, so the next save leaves it out. Other
            // modes go on to the tests below.
            continue;
        } else if (SafeKey(key)) {
            page.rows.append({key, value});
        } else {
            // A setting that is not safe online is not offered as a row, but its line is kept
            // unchanged for the next save.
            page.other.append(line);
        }
    }
    // CommonLines puts a blank line before each section. Those blanks come back in here on
    // loading, and would add up from save to save if they stayed.
    while (!page.other.isEmpty() && page.other.last().trimmed().isEmpty())
        page.other.removeLast();
    // With the box ticked the file's "action_none" values are its filling: they count as set, without
    // being the person's own, and go when the box is unticked.
    if (buttons.fillNone) {
        for (auto entry = buttons.maps.begin(); entry != buttons.maps.end(); ++entry) {
            if (entry.value().compare(kNoneAction, Qt::CaseInsensitive) == 0) {
                // Only the value goes. The key must stay, because Lines writes a port's block only
                // if the port has an entry.
                entry.value().clear();
                buttons.filledOnLoad.insert(entry.key());
            }
        }
    }
    return page;
}

// Rows are written as they are, without trimming or a test for empty names, unlike in ListLines.
// The button lines come last.
QStringList CommonLines(const CommonPage& page, const ButtonModel& buttons, const QString& baseName)
{
    QStringList lines{QStringLiteral("#! ") + Owner(baseName) + QStringLiteral(": used alone and online."),
        QStringLiteral("#! (Pelloquin: ")
            + (baseName.isEmpty() ? QStringLiteral("Options > Custom settings")
                                  : QStringLiteral("right-click the game > My own settings for this game..."))
            + QLatin1Char(')')};
    lines += page.other;
    if (!page.rows.isEmpty()) {
        lines << QString() << QStringLiteral("#! Common settings");
        for (const Row& row : page.rows)
            lines.append(row.first + QStringLiteral(" = ") + row.second);
    }
    if (buttons.fillNone)
        lines << QString() << kFillNoneLine;
    lines += buttons.Lines();
    return lines;
}

// Unlike LoadCommon, this drops blank lines and keeps every setting as a row, whether safe or not.
ListPage LoadList(const QStringList& lines, bool online)
{
    ListPage page;
    for (const QString& line : lines) {
        const QString h = line.trimmed();
        const qsizetype e = h.indexOf(QLatin1Char('='));
        if (h.isEmpty() || IsComment(h) || h.startsWith(QLatin1Char('[')) || e < 1) {
            if (!h.isEmpty() && !h.startsWith(kOwnMark))
                page.other.append(line);
            continue;
        }
        const QString key = h.left(e).trimmed().toLower();
        // An unsafe key is noted for the message and still becomes a row below, so the person can
        // see it and remove it.
        if (online && !SafeKey(key))
            page.unsafe.append(key);
        page.rows.append({key, h.mid(e + 1).trimmed()});
    }
    return page;
}

QStringList ListLines(const QStringList& other, const QList<Row>& rows, const QString& baseName, bool online)
{
    QStringList lines{QStringLiteral("#! ") + Owner(baseName) + QStringLiteral(": only when playing ")
        + (online ? QStringLiteral("online (settings that can't put it out of sync).")
                  : QStringLiteral("alone."))};
    lines += other;
    for (const Row& row : rows) {
        const QString key = row.first.trimmed();
        // A row without a name is left out; one without a value is still written, as "name = ".
        if (!key.isEmpty())
            lines.append(key + QStringLiteral(" = ") + row.second.trimmed());
    }
    return lines;
}

QString UnsafeMessage(const QStringList& keys)
{
    return QStringLiteral("These settings in the file can make an online game go out of sync: ")
        + keys.join(QStringLiteral(", "))
        + QStringLiteral("\n\nOnline games leave them out. Remove them here, or move them to Settings for "
                         "playing alone.");
}

// The table of known settings goes first, so its text wins over the two general ones. An unknown
// key gives an empty string.
QString WhatIs(const QString& key)
{
    for (const Known& known : KnownSettings()) {
        if (known.key.compare(key, Qt::CaseInsensitive) == 0)
            return known.what;
    }
    if (key.startsWith(QLatin1String("keyboard_key_"), Qt::CaseInsensitive))
        return QStringLiteral("A key on your keyboard does an Amiga action");
    // The search starts at 1, so a port part must stand before the mark: in
    // "joystick_port_1_controller_up" it is found at 15.
    if (key.indexOf(QLatin1String("_controller_"), 1, Qt::CaseInsensitive) >= 1)
        return QStringLiteral("A controller button does an Amiga action");
    return {};
}

// An empty refusal means the line is accepted. After a refusal for safety the key is filled in but
// the value is not. `onlinePage` changes only the wording, `usedOnline` decides whether the key is
// tested.
Typed CheckTyped(const QString& text, bool usedOnline, bool onlinePage)
{
    Typed typed;
    const QString line = text.trimmed();
    const qsizetype p = line.indexOf(QLatin1Char('='));
    // The line is already trimmed, so a "=" at 1 or later has a real name before it, and the key
    // cannot be empty.
    if (p < 1) {
        typed.refusal = QStringLiteral("Type a line like:  setting = value");
        return typed;
    }
    typed.key = line.left(p).trimmed().toLower();
    if (usedOnline && !SafeKey(typed.key)) {
        typed.refusal = typed.key
            + QStringLiteral(" can make an online game go out of sync, so it can't be used ")
            + (onlinePage ? QStringLiteral("online")
                          : QStringLiteral("here (Common settings are used online too)"))
            + QStringLiteral(".\n\nSafe: how the game looks and sounds, your own keys (keyboard_key_...) and "
                             "controller buttons (joystick_port_N_controller_...). Put it in Settings for "
                             "playing alone instead.");
        return typed;
    }
    // Only the first "=" separates: "a = b = c" gives the value "b = c". An empty value is
    // accepted.
    typed.value = line.mid(p + 1).trimmed();
    return typed;
}

} // namespace GameSettings
