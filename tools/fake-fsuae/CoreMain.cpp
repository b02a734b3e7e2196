// The fake FS-UAE emulator core: records how it was started and, for a network game (a configuration
// with "netplay_server" and "netplay_port"), connects once to that server and port and records
// whether it could. It then stays for the milliseconds that FAKE_FSUAE_CORE_MS names, or until it is
// ended when that is not set, writes FAKE_FSUAE_CORE_ERRORS to its error output and exits with the
// code FAKE_FSUAE_CORE_EXIT names.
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

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The last value the configuration gives the key; empty when none.
QString ConfigValue(const QByteArray& config, const QString& key)
{
    QString value;
    for (const QByteArray& raw : config.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            value = line.mid(eq + 1).trimmed();
    }
    return value;
}

// Connects once to the game's netplay server; null when the configuration names none.
Fake::Json ConnectNetplay(const QStringList& arguments)
{
    QFile file(arguments.value(1));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray config = file.readAll();
    const QString server = ConfigValue(config, QStringLiteral("netplay_server"));
    const int port = ConfigValue(config, QStringLiteral("netplay_port")).toInt();
    if (server.isEmpty() || port <= 0)
        return nullptr;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    const int peer = socket(AF_INET, SOCK_STREAM, 0);
    const bool connected = peer >= 0 && inet_pton(AF_INET, qPrintable(server), &address.sin_addr) == 1
        && connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (peer >= 0)
        close(peer);
    return Fake::Json{{"server", server.toStdString()}, {"port", port}, {"connected", connected}};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Fake::Json record = Fake::StartRecord();
    record["netplay"] = ConnectNetplay(app.arguments());
    Fake::WriteLog(
        QStringLiteral("core"), QStringLiteral(".json"), QByteArray::fromStdString(record.dump(2)));
    const QString memory = qEnvironmentVariable("FAKE_FSUAE_CORE_MEMORY");
    if (!memory.isEmpty())
        KeepMemory(memory);
    Fake::Linger("FAKE_FSUAE_CORE_MS");
    const QByteArray errors = qgetenv("FAKE_FSUAE_CORE_ERRORS");
    std::fwrite(errors.constData(), 1, size_t(errors.size()), stderr);
    return qEnvironmentVariableIntValue("FAKE_FSUAE_CORE_EXIT");
}
