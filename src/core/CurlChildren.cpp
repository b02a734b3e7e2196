// The curl children of every thread, known from their start to their end, so that an end at once
// (the system's second request to end the program) still ends them and removes their files.

#include "core/Curl.h"

#include "platform/platform.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPair>
#include <QProcess>

namespace Net {

namespace {

struct Children {
    QMutex lock;
    QHash<qint64, QPair<Platform::ProcessHandle, QString>> running; // by id: the child, its reply file
};

// Never destroyed: an end at once may come while the program's own end destroys what it can.
Children& Known()
{
    static auto* children = new Children;
    return *children;
}

} // namespace

void StartCurl(QProcess& curl, const CurlCommandLine& command)
{
    Platform::CapChildFileSize(curl, command.replyLimit);
    Children& children = Known();
    // Held through the start: an end at once never misses a child just made.
    const QMutexLocker hold(&children.lock);
    curl.start(CurlExe(), command.arguments);
    const Platform::ProcessHandle child
        = curl.processId() > 0 ? Platform::ProcessHandleOf(curl.processId()) : Platform::ProcessHandle();
    if (child.id == 0)
        return;
    children.running.insert(child.id, {child, command.replyFile});
    QObject::connect(&curl, &QProcess::stateChanged, &curl, [id = child.id](QProcess::ProcessState state) {
        if (state != QProcess::NotRunning)
            return;
        Children& known = Known();
        const QMutexLocker holdToo(&known.lock);
        known.running.remove(id);
    });
}

void EndCurlAtOnce()
{
    Children& children = Known();
    // Never unlocked: the process ends next, and no curl starts before.
    children.lock.lock();
    for (const auto& [child, replyFile] : std::as_const(children.running)) {
        Platform::EndProcess(child, true);
        if (!replyFile.isEmpty())
            QFile::remove(replyFile);
    }
    RemoveOwnRequestFiles();
}

} // namespace Net
