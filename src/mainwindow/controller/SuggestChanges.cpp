/*
 * Lets a user signed in to Twitch edit a game's details and send the changes as a suggestion.
 */
#include "app/App.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/MainController.h"
#include "windows/SuggestWindow.h"

#include <QMainWindow>

void MainController::SuggestChanges(const CatGamePtr& game)
{
    LAST_STEP("MainController.SuggestChanges");
    if (!game || !cat)
        return;
    // Both the sign-in and a ticket are needed, as the ticket is handed to the window.
    const QString ticket = twitch->TwitchTicket();
    if (!twitch->TwitchSignedIn() || ticket.isEmpty()) {
        App::TellUser(QStringLiteral("Sign in with Twitch first (Options), then suggest changes."));
        return;
    }
    SuggestWindow window;
    // Thanks are given only when Edit returns true; otherwise nothing is said here.
    if (window.Edit(shell.Win(), *cat, game, ticket))
        ShowStatus(QStringLiteral("Your suggestion for ") + ShowName(game->Name)
            + QStringLiteral(" was sent. Thank you!"));
}
