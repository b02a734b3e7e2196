// The fake FS-UAE emulator core: records how it was started, then stays for the milliseconds that
// FAKE_FSUAE_CORE_MS names, or until it is ended when that is not set. It then writes
// FAKE_FSUAE_CORE_ERRORS to its error output and exits with the code FAKE_FSUAE_CORE_EXIT names.

#include "FakeRecord.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Fake::WriteLog(QStringLiteral("core"), QStringLiteral(".json"),
        QByteArray::fromStdString(Fake::StartRecord().dump(2)));
    Fake::Linger("FAKE_FSUAE_CORE_MS");
    const QByteArray errors = qgetenv("FAKE_FSUAE_CORE_ERRORS");
    std::fwrite(errors.constData(), 1, size_t(errors.size()), stderr);
    return qEnvironmentVariableIntValue("FAKE_FSUAE_CORE_EXIT");
}
