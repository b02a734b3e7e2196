#pragma once

// What the self-updater asks of the window around it: the status line, messages and dialogs, the
// splash cover, the beta option's box, the restart and the program's quit.

#include <QString>

namespace Updater {
struct UpdateDialog;
}

class UpdateHost {
public:
    virtual ~UpdateHost() = default;

    enum class Answer { Action, Cancel, Alternate };

    virtual void ShowStatus(const QString& text) = 0;
    // A modal message; returns when the person closed it.
    virtual void Tell(const QString& message) = 0;
    // A modal dialog; the button pressed (Cancel as well when it was closed).
    virtual Answer Ask(const Updater::UpdateDialog& dialog) = 0;
    // Ends the program (the person refused an update it cannot go on without).
    virtual void Quit() = 0;

    // The splash over the window while an update downloads and installs: its step, its tips, the cover
    // (which leaves a lobby first) and its end.
    virtual void SplashStep(double fraction, const QString& caption) = 0;
    virtual void StartTips() = 0;
    virtual void CoverWithSplash() = 0;
    virtual void UncoverSplash() = 0;
    // Hides the splash when it shows.
    virtual void HideSplash() = 0;

    // Unticks the beta builds option's box, when the options page has one, without it counting as a change.
    virtual void UntickBetaBox() = 0;
    // Starts the new build and ends this copy.
    virtual void Restart() = 0;
};
