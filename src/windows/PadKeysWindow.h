#pragma once

// The window that saves keyboard keys as extra buttons of a pad, under a version name.

#include <QString>
#include <QStringList>

class QWidget;

class PadKeysWindow {
public:
    // Shows a new pad keys window modally over the parent for the connected joysticks, opened on the
    // pad's base name and version; answers the menu text of the version saved and chosen (base name,
    // separator, version), or the empty text when nothing was saved.
    static QString Edit(
        QWidget* parent, const QStringList& joysticks, const QString& padBase, const QString& version);
};
