#pragma once

// What the blocking transfers of score and save files show while they run: a text with a bar, and
// the result in the status line.

#include <QObject>
#include <QString>

namespace FSUAE {

class SyncProgress {
public:
    virtual ~SyncProgress() = default;
    // Shows the text in the status line and the bar at `done` of `total`, on screen at once.
    virtual void Show(const QString& text, int done, int total) = 0;
    // Hides the bar; the status line keeps its text.
    virtual void Hide() = 0;
    // Sets the status line.
    virtual void Status(const QString& text) = 0;
};

// A request to end a transfer early, made on the user-interface thread (a key the user pressed).
class SyncStop : public QObject {
    Q_OBJECT
public:
    void Stop()
    {
        if (stopped)
            return;
        stopped = true;
        emit Stopping();
    }
    bool Stopped() const { return stopped; }

signals:
    void Stopping();

private:
    bool stopped = false;
};

// The bar's value: done of total in whole percent, 0 without a total, at most 100.
int ProgressPercent(int done, int total);

} // namespace FSUAE
