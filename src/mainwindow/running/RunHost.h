#pragma once

// What the running games ask of the rest of the main window: the page and game chosen, the choices
// of the other subsystems, the status line and the person. The controller answers in the program;
// tests answer with a fake.

#include "catalogue/CatGame.h"
#include "mainwindow/shell/Page.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

class Catalog;
class QWidget;

class RunHost {
public:
    virtual ~RunHost() = default;

    virtual Page Mode() const = 0;
    virtual CatGamePtr CurrentGame() const = 0;
    // The loaded catalogue; null before the first load.
    virtual QSharedPointer<Catalog> Catalogue() const = 0;
    virtual QString ShowName(const QString& name) = 0;

    // The controller and mouse chosen for the game, the seat ("1" to the players, "s" for a spectator)
    // and the saved state to load (0: from the beginning).
    virtual QString SelectedController() = 0;
    virtual QString SelectedMouse() = 0;
    virtual QString SelectedSlot() = 0;
    virtual qint64 SelectedState() = 0;
    // The player's name tag, and the signed-in Twitch account's name (empty when not signed in).
    virtual QString NameTag() = 0;
    virtual QString TwitchName() = 0;
    virtual bool IsStreamerClient() = 0;

    // The status line, shown at once; and what it says now.
    virtual void ShowStatus(const QString& text) = 0;
    virtual QString StatusText() const = 0;
    // An information message over the window.
    virtual void Tell(const QString& message) = 0;
    // A message dialog with an action and a cancel button; true when the action was pressed.
    virtual bool Ask(
        const QString& message, const QString& explanation, const QString& action, const QString& cancel)
        = 0;
    virtual void OpenFolder(const QString& folder) = 0;

    // The big start button, and the stop button that takes its place while a game runs; null before
    // they are built.
    virtual QWidget* StartButton() const = 0;
    virtual QWidget* StopButton() const = 0;
    // A game of the catalogue was started here: the play is reported and counted.
    virtual void PlayStarted(const CatGame& game) = 0;
    // The score and save files and the lobby's player files around a start: the player files before a
    // network start, the score files before writing the configuration and after the game.
    virtual void WritePlayerFile(const QString& name) = 0;
    virtual void DownloadScoreFiles(const QString& name, const QString& config, bool network) = 0;
    virtual void UploadScoreFiles(const QString& name, const QString& config, bool network) = 0;
    // The options page exists before a start writes the options into the configuration.
    virtual void EnsureOptions() = 0;
    // The port lines of the local players setup for a start on the Play page: false when the setup does
    // not apply; `nobody` when it applies with every slot empty. The setup closes once FS-UAE runs.
    virtual bool LocalSetupLines(QStringList& lines, bool& nobody)
    {
        Q_UNUSED(lines);
        nobody = false;
        return false;
    }
    virtual void CloseLocalSetup() { }
    // A start fetched the game's configuration text.
    virtual void ConfigFetched(const CatGamePtr& game, const QString& text)
    {
        Q_UNUSED(game);
        Q_UNUSED(text);
    }
};
