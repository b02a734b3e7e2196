#pragma once

// FS-UAE installed by the system, run as this program's child, so that its end is known at once,
// with its exit code and the last lines of its error output (a bounded tail; the output also goes on
// to this program's own error output). Its standard output is this program's. A child still running
// when this object goes keeps running on its own. User-interface thread only.

#include "fsuae/ChildCommand.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QProcess;

namespace FSUAE {

class EmulatorChild : public QObject {
    Q_OBJECT
public:
    explicit EmulatorChild(QObject* parent = nullptr);
    ~EmulatorChild() override;

    // Starts the command as the child followed from now on; one started before goes on alone,
    // unfollowed. "" when it started (its process id in `processId` when asked), else a message.
    QString Start(const ChildCommand& command, qint64* processId = nullptr);

    // The followed child runs.
    bool Running() const;
    // Ends the followed child at once; false when none runs. Its end is then reported as a stop.
    bool Stop();

signals:
    // The followed child has ended. `problem` is "" after an exit without error or an end by a
    // signal (a stop), else the message for the user.
    void ended(const QString& problem);

private:
    void ReadErrors();
    void Finished(int exitCode, bool crashed);

    QProcess* child = nullptr;
    QByteArray errorTail;
};

} // namespace FSUAE
