// The fake FS-UAE emulator core: records how it was started, then stays for the milliseconds that
// FAKE_FSUAE_CORE_MS names, or until it is ended when that is not set.

#include "FakeRecord.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Fake::WriteLog(QStringLiteral("core"), QStringLiteral(".json"),
        QByteArray::fromStdString(Fake::StartRecord().dump(2)));
    Fake::Linger("FAKE_FSUAE_CORE_MS");
    return 0;
}
