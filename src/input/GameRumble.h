#pragma once

// Game-driven rumble on the user-interface side: starts a watcher for a game's rumble script, carries
// out the commands it hands over on the pad the script names, else the pad last used, else the given
// one, and stops it all. At most one watcher runs; a start replaces it.
// User-interface thread only; commands of a watcher already replaced are dropped.

#include "input/RumbleWatcher.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

class GameRumble : public QObject {
    Q_OBJECT
public:
    explicit GameRumble(QObject* parent = nullptr);
    ~GameRumble() override;

    // The rumble rules of the game's configuration, the device index of the chosen pad (-1: none) and
    // the finder of the core this program launched. No watcher starts for a script with nothing to
    // find or nothing to watch.
    void Start(const QStringList& rules, int pad, Rumble::Watcher::FindCore findCore);
    // Stops the watcher and the pad's motors; harmless when none runs.
    void Stop();
    bool Running() const { return watcher != nullptr; }
    // The pad the commands go to now; -1 when none.
    int Target() const;

    static constexpr int kActivityMs = 50;

private:
    void Apply(quint64 from, const Rumble::Command& command);

    std::unique_ptr<Rumble::Watcher> watcher;
    quint64 generation = 0;
    int scriptPad = -1;
    int chosenPad = -1;
    QTimer activity;
};
