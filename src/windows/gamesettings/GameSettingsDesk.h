#pragma once

// What the per-game settings window asks of the desktop: messages, a question with two answers,
// opening a file with the program the desktop gives it, and a pop-up menu's choice. Tests put their
// own in its place. User-interface thread only.

#include <QString>

class QAction;
class QMenu;
class QWidget;

class GameSettingsDesk {
public:
    virtual ~GameSettingsDesk() = default;

    virtual void Tell(const QString& message);
    // True when the action button was pressed.
    virtual bool Ask(QWidget* over, const QString& message, const QString& action, const QString& cancel);
    // Opens the file with the desktop's program for it; the reason when that was refused, else empty.
    virtual QString Open(const QString& file);
    // Shows the menu at the mouse pointer; the chosen item, or none.
    virtual QAction* Choose(QMenu& menu);
};
