/*
 * Connects a watcher's commands to a pad's motors. Start parses the rules and creates the watcher,
 * whose callback queues each command to this object's thread; Apply then sends it to the pad that
 * Target picks at that moment. Each callback carries the generation it was made with, so Apply can
 * tell commands of a stopped watcher from current ones.
 */
#include "input/GameRumble.h"

#include "input/Pads.h"

GameRumble::GameRumble(QObject* parent)
    : QObject(parent)
{
    activity.setInterval(kActivityMs);
    connect(&activity, &QTimer::timeout, this, [] { Pads::WatchActivity(); });
}

GameRumble::~GameRumble()
{
    // Destroyed before the other members and the QObject base, because its callback uses this
    // object.
    watcher.reset();
}

void GameRumble::Start(const QStringList& rules, int pad, Rumble::Watcher::FindCore findCore)
{
    Stop();
    const Rumble::Script script = Rumble::Parse(rules);
    if (!script.Runs())
        return;
    scriptPad = script.pad;
    chosenPad = pad;
    // Use of a pad before this start must not decide where the commands go.
    Pads::ForgetActivity();
    activity.start();
    const quint64 mine = ++generation;
    watcher = std::make_unique<Rumble::Watcher>(
        script, std::move(findCore), [this, mine](const Rumble::Command& command) {
            QMetaObject::invokeMethod(
                this, [this, mine, command] { Apply(mine, command); }, Qt::QueuedConnection);
        });
}

void GameRumble::Stop()
{
    if (!watcher)
        return;
    // Raised before the motors are zeroed: a command still waiting in the event queue then fails
    // Apply's check and cannot set them going again.
    ++generation;
    watcher.reset();
    activity.stop();
    const int target = Target();
    if (target >= 0)
        Pads::SetMotors(target, 0, 0, 0);
}

int GameRumble::Target() const
{
    if (scriptPad >= 0)
        return scriptPad;
    const int active = Pads::LastActive();
    return active >= 0 ? active : chosenPad;
}

void GameRumble::Apply(quint64 from, const Rumble::Command& command)
{
    if (from != generation || command.kind == Rumble::Command::Kind::None)
        return;
    const bool on = command.kind == Rumble::Command::Kind::Vibrate;
    const int target = Target();
    if (target >= 0)
        Pads::SetMotors(target, on ? command.left : 0, on ? command.right : 0, on ? command.ms : 0);
}
