#pragma once

// While a transfer waits on the user-interface thread, the windows keep painting but take no input
// from the user but Esc, which stops the transfer: a click or key cannot start anything while the
// transfer runs, and a request to close a window is refused. For the lifetime of the object.

#include <QObject>

namespace FSUAE {
class SyncStop;
}

class InputGate : public QObject {
public:
    explicit InputGate(FSUAE::SyncStop& stop);
    ~InputGate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FSUAE::SyncStop& stop;
};
