#pragma once

// What the saved states ask of the rest of the main window. The controller answers in the program;
// tests may answer with a fake.

#include "catalogue/CatGame.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

class Catalog;
class WindowShell;

class StatesHost {
public:
    virtual ~StatesHost() = default;

    // The page, the busy mark, the status line and the window.
    virtual WindowShell& Shell() = 0;
    virtual CatGamePtr CurrentGame() const = 0;
    // The loaded catalogue; null before one is there.
    virtual QSharedPointer<Catalog> Catalogue() const = 0;
    // The game's configuration text when it was fetched already (for its page or a start); false
    // without one, which is not fetched for this.
    virtual bool KnownConfig(const CatGamePtr& game, QString& text) const = 0;
    // A game's name as the window shows it.
    virtual QString ShowName(const QString& name) = 0;
    // An information box; a dialog with an action and a cancel button (an empty cancel caption gives
    // the standard one; true for the action); a choice among answers (their index, -1 when closed).
    virtual void Tell(const QString& message) = 0;
    virtual bool Ask(const QString& title, const QString& message, const QString& explanation,
        const QString& action, const QString& cancel)
        = 0;
    virtual int Choose(
        const QString& title, const QString& heading, const QString& detail, const QStringList& answers)
        = 0;
    // Opens the folder in the system's file manager.
    virtual void OpenFolder(const QString& folder) = 0;
};
