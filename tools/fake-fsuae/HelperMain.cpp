// The fake FS-UAE device helper. "--list" prints the controller list that a test wrote into
// "fake-devices.txt" beside the program ("M:" lines only with "--multiple-mice"), after comment
// lines that show the controller variables it was given; it then stays for the milliseconds that
// FAKE_FSUAE_HELPER_MS names, and exits with the code FAKE_FSUAE_HELPER_EXIT names. Given a controller's name
// it streams that controller's state until it is ended: the lines of "fake-state.txt" beside the program when
// there is one, else all at rest.

#include "FakeRecord.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kStreamEveryMs = 100;

QByteArrayList Lines(const QString& name)
{
    QFile file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray content = file.readAll();
    content.replace("\r\n", "\n");
    QByteArrayList lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void Print(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
}

void ShowVariable(const char* name)
{
    const QByteArray value = qgetenv(name);
    Print(QByteArray("# ") + name
        + (qEnvironmentVariableIsSet(name) ? "=" + value : QByteArray(" is not set")));
}

int List(bool withMice)
{
    ShowVariable("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    ShowVariable("SDL_XINPUT_ENABLED");
    for (const QByteArray& line : Lines(QStringLiteral("fake-devices.txt"))) {
        if (withMice || !line.trimmed().toUpper().startsWith("M:"))
            Print(line);
    }
    std::fflush(stdout);
    bool number = false;
    const int stay = qEnvironmentVariableIntValue("FAKE_FSUAE_HELPER_MS", &number);
    if (number)
        Fake::Pause(stay);
    return qEnvironmentVariableIntValue("FAKE_FSUAE_HELPER_EXIT");
}

// A record of the controller's counts from the "Buttons:" line after its "J:" line, all at rest.
QByteArrayList RestRecord(const QByteArrayList& facts)
{
    int counts[3] = {0, 0, 0};
    const char* const keys[3] = {"Buttons:", "Hats:", "Axes:"};
    for (qsizetype i = 0; i + 1 < facts.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            if (facts[i] == keys[k])
                counts[k] = facts[i + 1].toInt();
        }
    }
    const char* const words[3] = {"buttons", "hats", "axes"};
    QByteArrayList record;
    for (int k = 0; k < 3; ++k)
        record.append(QByteArray(words[k]) + QByteArray(" 0").repeated(counts[k]));
    return record;
}

int Stream(const QByteArray& device)
{
    const QByteArrayList devices = Lines(QStringLiteral("fake-devices.txt"));
    qsizetype found = -1;
    for (qsizetype i = 0; i < devices.size() && found < 0; ++i) {
        const QByteArray line = devices[i].trimmed();
        if (line.toUpper().startsWith("J:") && line.mid(2).trimmed() == device)
            found = i;
    }
    if (found < 0) {
        Print("# No devices matched " + device);
        return 1;
    }
    QByteArrayList facts;
    if (found + 1 < devices.size() && devices[found + 1].trimmed().startsWith("Buttons:"))
        facts = devices[found + 1].simplified().split(' ');
    QByteArrayList record = Lines(QStringLiteral("fake-state.txt"));
    if (record.isEmpty())
        record = RestRecord(facts);
    for (;;) {
        for (const QByteArray& line : record)
            Print(line);
        std::fflush(stdout);
        Fake::Pause(kStreamEveryMs);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--list"))
        return List(arguments.contains(QLatin1String("--multiple-mice")));
    if (arguments.size() == 1)
        return Stream(arguments.first().toUtf8());
    std::fprintf(stderr, "usage: fs-uae-device-helper --list [--multiple-mice] | <controller name>\n");
    return 2;
}
