/*
 * Serves the saved states from the controller: the current game, the catalogue, names and
 * configuration texts are read from it on demand. Messages, untitled questions and folders go
 * through a short-lived ControllerRunHost, so they behave as they do when a game is run.
 */
#include "mainwindow/controller/ControllerStatesHost.h"

#include "app/AskUser.h"
#include "app/ChoiceWindow.h"
#include "mainwindow/controller/ControllerRunHost.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/gamepage/GameView.h"

#include <QMainWindow>

WindowShell& ControllerStatesHost::Shell()
{
    return c.Shell();
}

CatGamePtr ControllerStatesHost::CurrentGame() const
{
    return c.CurrentGame();
}

QSharedPointer<Catalog> ControllerStatesHost::Catalogue() const
{
    return c.Cat();
}

bool ControllerStatesHost::KnownConfig(const CatGamePtr& game, QString& text) const
{
    // A null game is turned into the end position, so one test covers both no game and no text. On
    // false the caller's text is left untouched; the lookup only reads and never adds an entry.
    const auto& texts = c.GamePageView().ConfigTexts();
    const auto found = game ? texts.constFind(game->ConfigID) : texts.cend();
    if (found == texts.cend())
        return false;
    text = *found;
    return true;
}

QString ControllerStatesHost::ShowName(const QString& name)
{
    return c.ShowName(name);
}

void ControllerStatesHost::Tell(const QString& message)
{
    ControllerRunHost(c).Tell(message);
}

bool ControllerStatesHost::Ask(const QString& title, const QString& message, const QString& explanation,
    const QString& action, const QString& cancel)
{
    // Only a question with its own title is asked directly, since the run host's version takes
    // none.
    if (title.isEmpty())
        return ControllerRunHost(c).Ask(message, explanation, action, cancel);
    return AskUser(c.Shell().Win(), title, message, explanation, action, cancel);
}

int ControllerStatesHost::Choose(
    const QString& title, const QString& heading, const QString& detail, const QStringList& answers)
{
    ChoiceWindow window(c.Shell().Win());
    return window.Ask(c.Shell().Win(), title, heading, detail, answers, 0);
}

void ControllerStatesHost::OpenFolder(const QString& folder)
{
    ControllerRunHost(c).OpenFolder(folder);
}
