#pragma once

// The two fixed tables of a keyboard layout: the keys a layout may use (FS-UAE's name, the label the
// window shows, the key's Linux input code) and the joystick, CD32 pad and emulator actions a key may
// take. FS-UAE's reader of layout files cuts a key name at "_", so the keypad keys with "_" in their
// names are not offered: a layout line naming one would act as no key.

#include <QString>

namespace Keys {

struct LayoutKey {
    const char* name;
    const char* label;
    int code; // Linux input code of the key
};

struct LayoutAction {
    const char* section; // "amiga" or "cd32"
    const char* value;
    const char* label;
    bool special; // an emulator action, shown only on request
};

// The 87 keys in the order the key pop-ups and the key capture use.
int LayoutKeyCount();
const LayoutKey& LayoutKeyAt(int index);
// The row of the lower-cased name; -1 when the table does not hold it.
int LayoutKeyIndex(const QString& name);
// The row of the key with this Linux input code; -1 for none.
int LayoutKeyOfCode(int code);

// The 25 actions: the joystick's, the CD32 pad's, then the special ones of each.
int LayoutActionCount();
const LayoutAction& LayoutActionAt(int index);
// The first row of this section and value, letter case ignored; -1 for none.
int LayoutActionIndex(const QString& section, const QString& value);

// Linux input code of Escape, which cancels a capture.
constexpr int kEscapeCode = 1;

// The Linux input code of a key told only by the toolkit's key code, for systems whose key events
// carry no scan code; -1 when it is none of the table's keys or Escape.
int InputCodeOfQtKey(int qtKey, bool keypad);

} // namespace Keys
