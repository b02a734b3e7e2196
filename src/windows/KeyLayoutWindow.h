#pragma once

// The window that edits a keyboard layout FS-UAE uses as a virtual joystick.

#include <QString>

class QWidget;

class KeyLayoutWindow {
public:
    // Shows a new layout window modally over the parent on the named layout (empty: a new layout);
    // answers the name of the layout saved, or the empty text when nothing was saved.
    static QString Edit(QWidget* parent, const QString& layoutName);
};
