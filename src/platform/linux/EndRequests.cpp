// The system's requests to end the process come as signals, whose handler may do almost nothing: it
// counts the request and writes one byte into a pipe. The event loop, watching the first request's
// pipe, quits the program; a thread of its own, waiting on the second's, ends it at once even while
// the event loop is held up.

#include "platform/platform.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr int kRequests[] = {SIGTERM, SIGINT, SIGHUP};

int quitEnds[2] = {-1, -1}; // the pipe of the first request: read, write
int atOnceEnds[2] = {-1, -1}; // the pipe of the second
std::atomic<int> requests = 0;
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only use lock-free atomics");

void Caught(int request)
{
    const int saved = errno;
    const int count = ++requests;
    const char byte = char(request);
    if (count == 1) {
        [[maybe_unused]] const ssize_t written = write(quitEnds[1], &byte, 1);
    } else if (count == 2) {
        // A third request meets the system's own answer and ends the process whatever it does.
        struct sigaction plain { };
        plain.sa_handler = SIG_DFL;
        for (const int other : kRequests)
            sigaction(other, &plain, nullptr);
        [[maybe_unused]] const ssize_t written = write(atOnceEnds[1], &byte, 1);
    }
    errno = saved;
}

// Waits for the second request, runs `atOnce`, then ends the process as that request would have.
void EndAtOnceOnSecondRequest(std::function<void()> atOnce)
{
    char request = 0;
    ssize_t got = 0;
    do
        got = read(atOnceEnds[0], &request, 1);
    while (got < 0 && errno == EINTR);
    if (got != 1)
        return;
    atOnce();
    raise(request);
    _exit(128 + request);
}

bool MakePipe(int (&ends)[2])
{
    return pipe2(ends, O_CLOEXEC) == 0 && fcntl(ends[1], F_SETFL, O_NONBLOCK) == 0;
}

} // namespace

void OnEndRequest(QObject* context, std::function<void()> quit, std::function<void()> atOnce)
{
    if (quitEnds[0] >= 0 || !MakePipe(quitEnds) || !MakePipe(atOnceEnds))
        return;
    fcntl(quitEnds[0], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(quitEnds[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [quit = std::move(quit)] {
        char bytes[16];
        while (read(quitEnds[0], bytes, sizeof bytes) > 0) { }
        quit();
    });
    std::thread(EndAtOnceOnSecondRequest, std::move(atOnce)).detach();
    struct sigaction action { };
    action.sa_handler = Caught;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int request : kRequests)
        sigaction(request, &action, nullptr);
}

bool EndRequested()
{
    return requests.load() > 0;
}

} // namespace Platform
