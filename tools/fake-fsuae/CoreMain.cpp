// The fake FS-UAE emulator core: records how it was started, then stays for the milliseconds that
// FAKE_FSUAE_CORE_MS names, or until it is ended when that is not set. It then writes
// FAKE_FSUAE_CORE_ERRORS to its error output and exits with the code FAKE_FSUAE_CORE_EXIT names.
// With FAKE_FSUAE_CORE_MEMORY naming a file it also keeps a block of "Amiga memory": the marker
// "PELLOQUIN FAKE AMIGA" at offset 0x1000, and at offset 0x2000 the first byte of that file, read
// again every 10 ms, so that a test changes a value the rumble watcher reads.

#include "FakeRecord.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr size_t kBlockSize = 1024 * 1024;

void KeepMemory(const QString& file)
{
    static char* block = new char[kBlockSize]();
    static const char kMarker[] = "PELLOQUIN FAKE AMIGA";
    std::memcpy(block + 0x1000, kMarker, sizeof kMarker - 1);
    std::thread([file] {
        for (;;) {
            QFile source(file);
            if (source.open(QIODevice::ReadOnly)) {
                const QByteArray value = source.read(1);
                if (!value.isEmpty())
                    std::atomic_ref<char>(block[0x2000]).store(value[0]);
            }
            Fake::Pause(10);
        }
    }).detach();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Fake::WriteLog(QStringLiteral("core"), QStringLiteral(".json"),
        QByteArray::fromStdString(Fake::StartRecord().dump(2)));
    const QString memory = qEnvironmentVariable("FAKE_FSUAE_CORE_MEMORY");
    if (!memory.isEmpty())
        KeepMemory(memory);
    Fake::Linger("FAKE_FSUAE_CORE_MS");
    const QByteArray errors = qgetenv("FAKE_FSUAE_CORE_ERRORS");
    std::fwrite(errors.constData(), 1, size_t(errors.size()), stderr);
    return qEnvironmentVariableIntValue("FAKE_FSUAE_CORE_EXIT");
}
