/*
 * Makes writes fail as on a full disk by lowering the system's file size limit, either in a forked
 * child or in this process for a scope's lifetime.
 */
#include "support/FileSizeLimit.h"

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

std::optional<bool> RunWithFileSizeLimit(qint64 limitBytes, const std::function<bool()>& body)
{
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(limitBytes), rlim_t(limitBytes)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(3);
        // _exit: the child must not run the parent's exit handlers or flush its buffers a second time.
        _exit(body() ? 1 : 0);
    }
    int status = 0;
    // Exit codes 0 and 1 carry the body's answer; 3, from a limit that could not be set, or an end
    // by a signal gives none.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 1;
}

FileSizeLimitScope::FileSizeLimitScope(qint64 limitBytes)
{
    getrlimit(RLIMIT_FSIZE, &saved);
    savedHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // An unprivileged process cannot raise a lowered hard limit again.
    limit.rlim_cur = rlim_t(limitBytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimitScope::~FileSizeLimitScope()
{
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedHandler);
}
