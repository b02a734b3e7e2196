// The system's requests to end the process come as signals, whose handler may do almost nothing: it
// writes one byte into a pipe, and the event loop, watching the pipe's other end, does the rest.

#include "platform/platform.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {

int ends[2] = {-1, -1}; // the pipe: read, write

void Caught(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = write(ends[1], &byte, 1);
    errno = saved;
}

} // namespace

void OnEndRequest(QObject* context, std::function<void()> quit)
{
    if (ends[0] >= 0 || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [quit = std::move(quit)] {
        char bytes[16];
        while (read(ends[0], bytes, sizeof bytes) > 0) { }
        quit();
    });
    struct sigaction action { };
    action.sa_handler = Caught;
    sigemptyset(&action.sa_mask);
    // The handler puts the system's own answer back as it runs: a second request ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int request : {SIGTERM, SIGINT, SIGHUP})
        sigaction(request, &action, nullptr);
}

} // namespace Platform
