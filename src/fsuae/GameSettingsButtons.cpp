/*
 * Holds the button actions of the per-game settings window and turns them into FS-UAE lines. Lines
 * of text are resolved by TargetOf to a port and a target, which together form the key of the
 * person's map and of the game's map. The person's action hides the game's wherever it is not
 * empty. SetGameMaps belongs after the person's file has been loaded, since it settles entries
 * which that loading left open, and Lines then writes the result.
 */
#include "fsuae/GameSettingsButtons.h"

#include "fsuae/GameSettingsTables.h"
#include "fsuae/TextRules.h"

namespace GameSettings {

namespace {

const QLatin1String kPortPrefix("joystick_port_");
const QLatin1String kControllerWord("controller_");
const QLatin1String kWinningMark("_controller_");
const QLatin1String kNone("action_none");

// The Amiga names of targets; every target's own name stands for itself too.
const char* const kAmigaNames[][2] = {
    {"up", "dpad_up"},
    {"down", "dpad_down"},
    {"left", "dpad_left"},
    {"right", "dpad_right"},
    {"yellow", "north_button"},
    {"primary", "south_button"},
    {"red", "south_button"},
    {"blue", "east_button"},
    {"secondary", "east_button"},
    {"green", "west_button"},
    {"rewind", "left_shoulder"},
    {"forward", "right_shoulder"},
    {"toggle_autofire", "left_trigger"},
    {"autofire", "right_trigger"},
    {"play", "start_button"},
};

// The joystick lines of every port and the CD32 lines of ports 0 and 1: name in the line, target.
const char* const kJoystickLines[][2] = {
    {"up", "dpad_up"},
    {"down", "dpad_down"},
    {"left", "dpad_left"},
    {"right", "dpad_right"},
    {"primary", "south_button"},
    {"secondary", "east_button"},
};
const char* const kCd32Lines[][2] = {
    {"red", "south_button"},
    {"blue", "east_button"},
    {"yellow", "north_button"},
    {"green", "west_button"},
    {"rewind", "left_shoulder"},
    {"forward", "right_shoulder"},
    {"toggle_autofire", "left_trigger"},
    {"autofire", "right_trigger"},
    {"play", "start_button"},
};
constexpr int kPorts = 8;

// LoadCommon puts the same form together by itself, so the two must change together or its entries
// are not found here.
QString PortKey(int port, const QString& name)
{
    return QString::number(port) + QLatin1Char('|') + name;
}

} // namespace

// The target is an index into Targets() and is not checked here, so callers must pass a valid one.
QString MapKey(int port, int target)
{
    return PortKey(port, Targets()[target].name);
}

// "joystick_port_1_primary" has its digit at 14 and its name from 16, and "primary" leads to
// "south_button". The port is written before it is checked, and is -1 when there is no digit, so
// use it only when the result is not empty.
QString TargetOf(const QString& key, int& port)
{
    const QString k = key.trimmed().toLower();
    const qsizetype digitAt = kPortPrefix.size();
    // Makes sure that the digit and the character after it exist before both are read below.
    if (!k.startsWith(kPortPrefix) || k.size() <= digitAt + 1)
        return {};
    port = k.at(digitAt).digitValue();
    // One digit only: in "joystick_port_10_up" a "0" stands where the "_" must be, so the key is
    // refused.
    if (port < 0 || port >= kPorts || k.at(digitAt + 1) != QLatin1Char('_'))
        return {};
    QStringView name = QStringView(k).mid(digitAt + 2);
    if (name.startsWith(kControllerWord))
        name = name.mid(kControllerWord.size());
    // A target's own name is tried before the Amiga names, so it wins if a word is in both tables.
    const int index = TargetIndex(name);
    if (index >= 0)
        return Targets()[index].name;
    for (const auto& pair : kAmigaNames) {
        if (name == QLatin1String(pair[0]))
            return QLatin1String(pair[1]);
    }
    return {};
}

// Of several plain lines the first stays, of several winning lines the last. A plain line after a
// winning one changes nothing, because the key is already there.
void StoreButton(QHash<QString, QString>& maps, const QString& mapKey, const QString& value, bool wins)
{
    if (wins || !maps.contains(mapKey))
        maps.insert(mapKey, value);
}

QHash<QString, QString> GameButtons(const QString& text)
{
    QHash<QString, QString> buttons;
    for (const QString& raw : FSUAE::Rules::SplitLines(text)) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        QStringView key, value;
        if (!FSUAE::Rules::SplitSetting(line, key, value))
            continue;
        int port = 0;
        const QString target = TargetOf(key.toString(), port);
        if (target.isEmpty())
            continue;
        StoreButton(buttons, PortKey(port, target), value.toString(),
            line.contains(kWinningMark, Qt::CaseInsensitive));
    }
    return buttons;
}

