#include "platform/platform.h"

#include <QProcess>
#include <QStandardPaths>

#include <csignal>

#include <sys/resource.h>

namespace Platform {

QString CurlProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("curl"));
}

void CapChildFileSize(QProcess& child, qint64 bytes)
{
    child.setChildProcessModifier([bytes] {
        // Ignored, the signal of a write past the limit turns into the write's error.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{rlim_t(bytes), rlim_t(bytes)};
        setrlimit(RLIMIT_FSIZE, &cap);
    });
}

} // namespace Platform
