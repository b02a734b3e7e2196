#pragma once

// The window that maps a pad's buttons for FS-UAE.

#include <QString>

#include <functional>

class QWidget;

class PadMapWindow {
public:
    // Starts the test game with the named pad: "" when it starts, else why not.
    using TestGame = std::function<QString(const QString& pad)>;

    // Shows a new mapping window modally over the parent for the pad (empty: the user chooses the
    // pad in the window); its test button starts the test game; the signed-in Twitch login (empty
    // when signed out) joins the author of the saved files. True when a mapping was saved.
    static bool Edit(
        QWidget* parent, const QString& pad, const TestGame& testGame, const QString& twitchLogin = {});
};