QString ButtonModel::ActionOf(int target) const
{
    return maps.value(MapKey(port, target));
}

QString ButtonModel::GameActionOf(int target) const
{
    return gameMaps.value(MapKey(port, target));
}

// An own "action_none" is not empty, so it hides the game's action; an own entry with an empty
// value does not.
QString ButtonModel::NowActionOf(int target) const
{
    const QString own = ActionOf(target);
    return own.isEmpty() ? GameActionOf(target) : own;
}

void ButtonModel::SetAction(int target, const QString& action)
{
    // Removed instead of stored empty, because Lines writes a port's block for any entry, even an
    // empty one.
    if (action.isEmpty())
        maps.remove(MapKey(port, target));
    else
        maps.insert(MapKey(port, target), action);
}

void ButtonModel::Swap(int a, int b)
{
    // Both actions are read before either is written, as the first SetAction changes what
    // NowActionOf returns.
    const QString was = NowActionOf(a);
    const QString other = NowActionOf(b);
    // An empty action would remove the own entry and let the game's action show through again, so
    // "action_none" stands in for it.
    SetAction(a, other.isEmpty() ? QString(kNone) : other);
    SetAction(b, was.isEmpty() ? QString(kNone) : was);
    for (int target : {a, b}) {
        if (ActionOf(target).compare(GameActionOf(target), Qt::CaseInsensitive) == 0)
            SetAction(target, QString());
    }
}

void ButtonModel::ClearPort()
{
    for (int target = 0; target < kTargetCount; ++target)
        maps.remove(MapKey(port, target));
}

void ButtonModel::SetGameMaps(const QHash<QString, QString>& game)
{
    gameMaps = game;
    // LoadCommon emptied these values. Lines does not fill a target that the game sets, so without
    // putting "action_none" back the button's line would be lost on the next save. Keys that the
    // game does not set stay in the set for a later call.
    for (auto key = filledOnLoad.begin(); key != filledOnLoad.end();) {
        if (gameMaps.contains(*key)) {
            maps.insert(*key, kNone);
            // erase returns the next position, so the loop moves on by itself only in the other
            // branch.
            key = filledOnLoad.erase(key);
        } else {
            ++key;
        }
    }
}

QStringList ButtonModel::Lines() const
{
    QStringList lines;
    for (int p = 0; p < kPorts; ++p) {
        QHash<QString, QString> values;
        bool any = false;
        for (const Target& target : Targets()) {
            const QString key = PortKey(p, target.name);
            // Presence counts, not the value: a port whose entries are all empty still gets its
            // block, and a port without entries gets none even with fillNone on.
            any = any || maps.contains(key);
            QString value = maps.value(key);
            // A target the game sets is left out of the filling, otherwise the game's own button
            // would be switched off.
            if (value.isEmpty() && fillNone && !gameMaps.contains(key))
                value = kNone;
            values.insert(target.name, value);
        }
        if (!any)
            continue;
        const QString head = kPortPrefix + QString::number(p) + QLatin1Char('_');
        auto add = [&](const QString& name, const QString& target) {
            const QString value = values.value(target);
            if (!value.isEmpty())
                lines.append(head + name + QStringLiteral(" = ") + value);
        };
        lines.append(QString());
        lines.append(QStringLiteral("#! Player buttons, port ") + QString::number(p));
        // One action goes out under each name of its target. On port 1, south_button is written as
        // "primary", "controller_south_button" and "red", and TargetOf leads all three back to the
        // same target on reading.
        for (const auto& pair : kJoystickLines)
            add(QLatin1String(pair[0]), QLatin1String(pair[1]));
        for (const Target& target : Targets())
            add(kControllerWord + target.name, target.name);
        if (p <= 1) {
            for (const auto& pair : kCd32Lines)
                add(QLatin1String(pair[0]), QLatin1String(pair[1]));
        }
    }
    return lines;
}

} // namespace GameSettings
