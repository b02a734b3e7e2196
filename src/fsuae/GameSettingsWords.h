#pragma once

// The words of the pad page: an action in plain words, the groups of the action menu, and the key
// name a pressed key gives ("action_key_" + name). Qt's key codes are in Qt Core, so this needs no
// widget.

#include <QString>
#include <QStringList>

#include <QtCore/qnamespace.h>

namespace GameSettings {

// "(not set)", "Does nothing", "Key A", "Port 1: fire button", "Parallel 0: 2nd button", ...
QString Friendly(const QString& action);

// The action menu's groups in menu order, and the group an action falls into.
const QStringList& GroupTitles();
int GroupOf(const QString& action);

// The name of a pressed key as the key actions spell it ("a", "5", "space", "cursor_left", "f10",
// "enter" for the keypad's Enter); for another key, the held modifier ("shift_left", "ctrl",
// "alt_left", in that order); empty when the key gives no name.
QString KeyName(int key, Qt::KeyboardModifiers modifiers);

} // namespace GameSettings
