#pragma once

// What the menu bar asks of the rest of the main window. The program answers through the controller
// (ControllerMenuHost); tests answer with a fake that records what was asked.

#include "catalogue/CatGame.h"

#include <QString>

class QMenu;

class MenuHost {
public:
    virtual ~MenuHost() = default;

    // The Appearance entries the look, the layout, the options and the version chooser make; the
    // menu bar puts them in their order afterwards.
    virtual void AddAppearanceEntries(QMenu* appearance) = 0;

    virtual void ShowStatus(const QString& text) = 0;
    // A status about the game shown: it goes with another page or another game.
    virtual void ShowGameStatus(const QString& text) = 0;
    virtual void Tell(const QString& message) = 0;
    // Opens an http or https address in the default browser; false when none opened, the address then
    // shown to be copied.
    virtual bool OpenAddress(const QString& address) = 0;

    // The selected game, or none.
    virtual CatGamePtr CurrentGame() const = 0;
    virtual QString ShowName(const QString& name) = 0;
    // Where the game's configuration is downloaded from.
    virtual QString ConfigUrl(const CatGame& game) = 0;
    // The signed-in Twitch login; empty when not signed in.
    virtual QString TwitchLogin() = 0;
    // Whether hook scripts are in use on this computer.
    virtual bool ScriptOptionsOn() = 0;

    // The commands the menus start.
    virtual void CheckForNewDatabase() = 0;
    virtual void StopPrograms(bool server) = 0;
    virtual void OpenImport() = 0;
    virtual void OpenPadMapper() = 0;
    virtual void ShareControllerMappings() = 0;
    virtual void CheckForUpdates(bool asked) = 0;
    // The modal editor of the game's own FS-UAE settings; returns when it is closed.
    virtual void EditGameSettings(const QString& baseName, const QString& shownName, const QString& source)
        = 0;
};
