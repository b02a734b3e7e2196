/*
 * Turns the shortcut tables and saved settings into rows for editing, puts keys into words, checks
 * the edited rows and writes them back. LoadShortcuts builds the rows, CheckShortcuts looks for
 * the first key that may not be saved, and SaveShortcuts or ForgetShortcuts writes the settings.
 * The save does not run the check itself, so a caller has to do that first, with the map from
 * PadKeyUses. An empty id marks a row of FS-UAE's own keys, which the check and both writers pass
 * over.
 */
#include "keys/ShortcutKeys.h"

#include "core/Prefs.h"
#include "fsuae/PadKeyTables.h"
#include "fsuae/PadVersions.h"
#include "fsuae/Shortcuts.h"

#include <QHash>

namespace Keys {

namespace {

// The order here is the order of the pop-ups. Digits of the keypad are written without an
// underscore ("kp0"), its other keys with one ("kp_enter").
QStringList MakeKeyNames()
{
    QStringList names{"return", "escape", "backspace", "tab", "space", "backquote", "minus", "equals",
        "leftbracket", "rightbracket", "backslash", "semicolon", "quote", "comma", "period", "slash"};
    for (char digit = '0'; digit <= '9'; ++digit)
        names.append(QString(QLatin1Char(digit)));
    for (char letter = 'a'; letter <= 'z'; ++letter)
        names.append(QString(QLatin1Char(letter)));
    for (int n = 1; n <= 15; ++n)
        names.append(QStringLiteral("f") + QString::number(n));
    names += QStringList{
        "up", "down", "left", "right", "insert", "delete", "home", "end", "pageup", "pagedown"};
    for (int n = 0; n <= 9; ++n)
        names.append(QStringLiteral("kp") + QString::number(n));
    names += QStringList{"kp_period", "kp_divide", "kp_multiply", "kp_minus", "kp_plus", "kp_enter", "print",
        "pause", "scrollock", "numlock", "capslock", "menu", "help", "sysreq", "break"};
    return names;
}

QString Capitalised(const QString& text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// The fields of a row of the shortcut table.
enum Field { Id, Label, Key1, Key2, Action, OnByDefault, Fsuae1, Fsuae2 };

ShortcutRefusal Refuse(int row, const QString& message)
{
    return {row, message};
}

} // namespace

const QStringList& ShortcutKeyNames()
{
    static const QStringList names = MakeKeyNames();
    return names;
}

void SplitKeys(const QString& keys, QString& mods, QString& key)
{
    mods.clear();
    for (const QString& prefix : FSUAE::ShortcutMods()) {
        // A longer match replaces a shorter one, whatever the order of the list: with "ctrl_" and
        // "ctrl_alt_" in it, "ctrl_alt_escape" splits into "ctrl_alt_" and "escape". A prefix as
        // long as the whole text is not taken, so a key that is not empty never ends up with an
        // empty name.
        if (!prefix.isEmpty() && keys.startsWith(prefix, Qt::CaseInsensitive) && prefix.size() > mods.size()
            && prefix.size() < keys.size())
            mods = prefix;
    }
    key = keys.mid(mods.size());
}

QString ModText(const QString& mods)
{
    if (mods.isEmpty())
        return QStringLiteral("(no modifier)");
    QStringList parts;
    // The prefix ends in an underscore, which would give an empty last part: "ctrl_alt_" becomes
    // "Ctrl + Alt".
    for (const QString& part : mods.split(QLatin1Char('_'), Qt::SkipEmptyParts))
        parts.append(Capitalised(part));
    return parts.join(QStringLiteral(" + "));
}

QString KeyText(const QString& key)
{
    // The lower-case copy serves the comparisons only; the texts below are built from the key as
    // given.
    const QString lower = key.toLower();
    if (lower == QLatin1String("return"))
        return QStringLiteral("Return / Enter");
    if (lower == QLatin1String("backquote"))
        return QStringLiteral("` (left of 1)");
    if (lower == QLatin1String("comma"))
        return QStringLiteral(", (comma)");
    if (lower == QLatin1String("period"))
        return QStringLiteral(". (period)");
    if (lower == QLatin1String("up") || lower == QLatin1String("down") || lower == QLatin1String("left")
        || lower == QLatin1String("right"))
        return QStringLiteral("Cursor ") + key;
    if (key.size() == 1)
        return key.toUpper();
    return Capitalised(key);
}

QString KeysText(const QString& keys)
{
    QString mods;
    QString key;
    SplitKeys(keys, mods, key);
    // SplitKeys leaves the name empty only when the whole key is empty, so this is the case of no
    // key set.
    if (key.isEmpty())
        return {};
    if (mods.isEmpty())
        return KeyText(key);
    return ModText(mods) + QStringLiteral(" + ") + KeyText(key);
}

QList<ShortcutRow> LoadShortcuts(int* shortcuts)
{
    QList<ShortcutRow> rows;
    for (const QString& line : FSUAE::ShortcutDefs()) {
        const QStringList fields = line.split(QLatin1Char('|'));
        // A line must reach the on-by-default field, six fields in all. The two texts of FS-UAE's
        // own keys may be missing and are then empty.
        if (fields.size() <= OnByDefault)
            continue;
        ShortcutRow row;
        row.id = fields[Id];
        row.label = fields[Label];
        row.action = fields[Action];
        row.fsuae1 = fields.value(Fsuae1);
        row.fsuae2 = fields.value(Fsuae2);
        row.on = FSUAE::ShortcutSaved(
            fields[Id], fields[Key1], fields[Key2], fields[OnByDefault], row.key1, row.key2);
        rows.append(row);
    }
    // Counted before the built-in rows are added, so the shortcuts are the rows from 0 up to this
    // number, without it.
    if (shortcuts)
        *shortcuts = int(rows.size());
    for (const QString& line : FSUAE::ShortcutBuiltIns()) {
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() < 2)
            continue;
        // The id stays empty and the row stays off, which keeps it out of the check and the
        // settings.
        ShortcutRow row;
        row.label = fields[0];
        row.fsuae1 = fields[1];
        row.fsuae2 = fields.value(2);
        rows.append(row);
    }
    return rows;
}

QMap<QString, QString> PadKeyUses()
{
    QMap<QString, QString> uses;
    const nlohmann::ordered_json all = FSUAE::PadVersions();
    for (auto pad = all.begin(); pad != all.end(); ++pad) {
        if (!pad.value().is_object())
            continue;
        for (auto version = pad.value().begin(); version != pad.value().end(); ++version) {
            if (!version.value().is_object())
                continue;
            const QString entry = QString::fromStdString(pad.key()) + QStringLiteral(" \u00B7 ")
                + QString::fromStdString(version.key());
            for (auto key = version.value().begin(); key != version.value().end(); ++key) {
                const QString name = FSUAE::PadKeyOf(QString::fromStdString(key.key()));
                // The first version found keeps the key. When two versions use "f5", a refusal
                // names the one stored earlier.
                if (!name.isEmpty() && !uses.contains(name))
                    uses.insert(name, entry);
            }
        }
    }
    return uses;
}

ShortcutRefusal CheckShortcuts(const QList<ShortcutRow>& rows, const QMap<QString, QString>& padKeys)
{
    // Maps each accepted key, in lower case, to the index of its row, so that a second use can
    // name the first.
    QHash<QString, int> table;
    for (int row = 0; row < rows.size(); ++row) {
        const ShortcutRow& shortcut = rows[row];
        // A shortcut that is off claims no keys, so another may use them until it is turned on and
        // checked again.
        if (shortcut.id.isEmpty() || !shortcut.on)
            continue;
        for (const QString& key : {shortcut.key1, shortcut.key2}) {
            if (key.isEmpty())
                continue;
            const QString text = KeysText(key);
            const QString reserved = FSUAE::ShortcutReserved(key);
            if (!reserved.isEmpty())
                return Refuse(row,
                    text + QStringLiteral(" is FS-UAE's own key for ") + reserved
                        + QStringLiteral(": pick another key for ") + shortcut.label + QLatin1Char('.'));
            const QString lower = key.toLower();
            const auto seen = table.constFind(lower);
            // This comes before the general clash, which would otherwise name the same shortcut
            // twice: "F5" and "f5" in one row meet here, because both are looked up in lower case.
            if (seen != table.cend() && *seen == row)
                return Refuse(row,
                    text + QStringLiteral(" is both custom 1 and custom 2 of ") + shortcut.label
                        + QLatin1Char('.'));
            if (seen != table.cend())
                return Refuse(row,
                    text + QStringLiteral(" is used twice: ") + rows[*seen].label + QStringLiteral(" and ")
                        + shortcut.label + QLatin1Char('.'));
            // The lookup takes the key with its prefix, so a controller's plain "f5" does not
            // block "ctrl_f5".
            const auto pad = padKeys.constFind(lower);
            if (pad != padKeys.cend())
                return Refuse(row,
                    text + QStringLiteral(" is a key of the controller version ") + *pad
                        + QStringLiteral(" (Controller + keyboard keys): pick another key for ")
                        + shortcut.label + QLatin1Char('.'));
            table.insert(lower, row);
        }
    }
    return {};
}

bool SaveShortcuts(const QList<ShortcutRow>& rows)
{
    QList<QPair<QString, QString>> pairs;
    for (const ShortcutRow& row : rows) {
        if (row.id.isEmpty())
            continue;
        // The keys are written even when the shortcut is off, so they are there when it is turned
        // on again: "0|alt_f4|" is an off shortcut with one key.
        pairs.append({QStringLiteral("shortcut_") + row.id,
            (row.on ? QStringLiteral("1|") : QStringLiteral("0|")) + row.key1 + QLatin1Char('|') + row.key2});
        // The older setting is emptied because the value above already holds both keys.
        pairs.append({QStringLiteral("shortcut_") + row.id + QLatin1Char('2'), QString()});
    }
    return Prefs::WriteMany(pairs);
}

bool ForgetShortcuts(const QList<ShortcutRow>& rows)
{
    QList<QPair<QString, QString>> pairs;
    for (const ShortcutRow& row : rows) {
        if (row.id.isEmpty())
            continue;
        // Both settings are emptied whether the shortcut is on or off, so that neither leaves an
        // old key behind.
        pairs.append({QStringLiteral("shortcut_") + row.id, QString()});
        pairs.append({QStringLiteral("shortcut_") + row.id + QLatin1Char('2'), QString()});
    }
    return Prefs::WriteMany(pairs);
}

} // namespace Keys
