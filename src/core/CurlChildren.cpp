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

using Child = QPair<Platform::ProcessHandle, QString>; // the child and its reply file

struct Children {
    QMutex lock;
    QHash<qint64, Child> running; // by process id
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
    curl.start(CurlExe(), command.arguments);
    const qint64 id = curl.state() == QProcess::NotRunning ? 0 : curl.processId();
    const Platform::ProcessHandle child = id > 0 ? Platform::ProcessHandleOf(id) : Platform::ProcessHandle();
    if (child.id == 0)
        return;
    {
        Children& children = Known();
        const QMutexLocker hold(&children.lock);
        children.running.insert(child.id, {child, command.replyFile});
    }
    QObject::connect(&curl, &QProcess::stateChanged, &curl, [id](QProcess::ProcessState state) {
        if (state != QProcess::NotRunning)
            return;
        Children& children = Known();
        const QMutexLocker hold(&children.lock);
        children.running.remove(id);
    });
}

void EndCurlAtOnce()
{
    // First, so that a curl whose start is under way on another thread finds no request and ends.
    RemoveOwnRequestFiles();
    QList<Child> running;
    {
        Children& children = Known();
        const QMutexLocker hold(&children.lock);
        running = children.running.values();
    }
    for (const auto& [child, replyFile] : std::as_const(running)) {
        Platform::EndProcess(child, true);
        if (!replyFile.isEmpty())
            QFile::remove(replyFile);
    }
}

} // namespace Net
